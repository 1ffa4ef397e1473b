// Task import without a window: header mapping, the default task name,
// matching a task directory to a template, the checks before importing, the
// import engine against a real base database, and lumetra-admin import of a
// simulated run.

#include "CDefaultTemplateSetting.h"
#include "CImportFileHeader.h"
#include "CTaskChannel.h"
#include "CTaskDirectoryImport.h"
#include "CTaskDirectoryMatch.h"
#include "CTaskImportCheck.h"
#include "CTaskImportEngine.h"
#include "ConnectedStore.h"
#include "IPrgDlgNotify.h"
#include "SimulatedRun.h"
#include "TaskFileHeader.h"
#include "TaskFiles.h"
#include "ToolProcess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Frames() writes frames of this size, and the tests compare the stored pixel counts with it.
constexpr int kWidth = 32;
constexpr int kHeight = 16;
constexpr int kTemplate = 1;  // the seed's template of six channels LO, LC, LI, RO, RC, RI

// What the engine told the progress dialog, in order.
class RecordingNotify : public IPrgDlgNotify
{
public:
    void SetMessage(QString text) override { messages << text; }
    void SetPos(int position) override { positions.push_back(position); }
    void Finish() override {}
    // Records the prompt and answers 1; every prompt the engine shows in these tests must carry
    // the caption and type checked here.
    int ShowMessage(QString text, QString caption, int type) override
    {
        prompts << text;
        EXPECT_EQ(caption, QStringLiteral("提示"));
        EXPECT_EQ(type, 64);
        return 1;
    }

    QStringList messages;
    std::vector<int> positions;
    QStringList prompts;
};

// Writes count flat frames with grey levels 60, 61 and so on; count 0 gives a file with no frames.
BigFileMaker Frames(const BigFileHeader& header, int count = 2)
{
    BigFileMaker maker(header);
    for (int i = 0; i < count; ++i)
        maker.addFrame(MakeFlatJpeg(kWidth, kHeight, uint8_t(60 + i)));
    return maker;
}

// Only the line name and frame size are set; the other fields keep BigFileHeader's defaults.
BigFileHeader Header(const QByteArray& lineName = "京沪线")
{
    BigFileHeader header;
    header.lineName = lineName;
    header.frameWidth = kWidth;
    header.frameHeight = kHeight;
    return header;
}

class TaskImport : public ConnectedStoreTest
{
protected:
    // <run>/<sub>/<name> written with `maker`; its path.
    QString writeFile(const QString& sub, const QString& name, const BigFileMaker& maker)
    {
        // The sub-directory is created first; a failed write fails the test through EXPECT but the
        // path is still returned.
        QDir(run.path()).mkpath(sub);
        const QString path = run.filePath(sub + QLatin1Char('/') + name);
        EXPECT_TRUE(maker.write(path));
        return path;
    }

    QString writeUnreadable(const QString& sub, const QString& name)
    {
        // The file is first written whole, then cut down to 64 'x' bytes so that its header no
        // longer reads.
        const QString path = writeFile(sub, name, Frames(Header()));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(64, 'x'));
        return path;
    }

    _TRACK_DEFINE_STRUCT_ channel(int index)
    {
        // Index is 0-based into the template's tracks in the order GetTemplateTracks gives them;
        // the store returns 1 on success.
        std::vector<_TRACK_DEFINE_STRUCT_> tracks;
        EXPECT_EQ(store->GetTemplateTracks(kTemplate, tracks), 1);
        return tracks.at(size_t(index));
    }

    TaskImportEntry entry(int index, const QString& path) { return TaskImportEntry::For(channel(index), path); }

    std::vector<ILumetraDBInterface::_DB_TASK_STRUCT_> storedTasks()
    {
        std::vector<ILumetraDBInterface::_DB_TASK_STRUCT_> tasks;
        EXPECT_EQ(store->GetTasks(0, 0, tasks), 1);
        return tasks;
    }

    QTemporaryDir run;
};

