/*
 * Fills the task information tab: a fixed-height grid of twelve keyed task rows under two icon
 * buttons, and a file grid taking the rest of the tab. ShowTaskInfo writes the current task's
 * stored values and rebuilds one group per channel file; RefreshTaskInfo later overwrites only the
 * rows that come from the open readers. Loading a defect database goes chooseFaultFile, then the
 * fault store's open, then clearing the task pane's list, then a reload behind a progress dialog.
 * The pane reloads its defects only when the posted completion event comes back to customEvent.
 * Rows are found by the key kept as each row's data.
 */
#include "CTabDialog_TaskInfo.h"

#include "CFaultStore.h"
#include "CFileReader.h"
#include "CGlobalObject.h"
#include "CGridProperty.h"
#include "CLumetraProgressDlg.h"
#include "CMainFrame.h"
#include "CMessageBoxStyle.h"
#include "CMessageEvent.h"
#include "CPropertyGrid.h"
#include "CReaderSet.h"
#include "CTaskChannel.h"
#include "CTaskFaultReload.h"
#include "CTaskInfoGroups.h"
#include "CTaskManageWnd.h"
#include "FaultFileLocation.h"
#include "CommonDialogs.h"
#include "ProgramDirectory.h"
#include "ShowPrompt.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QIcon>
#include <QPushButton>

namespace {

constexpr int FirstColumnWidth = 120;
constexpr int Margin = 2;
constexpr int ButtonSize = 40;
constexpr int TaskGridHeight = 290;

// Indexed by key minus one, so the order must follow the Key enumeration that starts at 1:
// TaskNameKey (1) takes index 0, CarDirectionKey (12) the last entry.
const QString RowNames[] = {
    QStringLiteral("任务名称"), QStringLiteral("检测时间"), QStringLiteral("线路名称"), QStringLiteral("线路代码"),
    QStringLiteral("检测区段"), QStringLiteral("起始里程"), QStringLiteral("终止里程"), QStringLiteral("里程总数"),
    QStringLiteral("里程模式"), QStringLiteral("图像总数"), QStringLiteral("运行方向"), QStringLiteral("行车方向"),
};

CPropertyGrid* makeGrid(QWidget* parent, int id)
{
    auto* grid = new CPropertyGrid(parent);
    // The grid's object name is its numeric id as text, e.g. 1050 becomes "1050".
    grid->setObjectName(QString::number(id));
    grid->SetHeaderVisible(false);
    grid->SetColumnWidth(0, FirstColumnWidth);
    return grid;
}

} // namespace

CTabDialog_TaskInfo::CTabDialog_TaskInfo(CGlobalObject& global, QWidget* parent) : QWidget(parent), global_(global)
{
    setObjectName(QStringLiteral("CTabDialog_TaskInfo"));
    buildLayout();
}

void CTabDialog_TaskInfo::buildLayout()
{
    addTaskButton_ = makeImageButton(AddTaskButtonId, QStringLiteral("目录任务32x32.png"));
    addTaskButton_->setToolTip(QStringLiteral("添加新任务"));
    loadFaultsButton_ = makeImageButton(LoadFaultsButtonId, QStringLiteral("DBFILE.png"));
    loadFaultsButton_->setToolTip(QStringLiteral("加载缺陷数据库"));
    connect(addTaskButton_, &QPushButton::clicked, this, &CTabDialog_TaskInfo::postAddTask);
    connect(loadFaultsButton_, &QPushButton::clicked, this, &CTabDialog_TaskInfo::LoadFaultDatabase);

    taskGrid_ = makeGrid(this, TaskGridId);
    taskGrid_->SetDescriptionVisible(false);
    CGridProperty* group = taskGrid_->AddGroup(QStringLiteral("当前任务信息"));
    // The key goes into the row's data; row() later finds the row by that data, not by its
    // position in the grid.
    for (int key = TaskNameKey; key <= CarDirectionKey; ++key)
        taskGrid_->AddProperty(group, RowNames[key - 1], QString(), QString(), true)->SetData(key);
    fileGrid_ = makeGrid(this, FileGridId);
    layOutGrids();
}

QPushButton* CTabDialog_TaskInfo::makeImageButton(int id, const QString& image)
{
    auto* button = new QPushButton(this);
    button->setObjectName(QString::number(id));
    button->setIcon(QIcon(ProgramPath(QStringLiteral("resource/任务总览/") + image)));
    button->setIconSize(QSize(32, 32));
    button->setFixedSize(ButtonSize, ButtonSize);
    button->setStyleSheet(QStringLiteral("QPushButton { background: white; }"));
    return button;
}

