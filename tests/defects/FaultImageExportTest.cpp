// The defect picture export on real big files: the file names, the batch's
// texts and positions, regions raised to 50 x 50, the missing frame after the
// last one, and the list's export flows through the file dialog seam and
// the real progress dialog.
#include "BigFileMaker.h"
#include "CCommonDialogRecorder.h"
#include "CFaultExportBatch.h"
#include "CFaultImageExport.h"
#include "CFileReader.h"
#include "CGlobalObject.h"
#include "CPromptRecorder.h"
#include "DecodedJpegFile.h"
#include "RecordingProgress.h"
#include "TempProgramDir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The channel that SetUp opens and that defects use by default; any other channel ID has no open
// reader.
constexpr int Channel = 1030;

// Every defect stands at 12 km 345 m, so exported names end in _12KM_345M_ followed by the defect
// ID.
_FAULT_ defect(int id, int image, int x, int y, int cx, int cy, int channel = Channel)
{
    _FAULT_ fault;
    fault.FaultID = id;
    fault.FaultImage = image;
    fault.FaultKM = 12;
    fault.FaultM = 345;
    fault.FaultX = x;
    fault.FaultY = y;
    fault.FaultCx = cx;
    fault.FaultCy = cy;
    fault.FaultChannelID = channel;
    return fault;
}

// JPEG coding shifts flat grey values slightly, so pixels are compared within 4 levels.
bool near(int value, int expected) { return std::abs(value - expected) <= 4; }

// One open channel of two flat 64 x 64 frames (100, then 200) in the global
// object's readers, as an opened task has them.
class FaultExportTest : public ::testing::Test
{
protected:
    // Builds a two-frame big file, adds a new reader to the global open readers and opens it from
    // a task record for Channel.
    void SetUp() override
    {
        BigFileMaker maker;
        maker.addFrame(MakeFlatJpeg(64, 64, 100));
        maker.addFrame(MakeFlatJpeg(64, 64, 200));
        CFileReader::TaskFileRecord record;
        record.FilePath = dir.filePath(QStringLiteral("channel.bimf"));
        record.ChannelID = Channel;
        ASSERT_TRUE(maker.write(record.FilePath));
        auto* reader = new CFileReader;
        global.GetOpenReaders()->Add(reader);
        ASSERT_EQ(reader->OpenFromTaskFile(record), 1);
        // Exports go to a separate out folder so the tests can count just the written pictures.
        QDir(dir.path()).mkdir(QStringLiteral("out"));
    }

    QString out(const QString& name) const { return dir.filePath(QStringLiteral("out/") + name); }

    TempProgramDir dir;
    CGlobalObject global;
    CPromptRecorder prompts{1};
    CCommonDialogRecorder dialogs;
};

} // namespace

// FileNameFor puts _km KM_m M_id before the extension: only the last dot counts, the extension's
// case is kept, and a name without one gets .jpg.
TEST(FaultExportNames, OneFilePerDefectFromTheChosenName)
{
    const _FAULT_ fault = defect(678, 1, 0, 0, 10, 10);
    const std::pair<const char*, const char*> cases[] = {
        {"/out/a.png", "/out/a_12KM_345M_678.png"},
        {"/out/a", "/out/a_12KM_345M_678.jpg"},
        {"/out/a.b.JPG", "/out/a.b_12KM_345M_678.JPG"},
        {"/out/图像导出.jpg", "/out/图像导出_12KM_345M_678.jpg"},
    };
    for (const auto& [chosen, expected] : cases)
        EXPECT_EQ(CFaultExportBatch::FileNameFor(QString::fromUtf8(chosen), fault), QString::fromUtf8(expected));
}