BigFileHeader FullHeader()
{
    BigFileHeader header = Header("沪昆线");
    header.lineCode = "HK1";
    header.runDirection = 1;
    header.carDirection = 1;
    header.kmDirection = 2;
    header.railSide = 'R';
    header.trainNo = "GJ-07";
    header.startKm = 101;
    header.startM = 250;
    header.endKm = 103;
    header.endM = 999;
    header.vResolution = 3;
    header.hResolution = 4;
    header.photoType = 2;
    header.sectionName = "上海-杭州";
    header.startDate = "2023-11-02";
    header.startTime = "23:58:30";
    header.endDate = "2023-11-03";
    header.endTime = "00:04:05";
    // The frames are 32 x 16; the header says otherwise.
    header.frameWidth = 2048;
    header.frameHeight = 1000;
    return header;
}

} // namespace

TEST_F(TaskImport, HeaderFillsTheFileRecordAndTheFirstFrameGivesItsSize)
{
    // Three frames, so PhotoNum is told apart from the two that Frames() writes by default.
    const QString path = writeFile("RO", "run.bimf", Frames(FullHeader(), 3));
    ILumetraDBInterface::_TASK_TRACK_FILE_STRUCT_ file;
    QString section;
    // Read fills the file record and, separately, the section name, which has no field in the
    // record.
    ASSERT_TRUE(CImportFileHeader::Read(path, &file, &section));
    EXPECT_EQ(file.LineCode, QStringLiteral("HK1"));
    EXPECT_EQ(file.LineName, QStringLiteral("沪昆线"));
    EXPECT_EQ(file.RunDirection, 1);
    EXPECT_EQ(file.CarDirection, 1);
    EXPECT_EQ(file.KMDirection, 2);
    EXPECT_EQ(file.RailSide, QStringLiteral("R"));
    EXPECT_EQ(file.TrainNo, QStringLiteral("GJ-07"));
    EXPECT_EQ(file.PhotoNum, 3);
    EXPECT_EQ(file.StartRunDate.date(), QDate(2023, 11, 2));
    EXPECT_EQ(file.StartRunTime.time(), QTime(23, 58, 30));
    EXPECT_EQ(file.EndRunDate.date(), QDate(2023, 11, 3));
    EXPECT_EQ(file.EndRunTime.time(), QTime(0, 4, 5));
    // The numeric fields are gathered into one vector so that a single comparison reports them
    // all.
    const std::vector<int> sixteenBit = {file.StartKm, file.StartM, file.EndKM, file.EndM,
                                         file.VResolution, file.HResolution, file.PhotoType};
    EXPECT_EQ(sixteenBit, (std::vector<int>{101, 250, 103, 999, 3, 4, 2}));
    // The header claims 2048 x 1000, so these 32 x 16 values show that the size is read from the
    // first frame.
    EXPECT_EQ(file.HPixelNum, kWidth);
    EXPECT_EQ(file.VPixelNum, kHeight);
    EXPECT_EQ(file.FilePath, path);
    EXPECT_EQ(section, QStringLiteral("上海-杭州"));
}

TEST(HeaderTimes, WrittenFormsAndOlderOnesParse)
{
    // Dates accept '-', '/' or '.' separators, single-digit parts and surrounding spaces; mixed
    // separators, day-first order, month 13 and the empty string give an invalid QDate.
    const std::pair<QString, QDate> dates[] = {
        {"2024-03-05", QDate(2024, 3, 5)}, {"2024/3/5", QDate(2024, 3, 5)}, {"2024.12.31", QDate(2024, 12, 31)},
        {" 2024-03-05 ", QDate(2024, 3, 5)}, {"2024-13-01", QDate()}, {"2024-03/05", QDate()},
        {"05.03.2024", QDate()}, {"", QDate()},
    };
    for (const auto& [text, date] : dates)
        EXPECT_EQ(ParseHeaderDate(text), date) << text.toStdString();
    // Times accept single digits and a missing seconds part; hour 24, dashes and the empty string
    // give an invalid QTime.
    const std::pair<QString, QTime> times[] = {
        {"08:09:10", QTime(8, 9, 10)}, {"8:9:10", QTime(8, 9, 10)}, {"23:59", QTime(23, 59)},
        {"24:00:00", QTime()}, {"08-09-10", QTime()}, {"", QTime()},
    };
    for (const auto& [text, time] : times)
        EXPECT_EQ(ParseHeaderTime(text), time) << text.toStdString();
}

