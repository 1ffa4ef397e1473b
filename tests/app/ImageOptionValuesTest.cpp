// The drawing parameters as the dialog reads, checks and writes them, over a
// real base database.

#include "CImageOptionValues.h"
#include "ConnectedStore.h"
#include "OptionRows.h"

#include <gtest/gtest.h>

namespace {

using Field = CImageOptionValues::Field;

class ImageOptionValuesTest : public ConnectedStoreTest
{
protected:
    // This snapshot of the option rows in the database file shows whether anything was written.
    QStringList OptionRows() const { return ::OptionRows(dir.databasePath()); }

    // A task whose files name two of the seed's channels, the second first.
    CImageOptionValues::Task TaskOverTwoChannels()
    {
        // GetAllTracks answers 1 on success, and the seed must hold at least two tracks.
        std::vector<_TRACK_DEFINE_STRUCT_> all;
        EXPECT_EQ(store->GetAllTracks(all), 1);
        EXPECT_GE(all.size(), 2u);
        CImageOptionValues::Task task;
        // The files name track 1 first and track 0 second. TrackID 9999 follows as a track the
        // store does not know.
        for (int i : {1, 0}) {
            ILumetraDBInterface::_TASK_TRACK_FILE_STRUCT_ file;
            file.TrackID = all[size_t(i)].TrackID;
            task.files.push_back(file);
        }
        ILumetraDBInterface::_TASK_TRACK_FILE_STRUCT_ unknown;
        unknown.TrackID = 9999;
        task.files.push_back(unknown);
        return task;
    }
};

} // namespace

TEST_F(ImageOptionValuesTest, AbsentKeysShowTheFirstEntriesAndNothingIsWrittenBack)
{
    const QStringList before = OptionRows();
    // With a null task there are no channels to load. Every other value comes from the dialog's
    // defaults because the keys are absent.
    const CImageOptionValues loaded = CImageOptionValues::Load(store.get(), nullptr);
    EXPECT_EQ(loaded.BackColor, 0xFFFFFFu);
    EXPECT_EQ(loaded.ForeColor, 0u);
    EXPECT_EQ(loaded.HorzAlign, 0);
    EXPECT_EQ(loaded.FramesPerScreen, 1) << "the dialog's own default, not the control's 2";
    EXPECT_EQ(loaded.HScrollSpeed, 1);
    EXPECT_DOUBLE_EQ(loaded.Zoom, 0.4);
    EXPECT_TRUE(loaded.Channels.empty()) << "no task open";
    EXPECT_FALSE(loaded.FirstProblem());

    // WriteChanges compares against the values it was given and answers the keys it wrote.
    // Comparing the values with themselves writes nothing.
    EXPECT_TRUE(loaded.WriteChanges(*store, loaded).isEmpty());
    EXPECT_EQ(OptionRows(), before);
}

TEST_F(ImageOptionValuesTest, OnlyChangedValuesAreWrittenInTheirStoredForm)
{
    // The stored 5 counts as ticked. Setting the switch to 1 below therefore differs from the
    // loaded value, so BlueBox is written back as "1".
    ASSERT_EQ(store->SetAppOption("BlueBox", "5"), 1);
    const CImageOptionValues::Task task = TaskOverTwoChannels();
    const CImageOptionValues loaded = CImageOptionValues::Load(store.get(), &task);
    ASSERT_EQ(loaded.Channels.size(), 2u) << "the unknown channel is left out";
    EXPECT_EQ(loaded.Channels[0].TrackID, task.files[0].TrackID) << "in the order of the task's files";

    CImageOptionValues edited = loaded;
    edited.BackColor = 0x0000FF;
    edited.FramesPerScreen = 2;
    edited.HScrollSpeed = 10;
    edited.Zoom = 2.5;
    edited.Channels[1].TrackScale = 2.5;
    edited.Switches[2] = 1;   // "BlueBox" still ticked, stored as 5
    // The written keys follow the order of the edits. Only the channel whose scale changed is
    // written, under "TrackScale:" and its TrackID.
    const QStringList written = edited.WriteChanges(*store, loaded);
    EXPECT_EQ(written, QStringList({"BGColorEx", "ZhenCount", "HScrollSpeed", "DefaultZoomMany",
                                    QStringLiteral("TrackScale:%1").arg(task.files[1].TrackID), "BlueBox"}));

    const CImageOptionValues reread = CImageOptionValues::Load(store.get(), &task);
    QString text;
    store->GetAppOptionText("BGColorEx", text);
    // The colour is stored in decimal: 0x0000FF is "255". The zoom is stored with six decimals, so
    // 2.5 becomes "2.500000".
    EXPECT_EQ(text, "255");
    store->GetAppOptionText("DefaultZoomMany", text);
    EXPECT_EQ(text, "2.500000");
    store->GetAppOptionText("BlueBox", text);
    EXPECT_EQ(text, "1");
    EXPECT_EQ(reread.HScrollSpeed, 10);
    EXPECT_DOUBLE_EQ(reread.Channels[1].TrackScale, 2.5);
    EXPECT_DOUBLE_EQ(reread.Channels[0].TrackScale, loaded.Channels[0].TrackScale);
}

