// The task load on its own: readers, tracks with their definitions and
// defects, and the progress it reports.

#include "CFaultStore.h"
#include "CPromptRecorder.h"
#include "CReaderSet.h"
#include "CTaskLoad.h"
#include "ConnectedStore.h"
#include "ILumetraDrawControlCore.h"
#include "RecordingProgress.h"
#include "ITrackInterface.h"
#include "LumetraImageExport.h"
#include "SimulatedRun.h"
#include "CTaskDirectoryScan.h"
#include "FaultFileLocation.h"

#include <QDir>
#include <QFile>

namespace {

struct ControlReleaser
{
    // Releases the control through its own Destroy instead of delete, matching its creation by
    // CreateImageCoreInstance.
    void operator()(ILumetraDrawControlCore* control) const { control->Destroy(); }
};

std::unique_ptr<ILumetraDrawControlCore, ControlReleaser> NewControl()
{
    void* created = nullptr;
    // The factory fills an untyped out-pointer, which is cast to the control interface.
    CreateImageCoreInstance(&created);
    return std::unique_ptr<ILumetraDrawControlCore, ControlReleaser>(static_cast<ILumetraDrawControlCore*>(created));
}

} // namespace

class TaskLoadTest : public ConnectedStoreTest
{
protected:
    using Task = ILumetraDBInterface::_DB_TASK_STRUCT_;

    Task ScannedTask(const SimulatedRun& run)
    {
        Task task;
        QString error;
        // The scan builds the task from the run's output directory through the connected store.
        EXPECT_TRUE(CTaskDirectoryScan::Scan(run.outputDirectory(), store.get(), &task, &error));
        return task;
    }

    // The defect store tells about a task without a defect file.
    CPromptRecorder prompts;
    CReaderSet readers;
    CFaultStore faults;
    std::unique_ptr<ILumetraDrawControlCore, ControlReleaser> control = NewControl();
};

TEST_F(TaskLoadTest, TwoOfThreeFilesGiveTwoTracksInStepsOf35)
{
    SimulatedRun run({"--preset", "tiny", "--channels", "3", "--seed", "2"});
    ASSERT_TRUE(run.ok());
    Task task = ScannedTask(run);
    // Deleting the middle file leaves two readable files, so each loaded file advances the
    // progress by 70 / 2 = 35: 20, 55, 90, then 100.
    ASSERT_TRUE(QFile::remove(task.files[1].FilePath));

    RecordingProgress progress;
    CTaskLoad load(store.get(), readers, faults, *control);
    ASSERT_TRUE(load.Run(task, progress));
    EXPECT_EQ(progress.positions, (std::vector<int>{10, 20, 55, 90, 100}));
    EXPECT_EQ(progress.messages, (QStringList{"正在准备大文件......", "正在准备通道......", "正在准备绘图......"}));
    // One reader per readable file.
    EXPECT_EQ(readers.Readers().size(), 2u);

    std::vector<ITrackInterface*> tracks = load.TakeTracks();
    ASSERT_EQ(tracks.size(), 2u);
    // The tracks keep the TrackIDs of the first and third files, in file order.
    EXPECT_EQ(tracks[0]->GetTrackId(), task.files[0].TrackID);
    EXPECT_EQ(tracks[1]->GetTrackId(), task.files[2].TrackID);
    for (ITrackInterface* track : tracks)
        control->AddTrack(track);
}

TEST_F(TaskLoadTest, NoReadableFileIsToldAndLeavesNoReader)
{
    Task task;
    ILumetraDBInterface::_TASK_TRACK_FILE_STRUCT_ file;
    file.FilePath = QStringLiteral("/nonexistent/a.bimf");
    task.files = {file, file};
    RecordingProgress progress;
    CTaskLoad load(store.get(), readers, faults, *control);
    EXPECT_FALSE(load.Run(task, progress));
    // Without any readable file the progress jumps from 20 to 100, and the failure prompt is
    // shown.
    EXPECT_EQ(progress.positions, (std::vector<int>{10, 20, 100}));
    EXPECT_EQ(progress.prompts, QStringList{"任务加载文件失败\r\n    请检查文件是否存在!"});
    EXPECT_TRUE(readers.Readers().empty());
    EXPECT_TRUE(load.TakeTracks().empty());
}

TEST(TaskLoadSteps, SeventyIsSharedInWholeSteps)
{
    // The step is 70 divided by the file count in whole numbers: 70 / 6 = 11, and 71 files give 0.
    EXPECT_EQ(CTaskLoad::ProgressStep(1), 70);
    EXPECT_EQ(CTaskLoad::ProgressStep(2), 35);
    EXPECT_EQ(CTaskLoad::ProgressStep(6), 11);
    EXPECT_EQ(CTaskLoad::ProgressStep(71), 0);
}