TEST_F(TaskImport, DefaultNameComesFromAReadableHeaderWithFrames)
{
    const QString good = writeFile("LO", "run.bimf", Frames(Header()));
    QString name;
    ASSERT_TRUE(CImportFileHeader::DefaultTaskName(good, &name));
    EXPECT_EQ(name, QStringLiteral("京沪线(2024-03-05 08:09:10)"));

    // There are three more sources of failure: a file whose index was removed, a file with no
    // frames and a file whose header does not read.
    const QString noIndex = writeFile("LC", "run.bimf", Frames(Header()));
    QFile::remove(CTaskChannel::IndexPathFor(noIndex));
    const QString noFrames = writeFile("LI", "run.bimf", Frames(Header(), 0));
    const QString unreadable = writeUnreadable("RO", "run.bimf");
    // Each failing path, including one never written, must leave the output untouched, so "kept"
    // survives.
    for (const QString& path : {run.filePath("RC/none.bimf"), noIndex, noFrames, unreadable}) {
        QString failed = QStringLiteral("kept");
        EXPECT_FALSE(CImportFileHeader::DefaultTaskName(path, &failed)) << path.toStdString();
        EXPECT_EQ(failed, QStringLiteral("kept"));
    }
}

TEST_F(TaskImport, DirectoryMatchTakesTheLastFileByNameAndSkipsMissingChannels)
{
    // LO's file is unreadable yet still counts as matched: matched is 3 for LO, LC and RO, and
    // only the task name passes over it.
    writeUnreadable("LO", "run.bimf");
    // LC holds two files, and the one last in name order, b_run.bimf, is the one taken.
    writeFile("LC", "a_run.bimf", Frames(Header("甲线")));
    const QString last = writeFile("LC", "b_run.bimf", Frames(Header("乙线")));
    const QString right = writeFile("RO", "run.bimf", Frames(Header("丙线")));
    QDir(run.path()).mkpath("LI");  // present but empty; RC and RI are missing

    const TaskDirectoryMatch match = CTaskDirectoryMatch::Match(*store, kTemplate, run.path(), QString());
    EXPECT_TRUE(match.message.isEmpty());
    ASSERT_EQ(match.channels.size(), 6u);
    EXPECT_EQ(match.matched, 3);
    EXPECT_EQ(match.channels[1].file.FilePath, last);
    EXPECT_TRUE(match.channels[2].file.FilePath.isEmpty());
    // The first channel's header does not read, so the name is the next one's.
    EXPECT_EQ(match.taskName, QStringLiteral("乙线(2024-03-05 08:09:10)"));
    // chosen() keeps only the matched channels in template order, so index 1 is LC and index 2 is
    // RO; track name and rail side are the template channel's.
    const TaskImportEntries chosen = match.chosen();
    ASSERT_EQ(chosen.size(), 3u);
    EXPECT_EQ(chosen[1].file.TrackName, QStringLiteral("左中"));
    EXPECT_EQ(chosen[2].file.FilePath, right);
    EXPECT_EQ(chosen[2].file.RailSide, QStringLiteral("R"));

    // A non-empty name is used as given instead of one read from a header.
    const TaskDirectoryMatch named = CTaskDirectoryMatch::Match(*store, kTemplate, run.path(), "夜班");
    EXPECT_EQ(named.taskName, QStringLiteral("夜班"));
}

