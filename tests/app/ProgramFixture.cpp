/*
 * Each test gets a fresh program: SetUp builds the base database and resources in a temporary
 * directory, starts the application over a new global object and keeps its main window, and
 * TearDown exits it and drops the application before the global object it was built over. Tasks
 * come from simulated runs scanned into the store, with each run's defect file renamed after the
 * stored task. Messages reach the window through Post, which posts and then pumps; Open is Post
 * with the open request, and Pump drains a short chain of messages that post one another.
 */
#include "ProgramFixture.h"

#include "CFaultyInfo_Manager.h"
#include "CMessageEvent.h"
#include "CRibbonBar.h"
#include "CTaskDirectoryScan.h"
#include "FaultFileLocation.h"
#include "ILumetraDrawControlCore.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

void ProgramTest::SetUp()
{
    // The directory is ready before InitInstance starts the program.
    dir.createBaseDatabase();
    dir.copyResources();
    global = std::make_unique<CGlobalObject>();
    app = std::make_unique<CLumetraApp>(*global);
    // Asserted so the test stops here if the program cannot start; frame then stays null.
    ASSERT_TRUE(app->InitInstance());
    frame = app->MainFrame();
    Pump();
}

void ProgramTest::TearDown()
{
    if (app)   // a test of the exit has done it already
        app->ExitInstance();
    // app goes before global, since the application was built over it.
    app.reset();
    global.reset();
}

int ProgramTest::StoreSimulatedTask(const QString& name, int channels, const QStringList& extraArguments)
{
    // A fixed preset, channel count and seed 5 make every run of a test write the same output;
    // runs keeps each run, and with it its output, for the whole test.
    runs.push_back(std::make_unique<SimulatedRun>(
        QStringList{"--preset", "tiny", "--channels", QString::number(channels), "--seed", "5"} + extraArguments));
    const SimulatedRun& run = *runs.back();
    EXPECT_TRUE(run.ok()) << run.error().toStdString();
    // The run keeps a program directory of its own; the program's is ours.
    qputenv("LUMETRA_HOME", dir.path().toUtf8());
    Task task;
    QString error;
    // Scan fills the task from the run's output and the store; the name is set afterwards, so the
    // defect-file path below follows the test's name.
    EXPECT_TRUE(CTaskDirectoryScan::Scan(run.outputDirectory(), &Store(), &task, &error)) << error.toStdString();
    task.TaskName = name;
    // The simulator names the defect file after the header; the task is
    // stored under the test's name, so the file follows it.
    const QDir taskDir(run.outputDirectory());
    const QStringList faultFiles = taskDir.entryList({QStringLiteral("*.accdb")}, QDir::Files);
    // Only the first .accdb file is moved; a run without one keeps no defect file.
    if (!faultFiles.isEmpty())
        QFile::rename(taskDir.filePath(faultFiles.first()), FaultFilePathFor(task));
    return StoreTask(task);
}

int ProgramTest::StoreTask(Task task)
{
    QString error;
    // AddTask assigns task.TaskID, which each file takes before it is stored; the task is a copy,
    // so the caller's object stays as it was.
    EXPECT_EQ(Store().AddTask(task, error), 1) << error.toStdString();
    for (auto& file : task.files) {
        file.TaskID = task.TaskID;
        EXPECT_EQ(Store().AddTaskFile(file), 1);
    }
    return task.TaskID;
}

void ProgramTest::Post(int message, qintptr wParam, qintptr lParam)
{
    QCoreApplication::postEvent(frame, new CMessageEvent(message, wParam, lParam));
    // Pumping straight after posting means the message and those it posts are handled before Post
    // returns.
    Pump();
}

void ProgramTest::Open(int taskId) { Post(Messages::OpenTask, taskId); }

void ProgramTest::Pump()
{
    // A message may post the next one (the load posts 1044).
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

ModalDialogHandler ProgramTest::AddingType(int standardId, const QString& name, bool device)
{
    // The answer adds the type with the manager's button and then rejects the manager, so the
    // record comes from "增加", not from the dialog's result.
    return [standardId, name, device](QDialog& dialog) {
        auto& manager = dynamic_cast<CFaultyInfo_Manager&>(dialog);
        manager.IdEdit()->setText(QString::number(standardId));
        manager.NameEdit()->setText(name);
        manager.ClassCombo()->setCurrentIndex(device ? 2 : 1);   // after the empty entry: 故障, 设备
        manager.AddButton()->click();
        return int(QDialog::Rejected);
    };
}

int ProgramTest::TrackCount() const
{
    std::vector<ITrackInterface*> tracks;
    frame->ImageControl()->GetTracks(tracks);
    return int(tracks.size());
}

QStringList ProgramTest::ChannelBoxTexts() const
{
    QStringList texts;
    for (const CGlobalObject::ChannelSlot& slot : global->GetChannelSlots())
        if (slot.Element)
            texts << slot.Element->text();
    return texts;
}