// Grid 1031 fills the tab below the task rows to 2 pixels inside its right
// and bottom edges; grid 1050 keeps its height and follows the right edge.
void CTabDialog_TaskInfo::layOutGrids()
{
    // Coordinates worked through: the buttons sit at x 2 and x 44 (2·2+40), the task grid starts
    // at y 44 (2·2+40), and the file grid starts at y 336 (44+290+2).
    addTaskButton_->move(Margin, Margin);
    loadFaultsButton_->move(Margin * 2 + ButtonSize, Margin);
    const int gridsLeft = Margin;
    const int taskTop = Margin * 2 + ButtonSize;
    // Clamped so a tab narrower than both margins gives width 0, not a negative width.
    const int width = std::max(0, this->width() - gridsLeft - Margin);
    taskGrid_->setGeometry(gridsLeft, taskTop, width, TaskGridHeight);
    const int fileTop = taskTop + TaskGridHeight + Margin;
    // For a 400-pixel-tall tab the file grid gets 400−336−2 = 62 pixels; a tab shorter than 338
    // gives 0.
    fileGrid_->setGeometry(gridsLeft, fileTop, width, std::max(0, height() - fileTop - Margin));
}

void CTabDialog_TaskInfo::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The widgets are placed by hand, not by a layout, so every resize must place them again from
    // the new size.
    layOutGrids();
}

CGridProperty* CTabDialog_TaskInfo::row(Key key) const
{
    // Linear search over every group and property; the first row with the key wins, and nullptr
    // means no such row, which setValue ignores and Value turns into empty text.
    for (CGridProperty* group : taskGrid_->Groups())
        for (CGridProperty* property : taskGrid_->Properties(group))
            if (property->Data().toInt() == key)
                return property;
    return nullptr;
}

QString CTabDialog_TaskInfo::Value(Key key) const
{
    const CGridProperty* property = row(key);
    return property ? property->Value() : QString();
}

void CTabDialog_TaskInfo::setValue(Key key, const QString& value)
{
    if (CGridProperty* property = row(key))
        taskGrid_->SetPropertyValue(property, value);
}

void CTabDialog_TaskInfo::ShowTaskInfo()
{
    const CGlobalObject::Task* task = global_.GetCurrentTask();
    // With no task open the rows keep whatever they showed before.
    if (!task)
        return;
    setValue(TaskNameKey, task->TaskName);
    setValue(StartTimeKey, CTaskInfoGroups::DateTimeText(task->StartTime));
    setValue(LineNameKey, task->LineName);
    setValue(LineCodeKey, task->LineCode);
    setValue(SectionKey, task->SectionName);
    setValue(StartKmKey, CTaskInfoGroups::KilometreText(task->StartKm, task->StartM));
    setValue(EndKmKey, CTaskInfoGroups::KilometreText(task->EndKm, task->EndM));
    // Any nonzero KMDirection shows "减". For the car direction only the value 1 shows "反向"; any
    // other value, 2 included, shows "正向".
    setValue(KmModeKey, task->KMDirection != 0 ? QStringLiteral("减") : QStringLiteral("增"));
    // The count comes from the open readers, not from the task record; RefreshTaskInfo writes the
    // same row again.
    setValue(ImageCountKey, QString::number(global_.GetOpenReaders()->LastImageNumber()));
    setValue(CarDirectionKey, task->CarDirection == 1 ? QStringLiteral("反向") : QStringLiteral("正向"));
    addFileGroups();
}

// Showing a task twice must not list its files twice.
void CTabDialog_TaskInfo::addFileGroups()
{
    fileGrid_->RemoveAll();
    // The task is not checked here: it relies on ShowTaskInfo having returned early when no task
    // is open.
    const CGlobalObject::Task* task = global_.GetCurrentTask();
    QStringList openPaths;
    // Only readers that are CFileReader give a path; other readers add nothing to the list.
    for (IDataReaderInterface* reader : global_.GetOpenReaders()->Readers())
        if (const auto* file = dynamic_cast<CFileReader*>(reader))
            openPaths << file->StoredRecord().FilePath;
    for (const auto& file : task->files) {
        // A channel without a reader was refused or missing when the task
        // opened; its group says why.
        QString refusal;
        // contains compares the exact, case-sensitive text, so a file stored under another
        // spelling is opened again here.
        if (!openPaths.contains(file.FilePath)) {
            CTaskChannel channel(file.FilePath);
            // A channel that opens now keeps an empty refusal, so its group shows no reason.
            if (!channel.open())
                refusal = channel.refusalText();
        }
        CTaskInfoGroups::AddFileGroup(*fileGrid_, file, refusal);
    }
}