TEST_F(TaskImport, DirectoryMatchTellsWhyNothingCanBeTaken)
{
    QTemporaryDir empty;
    // Without a template the message comes before the directory is looked at; with one, an empty
    // directory yields the no-file message and no name.
    EXPECT_EQ(CTaskDirectoryMatch::Match(*store, CTaskDirectoryMatch::NoTemplate, empty.path(), "").message,
              QStringLiteral("通道模板没有选择，无法执行操作!"));
    const TaskDirectoryMatch none = CTaskDirectoryMatch::Match(*store, kTemplate, empty.path(), "");
    EXPECT_EQ(none.message, QStringLiteral("当前目录没有匹配到任何可用数据文件\r\n     请检查通道模板是否选择正确!"));
    EXPECT_TRUE(none.taskName.isEmpty());
}

TEST(DefaultTemplateSetting, RemembersTheTemplateAndFallsBackToTheFirst)
{
    QTemporaryDir program;
    // Read gives -1 when no setting file exists and also when the stored value is not a number.
    EXPECT_EQ(CDefaultTemplateSetting::Read(program.path()), -1);
    ASSERT_TRUE(CDefaultTemplateSetting::Write(program.path(), 3));
    EXPECT_EQ(CDefaultTemplateSetting::Read(program.path()), 3);
    QFile file(CDefaultTemplateSetting::FilePath(program.path()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[TEMPLATE]\nVALUE=drei\n");
    file.close();
    EXPECT_EQ(CDefaultTemplateSetting::Read(program.path()), -1);

    const std::vector<ILumetraDBInterface::_channel_template_> templates = {{4, "四"}, {3, "三"}};
    // Choose keeps the remembered id if a template has it, else takes the first in list order (4
    // here, not the smallest), and gives -1 for an empty list.
    EXPECT_EQ(CDefaultTemplateSetting::Choose(templates, 3), 3);
    EXPECT_EQ(CDefaultTemplateSetting::Choose(templates, 9), 4);
    EXPECT_EQ(CDefaultTemplateSetting::Choose({}, 3), -1);
}

TEST_F(TaskImport, ChecksBeforeImportingGiveTheTextToShow)
{
    const QString lo = writeFile("LO", "run.bimf", Frames(Header()));
    const QString lc = writeFile("LC", "run.bimf", Frames(Header()));
    // RUN.bimf and run.bimf sit side by side, so paths that differ only in letter case are
    // distinct files.
    const QString upper = writeFile("LI", "RUN.bimf", Frames(Header()));
    writeFile("LI", "run.bimf", Frames(Header()));
    const QString noIndex = writeFile("RO", "run.bimf", Frames(Header()));
    QFile::remove(CTaskChannel::IndexPathFor(noIndex));
    const QString missing = run.filePath("RC/gone.bimf");
    const QString name = QStringLiteral("京沪线(2024-03-05 08:09:10)");

    struct Case
    {
        const char* what;
        TaskImportEntries entries;
        QString name;
        QString text;
    };
    const QString access = QStringLiteral("以下文件存在访问问题：请重新检查文件有效性后再添加!\r\n");
    // An empty text means the checks pass. A missing index adds one line, and a missing big file
    // adds a data line and an index line, each indented six spaces and ending in CRLF. The
    // duplicate case names both channels that share lc.
    const Case cases[] = {
        {"no file", {}, name, "添加任务必须要选择有效的数据文件!"},
        {"duplicate", {entry(0, lo), entry(1, lc), entry(2, lc)}, name, "添加任务失败:\r\n  通道[左中]\r\n  通道[左内] 文件重复!"},
        {"letter case differs", {entry(2, upper), entry(3, run.filePath("LI/run.bimf"))}, name, ""},
        {"missing index", {entry(0, lo), entry(3, noIndex)}, name,
         access + "      通道 [右外] 索引文件:" + CTaskChannel::IndexPathFor(noIndex) + "\r\n"},
        {"missing big file", {entry(4, missing)}, name,
         access + "      通道 [右中] 数据文件:" + missing + "\r\n      通道 [右中] 索引文件:"
             + CTaskChannel::IndexPathFor(missing) + "\r\n"},
        {"empty name", {entry(0, lo)}, "", "当前任务名为空!"},
        {"fine", {entry(0, lo), entry(1, lc)}, name, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CTaskImportCheck::Check(c.entries, c.name), c.text) << c.what;
}

TEST_F(TaskImport, EngineStoresTheTaskAsTheHeadersSayWithProgressSteps)
{
    const QString lo = writeFile("LO", "run.bimf", Frames(FullHeader(), 3));
    BigFileHeader other = FullHeader();
    // LC and RI carry another line name and no section, so the task's line and section can only
    // have come from LO, the first entry.
    other.lineName = "别的线";
    other.sectionName = "";
    const QString lc = writeFile("LC", "run.bimf", Frames(other));
    const QString ri = writeFile("RI", "run.bimf", Frames(other));
    RecordingNotify notify;
    const int id = CTaskImportEngine(*store, std::chrono::milliseconds(0))
                       .Run({entry(0, lo), entry(1, lc), entry(5, ri)}, "夜班任务", &notify);
    ASSERT_GT(id, 0);
    // There is one position before each of the three files, evenly spaced, then 100 once the task
    // is written; the messages follow the same steps.
    EXPECT_EQ(notify.positions, (std::vector<int>{0, 26, 52, 100}));
    EXPECT_EQ(notify.messages, (QStringList{"正在处理文件基础信息 通道:左外  ", "正在处理文件基础信息 通道:左中  ",
                                            "正在处理文件基础信息 通道:右内  ", "正在添加数据库任务......"}));
    EXPECT_TRUE(notify.prompts.isEmpty());

    ILumetraDBInterface::_DB_TASK_STRUCT_ task;
    ASSERT_EQ(store->GetTask(id, task), 1);
    EXPECT_EQ(task.TaskName, QStringLiteral("夜班任务"));
    // Start and end join the header's date and time fields, and the end falls after midnight on
    // the next day.
    EXPECT_EQ(task.StartTime, QDateTime(QDate(2023, 11, 2), QTime(23, 58, 30)));
    EXPECT_EQ(task.EndTime, QDateTime(QDate(2023, 11, 3), QTime(0, 4, 5)));
    EXPECT_EQ(task.LineName, QStringLiteral("沪昆线"));
    EXPECT_EQ(task.LineCode, QStringLiteral("HK1"));
    EXPECT_EQ(task.SectionName, QStringLiteral("上海-杭州"));
    EXPECT_EQ(task.CarDirection, 1);
    EXPECT_EQ(task.KMDirection, 2);
    EXPECT_EQ(task.IsSwap, 1);
    EXPECT_EQ((std::vector<int>{task.StartKm, task.StartM, task.EndKm, task.EndM}),
              (std::vector<int>{101, 250, 103, 999}));
    ASSERT_EQ(task.files.size(), 3u);
    // Sorting by TrackID makes the check independent of the order in which the store returns
    // files.
    std::sort(task.files.begin(), task.files.end(), [](const auto& a, const auto& b) { return a.TrackID < b.TrackID; });
    const std::vector<std::tuple<int, int, QString, QString>> expected = {
        {1, 1010, "左外", lo}, {2, 1020, "左中", lc}, {6, 1070, "右内", ri}};
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto& file = task.files[i];
        EXPECT_EQ(std::make_tuple(file.TrackID, file.ChannelID, file.TrackName, file.FilePath), expected[i]);
        EXPECT_EQ(file.TaskID, id);
        EXPECT_EQ(file.HPixelNum, kWidth);
        EXPECT_EQ(file.VPixelNum, kHeight);
        EXPECT_EQ(file.StartRunDate.date(), QDate(2023, 11, 2));
        EXPECT_EQ(file.StartRunTime.time(), QTime(23, 58, 30));
    }
    EXPECT_EQ(task.files[0].RailSide, QStringLiteral("L"));  // the channel's side, not the header's
    EXPECT_EQ(task.files[0].PhotoNum, 3);
    EXPECT_EQ(task.files[0].TrainNo, QStringLiteral("GJ-07"));
    EXPECT_EQ(task.files[2].RailSide, QStringLiteral("R"));
}

TEST_F(TaskImport, EngineLeavesOutAFileWhoseHeaderDoesNotRead)
{
    const QString lo = writeFile("LO", "run.bimf", Frames(Header()));
    const QString bad = writeUnreadable("LC", "run.bimf");
    RecordingNotify notify;
    const int id = CTaskImportEngine(*store, std::chrono::milliseconds(0))
                       .Run({entry(0, lo), entry(1, bad)}, "任务", &notify);
    ASSERT_GT(id, 0);
    // The prompt names the file, the reader's reason and the command that mends it.
    ASSERT_EQ(notify.prompts.size(), 1);
    const QString prompt = notify.prompts[0];
    EXPECT_TRUE(prompt.startsWith(QStringLiteral("处理文件信息:\r\n    通道:左中\r\n    文件%1\r\n发生错误!\r\n大文件[%1]无法读取：").arg(bad)))
        << prompt.toStdString();
    EXPECT_TRUE(prompt.contains(QStringLiteral("no data file magic"))) << prompt.toStdString();
    EXPECT_TRUE(prompt.contains(QStringLiteral("lumetra-bimf repair \"%1\"").arg(bad)));
    // The unreadable second file still gets its step, 40, before the final 100.
    EXPECT_EQ(notify.positions, (std::vector<int>{0, 40, 100}));
    ILumetraDBInterface::_DB_TASK_STRUCT_ task;
    ASSERT_EQ(store->GetTask(id, task), 1);
    ASSERT_EQ(task.files.size(), 1u);
    // The stored task holds only the readable file.
    EXPECT_EQ(task.files[0].FilePath, lo);
}

TEST_F(TaskImport, EngineStoresNothingWhenNoHeaderReadsOrTheNameIsTaken)
{
    const QString bad = writeUnreadable("LO", "run.bimf");
    RecordingNotify unreadable;
    EXPECT_EQ(CTaskImportEngine(*store, std::chrono::milliseconds(0)).Run({entry(0, bad)}, "任务", &unreadable), -1);
    // There are two prompts, one for the unreadable file and the final refusal, and nothing is
    // stored when every header fails.
    ASSERT_EQ(unreadable.prompts.size(), 2);
    EXPECT_EQ(unreadable.prompts.last(), QStringLiteral("当前没有可以添加的有效文件!添加任务失败!"));
    EXPECT_TRUE(storedTasks().empty());

    RecordingNotify none;
    EXPECT_EQ(CTaskImportEngine(*store, std::chrono::milliseconds(0)).Run({}, "任务", &none), -1);
    // An empty entry list goes straight to the final refusal.
    EXPECT_EQ(none.prompts, QStringList{QStringLiteral("当前没有可以添加的有效文件!添加任务失败!")});

    const QString lo = writeFile("LC", "run.bimf", Frames(Header()));
    RecordingNotify first;
    ASSERT_GT(CTaskImportEngine(*store, std::chrono::milliseconds(0)).Run({entry(1, lo)}, "任务", &first), 0);
    RecordingNotify again;
    // The same name again is refused with -1, progress still ends at 100, and the first task keeps
    // its single file.
    EXPECT_EQ(CTaskImportEngine(*store, std::chrono::milliseconds(0)).Run({entry(1, lo)}, "任务", &again), -1);
    EXPECT_EQ(again.prompts, QStringList{QStringLiteral("添加任务发生错误!\r\n 当前任务名已经存在!")});
    EXPECT_EQ(again.positions.back(), 100);
    const auto tasks = storedTasks();
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0].files.size(), 1u);
}