// Three defects: one small region, one on a channel that is not open, and one on the last frame;
// Run returns the count written, here 2.
TEST_F(FaultExportTest, TheBatchReportsEachDefectAndSkipsThoseWithoutAChannel)
{
    _FAULT_ small = defect(1, 1, 4, 6, 20, 30);
    _FAULT_ elsewhere = defect(2, 1, 4, 6, 20, 30, 9999);
    // On the last frame and reaching below it: the missing next frame is black.
    _FAULT_ last = defect(3, 2, 0, 40, 50, 50);
    CFaultExportBatch batch(*global.GetOpenReaders(), {&small, &elsewhere, &last}, out(QStringLiteral("r.jpg")), true);
    RecordingProgress notify;
    EXPECT_EQ(batch.Run(notify), 2);

    EXPECT_EQ(notify.messages, (QStringList{QStringLiteral("正在导出第1个缺陷图像"), QStringLiteral("正在导出第2个缺陷图像"),
                                            QStringLiteral("正在导出第3个缺陷图像")}));
    // One message is given for each of the three defects, the skipped one included.
    EXPECT_EQ(notify.positions, (std::vector<int>{33, 100, 100}));
    EXPECT_EQ(notify.prompts, QStringList{QStringLiteral("导出图像成功!")});

    // The 20 x 30 region is raised to 50 x 50 in the caller's record itself.
    EXPECT_EQ(small.FaultCx, 50);
    EXPECT_EQ(small.FaultCy, 50);
    EXPECT_EQ(elsewhere.FaultCx, 20) << "a skipped record is left as it was";
    const GreyRaster region = DecodedJpegFile(out(QStringLiteral("r_12KM_345M_1.jpg")));
    EXPECT_EQ(region.width(), 50);
    EXPECT_EQ(region.height(), 50);
    EXPECT_FALSE(QFile::exists(out(QStringLiteral("r_12KM_345M_2.jpg"))));

    // Composite cut 40 - (64 - 50) / 2 = 33, region from row 7: rows 0..23
    // are frame 2, the rest stands where frame 3 would be.
    const GreyRaster lastRegion = DecodedJpegFile(out(QStringLiteral("r_12KM_345M_3.jpg")));
    ASSERT_EQ(lastRegion.height(), 50);
    // Row 10 lies in frame 2 (value 200) and row 40 lies past it, where black stands in for the
    // missing frame.
    EXPECT_TRUE(near(lastRegion.row(10)[5], 200));
    EXPECT_TRUE(near(lastRegion.row(40)[5], 0));
    // Only finished pictures stand in the folder.
    EXPECT_EQ(QDir(out(QString())).entryList(QDir::Files).size(), 2);
}

// The selection is asked for once; an empty one opens no dialog, and a cancelled dialog writes
// nothing, prompts nothing and leaves the record as it was.
TEST_F(FaultExportTest, NothingSelectedOrCancelledAsksNothingFurther)
{
    CFaultImageExport exporter(global, nullptr);
    int asked = 0;
    exporter.ExportSelected([&asked] { ++asked; return std::vector<_FAULT_*>{}; }, true);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(dialogs.Requests().isEmpty());

    _FAULT_ fault = defect(1, 1, 4, 6, 20, 30);
    dialogs.QueueCancel();
    asked = 0;
    exporter.ExportSelected([&] { ++asked; return std::vector<_FAULT_*>{&fault}; }, true);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(dialogs.Requests().size(), 1);
    EXPECT_TRUE(prompts.Prompts().isEmpty());
    EXPECT_EQ(fault.FaultCx, 20);
}

// The selection is asked for again after the file is chosen and is then empty; only the region
// export prompts about it, and neither writes a file.
TEST_F(FaultExportTest, ASelectionGoneByTheTimeTheFileIsChosen)
{
    CFaultImageExport exporter(global, nullptr);
    _FAULT_ fault = defect(1, 1, 4, 6, 20, 30);
    for (bool regions : {true, false}) {
        bool first = true;
        dialogs.QueuePath(out(QStringLiteral("gone.jpg")));
        exporter.ExportSelected(
            [&] {
                const bool wasFirst = std::exchange(first, false);
                return wasFirst ? std::vector<_FAULT_*>{&fault} : std::vector<_FAULT_*>{};
            },
            regions);
    }
    EXPECT_EQ(prompts.Prompts().size(), 1) << "only the region export says so";
    EXPECT_EQ(prompts.Prompts()[0].text, QStringLiteral("操作失败! 没有选中任何需要导出的项!"));
    EXPECT_TRUE(QDir(out(QString())).entryList(QDir::Files).isEmpty());
}

