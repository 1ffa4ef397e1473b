#include "CLumetraApp.h"

#include "CAboutDlg.h"
#include "CConnectionDescriptor.h"
#include "CFaultStore.h"
#include "CGlobalObject.h"
#include "CMainFrame.h"
#include "CMessageBoxStyle.h"
#include "CTaskDirectoryImport.h"
#include "CTaskImporter.h"
#include "ModalDialogSeam.h"
#include "CReportCommands.h"
#include "CMessageEvent.h"
#include "CTaskManageWnd.h"
#include "KeyOwnership.h"
#include "CDBErrorReporter.h"
#include "ProgramDirectory.h"
#include "ShowPrompt.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QScreen>
#include <QSettings>
#include <QTimer>

Q_LOGGING_CATEGORY(lcApp, "lumetra.app")

CLumetraApp::CLumetraApp(CGlobalObject& global, QObject* parent) : QObject(parent), global_(global) {}

CLumetraApp::~CLumetraApp()
{
    if (qApp)
        qApp->removeEventFilter(this);
    delete frame_;
}

CMainFrame* CLumetraApp::MainFrame() const { return frame_; }

QString CLumetraApp::ConnectionStringFor(const QString& programDirectory)
{
    return CConnectionDescriptor::ForSQLiteFile(QDir(programDirectory).filePath(QStringLiteral("db/basedata.mdb")));
}

bool CLumetraApp::InitInstance()
{
    QCoreApplication::setOrganizationName(QLatin1String(SettingsKey));
    QCoreApplication::setApplicationName(QStringLiteral("Lumetra"));
    QGuiApplication::setDesktopFileName(QLatin1String(ApplicationId));
    qApp->installEventFilter(this);

    installStoreMessageBox();
    CReportCommands::InstallLibrarySeams();
    connectBaseDatabase();
    discardSavedWindowState();

    frame_ = new CMainFrame(global_);
    // Without a window manager "maximised" means nothing: start at the size
    // of the screen so the window is usable either way.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        frame_->setGeometry(screen->availableGeometry());
    frame_->showMaximized();
    frame_->CreateImageControl();
    openStartupTask();
    openStartupDirectory();
    return true;
}

std::optional<int> CLumetraApp::StartupTask(const QStringList& arguments)
{
    const int at = int(arguments.indexOf(QStringLiteral("--task")));
    if (at < 0)
        return std::nullopt;
    bool isNumber = false;
    const int taskId = at + 1 < arguments.size() ? arguments[at + 1].toInt(&isNumber) : 0;
    if (!isNumber || taskId <= 0) {
        qCWarning(lcApp) << "--task needs a task id (a number above 0)";
        return std::nullopt;
    }
    return taskId;
}

void CLumetraApp::openStartupTask()
{
    // Posted like the task list's open request, so it runs once the event
    // loop does, with the window on screen.
    if (const std::optional<int> taskId = StartupTask(QCoreApplication::arguments()))
        QCoreApplication::postEvent(frame_, new CMessageEvent(Messages::OpenTask, *taskId));
}

void CLumetraApp::openStartupDirectory()
{
    const QString directory = CTaskDirectoryImport::DirectoryArgument(QCoreApplication::arguments());
    if (directory.isEmpty())
        return;
    // Once the event loop runs, so the import's progress shows over the window.
    QTimer::singleShot(0, frame_, [this, directory] { OpenTaskDirectory(directory); });
}

void CLumetraApp::OpenTaskDirectory(const QString& directory)
{
    ILumetraDBInterface* store = global_.GetDBInterface();
    if (!frame_ || !store || !global_.IsDBConnected())
        return;
    const TaskDirectoryPlan plan = CTaskDirectoryImport::Plan(*store, ProgramDirectory(), directory);
    if (plan.storedTaskId > 0)
        QCoreApplication::postEvent(frame_, new CMessageEvent(Messages::OpenTask, plan.storedTaskId));
    else if (!plan.message.isEmpty())
        ShowPrompt(frame_, plan.message, QStringLiteral("提示"), MessageBoxCodes::TypeInformation);
    else
        frame_->TaskImporter().Import(plan.entries, plan.taskName);
}

int CLumetraApp::ExitInstance()
{
    delete frame_;
    frame_ = nullptr;
    // The global object is destroyed after the SQL module's statics; a
    // connection it still held then would crash the exit.
    global_.GetFaultStore()->Close();
    global_.ReleaseDBInterface();
    CDBErrorReporter::Install({});
    return 0;
}

void CLumetraApp::OnAppAbout()
{
    CAboutDlg about(frame_);
    ExecModalDialog(about);
}

void CLumetraApp::installStoreMessageBox()
{
    CDBErrorReporter::Install([](const QString& text) { ShowPrompt(nullptr, text, QStringLiteral("提示"), 0); });
}

void CLumetraApp::connectBaseDatabase()
{
    ILumetraDBInterface* store = global_.GetDBInterface();
    if (store && store->ConnectDB(ConnectionStringFor(ProgramDirectory())) == 1) {
        global_.SetDBConnected(1);
        int mmPerImage = CGlobalObject::DefaultMMPerImage;
        store->GetAppOptionInt(QStringLiteral("MMPerImage"), mmPerImage);
        global_.SetMMPerImage(mmPerImage);
        return;
    }
    if (store)
        qCWarning(lcApp) << store->GetLastErrorText();
    ShowPrompt(nullptr, QStringLiteral("本地基础数据库连接失败\r\n请检查本地数据库文件是否能正常访问"));
    global_.SetDBConnected(0);
}

void CLumetraApp::discardSavedWindowState()
{
    // Window, ribbon and pane layout always start from the built-in layout.
    QSettings settings;
    settings.clear();
}

bool CLumetraApp::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_F12)
        return true;
    // A key travels from the window to the focus widget and up its parents as
    // one event; route it once.
    if (watched->isWindowType()
        || (event == lastRoutedKey_ && key->timestamp() == lastRoutedTimestamp_ && key->key() == lastRoutedKeyCode_))
        return false;
    lastRoutedKey_ = event;
    lastRoutedTimestamp_ = key->timestamp();
    lastRoutedKeyCode_ = key->key();
    // Once this delivery is over the next key may reuse the same address and
    // timestamp (synthetic keys carry none): it is another key.
    QTimer::singleShot(0, this, [this] { lastRoutedKey_ = nullptr; });
    return routeKeyPress(key, qobject_cast<const QWidget*>(watched));
}

bool CLumetraApp::routeKeyPress(QKeyEvent* event, const QWidget* receiver)
{
    if (!global_.IsTaskOpen() || !frame_)
        return false;
    if (KeyOwnership::FixedKeysApplyTo(*event, receiver) && frame_->HandleFixedKey(event))
        return true;
    // The hotkeys never consume the key: it goes on to its widget as well.
    if (KeyOwnership::HotKeysApplyTo(receiver))
        dispatchHotKey(global_.MatchHotKey(event->key(), event->modifiers()));
    return false;
}

void CLumetraApp::dispatchHotKey(int keyId)
{
    CTaskManageWnd* pane = global_.GetTaskPane();
    if (!pane)
        return;
    switch (keyId) {
    case HotKeyValid:
        pane->SetSelectedFaultState(FaultStateValid);
        break;
    case HotKeyInvalid:
        pane->SetSelectedFaultState(FaultStateInvalid);
        break;
    case HotKeyPending:
        pane->SetSelectedFaultState(FaultStatePending);
        break;
    case HotKeyValidAndAbove:
        pane->ApplyFourthHotKeyFunction();
        break;
    default:
        break;
    }
}