// FirstProblem checks the values in a fixed order and reports only the first refused one, with its
// field, its message and, for a scale, the channel index.
TEST_F(ImageOptionValuesTest, TheFirstRefusedValueDecidesTheMessage)
{
    const CImageOptionValues::Task task = TaskOverTwoChannels();
    const CImageOptionValues valid = CImageOptionValues::Load(store.get(), &task);
    const QString secondName = valid.Channels[1].TrackName;
    struct Case
    {
        const char* what;
        std::function<void(CImageOptionValues&)> change;
        std::optional<Field> field;
        QString message;
    };
    // The cases pin the order and the bounds. The alignment and frame lists are checked before the
    // scales. A scale must be from 0.1 to 10.0, with 10.0 accepted, and the message names the
    // channel. The zoom must be from 0.01 to 100, with 100 accepted.
    const Case cases[] = {
        {"no horizontal alignment", [](auto& v) { v.HorzAlign = CImageOptionValues::NoChoice; }, Field::HorzAlign,
         "对齐方式：水平方向 必须要设置"},
        {"a stored frame count outside the list", [](auto& v) { v.FramesPerScreen = 9; }, Field::FramesPerScreen,
         "绘图模式：轨道显示帧数 必须要设置"},
        {"lists come before scales",
         [](auto& v) {
             v.VScrollSpeed = 0;
             v.Channels[0].TrackScale = 0.0;
         },
         Field::VScrollSpeed, "滚动设置：垂直方向 必须要设置"},
        {"a scale of 0.05", [](auto& v) { v.Channels[1].TrackScale = 0.05; }, Field::TrackScale,
         QStringLiteral("轨道:%1 \r\n      轨道比例必须介于0.1 到 10.0 之间, 请重新输入").arg(secondName)},
        {"a scale of 10.0", [](auto& v) { v.Channels[1].TrackScale = 10.0; }, std::nullopt, {}},
        {"a zoom of 0.005", [](auto& v) { v.Zoom = 0.005; }, Field::Zoom,
         "显示比例必须介于0.01 到 100.0 之间, 请重新输入。"},
        {"a zoom of 100", [](auto& v) { v.Zoom = 100.0; }, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        CImageOptionValues values = valid;
        c.change(values);
        const auto problem = values.FirstProblem();
        // ASSERT stops at the first case whose presence of a problem is wrong.
        ASSERT_EQ(problem.has_value(), c.field.has_value()) << c.what;
        if (!problem)
            continue;
        EXPECT_EQ(problem->field, *c.field) << c.what;
        EXPECT_EQ(problem->message, c.message) << c.what;
    }
    CImageOptionValues tooSmall = valid;
    tooSmall.Channels[1].TrackScale = 0.05;
    // The index points at the refused channel, so the dialog can select it.
    EXPECT_EQ(tooSmall.FirstProblem()->channelIndex, 1);
}

TEST_F(ImageOptionValuesTest, DefaultsKeepFullSplitAndWriteWhatDiffers)
{
    const CImageOptionValues::Task task = TaskOverTwoChannels();
    CImageOptionValues loaded = CImageOptionValues::Load(store.get(), &task);
    // DivFullSwitch is ticked here only, so the expected array after the reset shows that the tick
    // survives RestoreDefaults.
    loaded.Switches[CImageOptionValues::DivFullSwitch] = 1;
    CImageOptionValues values = loaded;
    values.Channels[0].TrackScale = 3.0;
    values.RestoreDefaults();
    EXPECT_EQ(values.Switches, (std::array<int, 7>{1, 1, 0, 0, 1, 0, 0}));
    // RestoreDefaults puts every channel scale back to 1.0.
    EXPECT_DOUBLE_EQ(values.Channels[0].TrackScale, 1.0);

    // The comparison is against the loaded values. The default frame count and DivLine differ from
    // the base database and are written, while ThreadLoad already matches.
    const QStringList written = values.WriteChanges(*store, loaded);
    EXPECT_TRUE(written.contains("ZhenCount"));
    EXPECT_TRUE(written.contains("DivLine"));
    EXPECT_FALSE(written.contains("ThreadLoad")) << "stored as 1 already";
    QString frames;
    store->GetAppOptionText("ZhenCount", frames);
    EXPECT_EQ(frames, "2");
}