namespace {

ToolRun runAdmin(const QStringList& arguments)
{
    // LUMETRA_TOOL_DIR is a string literal joined at compile time to the tool name.
    return RunToolProcess(QStringLiteral(LUMETRA_TOOL_DIR "/lumetra-admin"), arguments);
}

} // namespace

TEST_F(TaskImport, AdminImportRegistersASimulatedRun)
{
    const SimulatedRun simulated({"--preset", "tiny", "--seed", "5"});
    ASSERT_TRUE(simulated.ok()) << simulated.error().toStdString();
    // The tool prints the new task id as the only line of standard output, and its progress text
    // goes to standard error.
    const ToolRun imported = runAdmin({"import", simulated.outputDirectory(), "--db", dir.path()});
    ASSERT_EQ(imported.status, 0) << imported.err.toStdString();
    ASSERT_EQ(imported.lines().size(), 1);
    const int id = imported.lines().first().toInt();
    ILumetraDBInterface::_DB_TASK_STRUCT_ task;
    ASSERT_EQ(store->GetTask(id, task), 1);
    EXPECT_EQ(task.TaskName, simulated.summary().taskName);
    EXPECT_EQ(task.files.size(), 6u);
    EXPECT_TRUE(imported.err.contains(QStringLiteral("当前需要导入[6]个文件.....请耐心等待"))) << imported.err.toStdString();

    // The same run again: the name is taken.
    const ToolRun again = runAdmin({"import", simulated.outputDirectory(), "--db", dir.path(), "--template", "1"});
    // Naming the template explicitly changes nothing: status 1, and nothing on standard output.
    EXPECT_EQ(again.status, 1);
    EXPECT_TRUE(again.err.contains(QStringLiteral("当前任务名已经存在!"))) << again.err.toStdString();
    EXPECT_TRUE(again.out.isEmpty());
}