void CTabDialog_TaskInfo::RefreshTaskInfo()
{
    const CReaderSet& readers = *global_.GetOpenReaders();
    const int images = readers.LastImageNumber();
    // The length is worked out from the last image number and the millimetres per image.
    setValue(LengthKey, CTaskInfoGroups::LengthText(images, global_.GetMMPerImage()));
    setValue(ImageCountKey, QString::number(images));
    QString runDirection;
    // When the largest reader is not a CFileReader the text stays empty and the row is cleared; a
    // nonzero RunDirection shows "下行".
    if (const auto* largest = dynamic_cast<CFileReader*>(readers.Largest()))
        runDirection = largest->FileRecord().RunDirection != 0 ? QStringLiteral("下行") : QStringLiteral("上行");
    setValue(RunDirectionKey, runDirection);
}

void CTabDialog_TaskInfo::ClearTabs()
{
    // Key(key) is a valid cast because the keys run without gaps from 1 to 12.
    for (int key = TaskNameKey; key <= CarDirectionKey; ++key)
        setValue(Key(key), QString());
    fileGrid_->RemoveAll();
}

void CTabDialog_TaskInfo::postAddTask()
{
    if (CMainFrame* frame = global_.GetMainFrame())
        QCoreApplication::postEvent(frame, new CMessageEvent(AddTaskMessage));
}

bool CTabDialog_TaskInfo::chooseFaultFile(const QString& taskName, QString* path)
{
    const QString proposed = FaultFileNameFor(taskName);
    *path = AskOpenFileName(this, QStringLiteral("打开"), proposed, QStringLiteral("数据库文件(*.accdb)|*.accdb||"),
                            QStringLiteral("accdb"));
    // An empty path means the dialog was cancelled.
    if (path->isEmpty())
        return false;
    // Only the file name is compared, without case, so the proposed name found in any folder loads
    // without a question; any other name asks, and only Yes goes on.
    if (QFileInfo(*path).fileName().compare(proposed, Qt::CaseInsensitive) == 0)
        return true;
    return ShowPrompt(this, QStringLiteral("当前加载的缺陷导出文件与当前打开任务任务名不匹配，是否继续加载？!"),
                      QStringLiteral("提示"), MessageBoxCodes::TypeYesNo | MessageBoxCodes::TypeInformation)
           == MessageBoxCodes::IdYes;
}

void CTabDialog_TaskInfo::LoadFaultDatabase()
{
    const CGlobalObject::Task* task = global_.GetCurrentTask();
    if (!task) {
        ShowPrompt(this, QStringLiteral("当前没有打开任何任务，无法加载缺陷数据库!"));
        return;
    }
    QString path;
    if (!chooseFaultFile(task->TaskName, &path))
        return;
    CFaultStore* faults = global_.GetFaultStore();
    // The open counts as done only when it returns 1; a missing fault store is reported like a
    // failed open.
    if (!faults || faults->OpenFaultDBFile(path) != 1) {
        ShowPrompt(this, QStringLiteral("加载数据库发生错误!"));
        return;
    }
    if (CTaskManageWnd* pane = global_.GetTaskPane())
        pane->ClearFaultList();
    reloadFaults();
}

void CTabDialog_TaskInfo::reloadFaults()
{
    CMainFrame* frame = global_.GetMainFrame();
    ILumetraDrawControlCore* control = frame ? frame->ImageControl() : nullptr;
    // Without a main frame or its image control nothing is reloaded.
    if (!control)
        return;
    CTaskFaultReload reload(*control, *global_.GetFaultStore());
    bool reloaded = false;
    CLumetraProgressDlg progress(this);
    progress.RunModal(QStringLiteral("正在重新加载任务缺陷信息"), 0, 100,
                      QStringLiteral("正在重新加载任务缺陷信息，请耐心等待......"), [&](IPrgDlgNotify* notify) {
                          reloaded = reload.Run(*notify);
                          notify->ShowMessage(QStringLiteral("加载缺陷数据库成功!"), QStringLiteral("提示"),
                                              MessageBoxCodes::TypeInformation);
                      });
    // Apply runs only after a successful Run and after the modal progress dialog has returned, on
    // this thread.
    if (!reloaded)
        return;
    reload.Apply();
    // Posted to this tab, so the pane reload and the success prompt come after the current event
    // has finished; customEvent handles it.
    QCoreApplication::postEvent(this, new CMessageEvent(ReloadDoneMessage));
}

void CTabDialog_TaskInfo::customEvent(QEvent* event)
{
    // Any other message goes to QWidget's handler.
    if (CMessageEvent::MessageOf(event->type()) != ReloadDoneMessage)
        return QWidget::customEvent(event);
    if (CTaskManageWnd* pane = global_.GetTaskPane())
        pane->ReloadFaults();
    ShowPrompt(this, QStringLiteral("加载缺陷数据库成功!"));
}