// Whole-frame export of two defects: one save dialog with a proposed name, filter and extension;
// the chosen name without an extension gets .jpg in LastPath.
TEST_F(FaultExportTest, SelectedDefectsAreExportedBehindTheProgressDialog)
{
    CFaultImageExport exporter(global, nullptr);
    _FAULT_ first = defect(5, 1, 4, 6, 20, 30);
    _FAULT_ second = defect(6, 2, 10, 10, 10, 10);
    dialogs.QueuePath(out(QStringLiteral("whole")));
    exporter.ExportSelected([&] { return std::vector<_FAULT_*>{&first, &second}; }, false);

    ASSERT_EQ(dialogs.Requests().size(), 1);
    const CommonDialogRequest& request = dialogs.Requests()[0];
    EXPECT_EQ(request.kind, CommonDialogRequest::Kind::SaveFile);
    EXPECT_EQ(request.path, QStringLiteral("图像导出"));
    EXPECT_EQ(request.filter, QStringLiteral("jpeg 图像文件 (*.jpg)|*.jpg|所有文件 (*.*)|*.*||"));
    EXPECT_EQ(request.defaultExtension, QStringLiteral("jpg"));
    EXPECT_EQ(exporter.LastPath(), out(QStringLiteral("whole.jpg")));

    ASSERT_EQ(prompts.Prompts().size(), 1);
    EXPECT_EQ(prompts.Prompts()[0].text, QStringLiteral("导出图像成功!"));
    const GreyRaster whole = DecodedJpegFile(out(QStringLiteral("whole_12KM_345M_6.jpg")));
    ASSERT_EQ(whole.width(), 64);
    EXPECT_TRUE(near(whole.row(30)[30], 200));
    // Defect 6's box starts at row 10, column 10, and is drawn with the inverse of the frame
    // value, 255 - 200.
    EXPECT_TRUE(near(whole.row(10)[12], 255 - 200)) << "the box is drawn";
    EXPECT_TRUE(QFile::exists(out(QStringLiteral("whole_12KM_345M_5.jpg"))));

    // The region export proposes its own name in the folder chosen last.
    dialogs.QueueCancel();
    exporter.ExportSelected([&] { return std::vector<_FAULT_*>{&first}; }, true);
    // The proposed name is joined onto the folder of LastPath.
    EXPECT_EQ(dialogs.Requests().last().path, out(QStringLiteral("缺陷导出")));
}

// SaveOne's second argument chooses the picture: 0 writes the whole 64-wide frame, 1 the region
// raised to 50; neither gives a prompt, and each updates LastPath.
TEST_F(FaultExportTest, TheControlsRequestWritesOneFileWithoutMessages)
{
    CFaultImageExport exporter(global, nullptr);
    _FAULT_ fault = defect(9, 1, 4, 6, 20, 30);
    dialogs.QueuePath(out(QStringLiteral("one.jpg")));
    exporter.SaveOne(fault, 0);
    EXPECT_EQ(dialogs.Requests()[0].path, QStringLiteral("fault"));
    EXPECT_EQ(DecodedJpegFile(out(QStringLiteral("one_12KM_345M_9.jpg"))).width(), 64);

    dialogs.QueuePath(out(QStringLiteral("two.jpg")));
    exporter.SaveOne(fault, 1);
    EXPECT_EQ(DecodedJpegFile(out(QStringLiteral("two_12KM_345M_9.jpg"))).width(), 50);
    EXPECT_TRUE(prompts.Prompts().isEmpty());
    EXPECT_EQ(exporter.LastPath(), out(QStringLiteral("two.jpg")));
}