TEST_F(TaskImport, AdminImportFailsOnAnEmptyDirectoryAndOnWrongUsage)
{
    QTemporaryDir empty;
    const ToolRun nothing = runAdmin({"import", empty.path(), "--db", dir.path()});
    EXPECT_EQ(nothing.status, 1);
    EXPECT_TRUE(nothing.err.contains(QStringLiteral("当前目录没有匹配到任何可用数据文件"))) << nothing.err.toStdString();

    // Each of these is a usage error with status 2: no directory, a second directory, a
    // non-numeric template, --name without a value and an unknown option.
    const QStringList wrongUsages[] = {
        {"import"},
        {"import", empty.path(), run.path()},
        {"import", empty.path(), "--template", "one"},
        {"import", empty.path(), "--name"},
        {"import", empty.path(), "--colour", "red"},
    };
    for (const QStringList& arguments : wrongUsages)
        EXPECT_EQ(runAdmin(arguments).status, 2) << arguments.join(' ').toStdString();
    // An unknown template id is a failed import with status 1, not a usage error.
    EXPECT_EQ(runAdmin({"import", empty.path(), "--db", dir.path(), "--template", "99"}).status, 1);
}

TEST_F(TaskImport, DirectoryOnTheCommandLineTakesTheBestTemplateOrTheStoredTaskHoldingIt)
{
    ILumetraDBInterface::_channel_template_ rightRail;
    rightRail.TEMPLATE_NAME = QStringLiteral("右轨");
    // AddChannelTemplate fills in TEMPLATE_ID, which the remembered settings below refer to.
    ASSERT_EQ(store->AddChannelTemplate(rightRail, {4, 5, 6}), 1);
    ILumetraDBInterface::_channel_template_ leftRail;
    leftRail.TEMPLATE_NAME = QStringLiteral("左轨");
    ASSERT_EQ(store->AddChannelTemplate(leftRail, {1, 2, 3}), 1);
    const QString lo = writeFile("LO", "run.bimf", Frames(Header()));
    const QString lc = writeFile("LC", "run.bimf", Frames(Header()));

    // Remembered, the right rail matches nothing: the first of the two that match both files wins.
    ASSERT_TRUE(CDefaultTemplateSetting::Write(dir.path(), rightRail.TEMPLATE_ID));
    TaskDirectoryPlan plan = CTaskDirectoryImport::Plan(*store, dir.path(), run.path());
    EXPECT_EQ(plan.templateId, kTemplate);
    // Among equal matches the one used last is kept.
    ASSERT_TRUE(CDefaultTemplateSetting::Write(dir.path(), leftRail.TEMPLATE_ID));
    plan = CTaskDirectoryImport::Plan(*store, dir.path(), run.path());
    EXPECT_EQ(plan.templateId, leftRail.TEMPLATE_ID);
    // Only the two matched channels become entries, LO then LC.
    ASSERT_EQ(plan.entries.size(), 2u);
    EXPECT_EQ(plan.entries[1].file.FilePath, lc);
    EXPECT_EQ(plan.storedTaskId, -1);
    EXPECT_TRUE(plan.message.isEmpty()) << plan.message.toStdString();
    // No name was given, so the plan takes one from a header.
    EXPECT_FALSE(plan.taskName.isEmpty());

    RecordingNotify notify;
    const int id = CTaskImportEngine(*store, std::chrono::milliseconds(0)).Run(plan.entries, plan.taskName, &notify);
    ASSERT_GT(id, 0);
    // Named by another spelling of the same folder, the stored task is found.
    plan = CTaskDirectoryImport::Plan(*store, dir.path(), run.path() + QStringLiteral("/LO/.."));
    EXPECT_EQ(plan.storedTaskId, id);
    EXPECT_TRUE(plan.message.isEmpty());
}

TEST_F(TaskImport, DirectoryOnTheCommandLineThatCannotBeImportedSaysWhy)
{
    const QString noFiles = QStringLiteral("当前目录没有匹配到任何可用数据文件\r\n     请检查通道模板是否选择正确!");
    // An empty directory and one that does not exist give the same message.
    EXPECT_EQ(CTaskDirectoryImport::Plan(*store, dir.path(), run.path()).message, noFiles);
    EXPECT_EQ(CTaskDirectoryImport::Plan(*store, dir.path(), run.filePath("nowhere")).message, noFiles);
    // A file whose header does not read gives no name.
    writeUnreadable("LO", "run.bimf");
    // LC's data file is removed after its index is copied under LO's index name, which leaves LO's
    // unreadable header as the only source of a name.
    QFile::copy(CTaskChannel::IndexPathFor(writeFile("LC", "run.bimf", Frames(Header()))),
                CTaskChannel::IndexPathFor(run.filePath("LO/run.bimf")));
    QFile::remove(run.filePath("LC/run.bimf"));
    const TaskDirectoryPlan plan = CTaskDirectoryImport::Plan(*store, dir.path(), run.path());
    // No name can be read, so the plan stops with this message and finds no stored task.
    EXPECT_EQ(plan.message, QStringLiteral("当前任务名为空!"));
    EXPECT_EQ(plan.storedTaskId, -1);
}

TEST(DirectoryArgument, TheFirstArgumentThatIsNoOption)
{
    // The program name is skipped, --task takes the next argument as its value, and a single-dash
    // option such as -style takes none.
    const std::vector<std::pair<QStringList, QString>> cases = {
        {{"lumetra"}, ""},
        {{"lumetra", "/runs/a"}, "/runs/a"},
        {{"lumetra", "--task", "3"}, ""},
        {{"lumetra", "--task", "3", "/runs/a"}, "/runs/a"},
        {{"lumetra", "-style", "/runs/a", "/runs/b"}, "/runs/a"},
    };
    for (const auto& [arguments, directory] : cases)
        EXPECT_EQ(CTaskDirectoryImport::DirectoryArgument(arguments), directory) << arguments.join(' ').toStdString();
}
