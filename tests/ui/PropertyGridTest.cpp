// The property grid: groups and rows, the file row browsed through the
// dialog seam, typed values, and the selection signal with the description.

#include "CCommonDialogRecorder.h"
#include "CPropertyGrid.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Title, design filter and default extension of the file row's dialog; the browsing test checks
// that each of them reappears in the recorded request.
const FileDialogChoice BigFileDialog{QStringLiteral("选择大文件"), QStringLiteral("(大文件)(*.bimf)|*.bimf||"),
                                   QStringLiteral("*.BIMF")};

// The fixture builds one group with three rows: a file row with no value and the dialog above, an
// editable row, and a row made read-only by its last argument. The grid is shown and exposed so
// that clicks, item widgets and row rectangles have real geometry.
class PropertyGrid : public ::testing::Test
{
protected:
    void SetUp() override
    {
        grid.SetHeaderTexts(QStringLiteral("通道名称"), QStringLiteral("文件名"));
        grid.SetColumnWidth(0, 120);
        grid.resize(400, 300);
        group = grid.AddGroup(QStringLiteral("当前通道文件列表"));
        file = grid.AddFileProperty(group, QStringLiteral("左外 [LO]"), {}, QStringLiteral("通道【LO 左外】对应的通道采集素材文件"),
                                    BigFileDialog);
        plain = grid.AddProperty(group, QStringLiteral("比例"), QStringLiteral("1.0"), QStringLiteral("显示比例"));
        fixed = grid.AddProperty(group, QStringLiteral("任务名称"), QStringLiteral("京沪线"), {}, true);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }

    // The file row's value cell carries its own widget with a tool button named "browse"; a row
    // without a cell widget gives null.
    QToolButton* browseButtonOf(CGridProperty* property)
    {
        QWidget* cell = grid.Tree()->itemWidget(property, 1);
        return cell ? cell->findChild<QToolButton*>(QStringLiteral("browse")) : nullptr;
    }

    void clickRow(CGridProperty* property)
    {
        // visualItemRect is in viewport coordinates, so the click goes to the viewport, at x 20 in
        // the name column and at the row's vertical centre.
        const QRect rect = grid.Tree()->visualItemRect(property);
        QTest::mouseClick(grid.Tree()->viewport(), Qt::LeftButton, {}, QPoint(20, rect.center().y()));
    }

    CPropertyGrid grid;
    CGridProperty* group = nullptr;
    CGridProperty* file = nullptr;
    CGridProperty* plain = nullptr;
    CGridProperty* fixed = nullptr;
};

} // namespace

TEST_F(PropertyGrid, HoldsGroupsRowsAndHeadedColumns)
{
    EXPECT_EQ(grid.Tree()->headerItem()->text(0), "通道名称");
    EXPECT_EQ(grid.Tree()->headerItem()->text(1), "文件名");
    EXPECT_EQ(grid.Tree()->columnWidth(0), 120);
    ASSERT_EQ(grid.Groups().size(), 1);
    // Rows come back in the order they were added.
    EXPECT_EQ(grid.Properties(group), (QList<CGridProperty*>{file, plain, fixed}));
    EXPECT_FALSE(file->flags() & Qt::ItemIsEditable) << "a file row is set only by browsing";
    EXPECT_FALSE(fixed->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(plain->flags() & Qt::ItemIsEditable);
    grid.SetGroupName(group, QStringLiteral("故障统计[3]"));
    EXPECT_EQ(group->Name(), "故障统计[3]");
}

// The cancel is queued first, so the first click is cancelled and the second takes the path.
// Browsing to a file also selects its row.
TEST_F(PropertyGrid, FileRowTakesTheBrowsedFileWithTheDesignedDialog)
{
    CCommonDialogRecorder dialogs;
    dialogs.QueueCancel();
    dialogs.QueuePath(QStringLiteral("/data/task/LO/run.bimf"));
    QSignalSpy changed(&grid, &CPropertyGrid::PropertyChanged);
    QToolButton* browse = browseButtonOf(file);
    ASSERT_NE(browse, nullptr);

    QTest::mouseClick(browse, Qt::LeftButton);
    EXPECT_TRUE(file->Value().isEmpty()) << "a cancelled dialog changes nothing";
    EXPECT_EQ(changed.size(), 0);

    QTest::mouseClick(browse, Qt::LeftButton);
    EXPECT_EQ(file->Value(), "/data/task/LO/run.bimf");
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].value<CGridProperty*>(), file);
    EXPECT_EQ(grid.SelectedProperty(), file);

    ASSERT_EQ(dialogs.Requests().size(), 2);
    const CommonDialogRequest& request = dialogs.Requests()[1];
    EXPECT_EQ(request.kind, CommonDialogRequest::Kind::OpenFile);
    EXPECT_EQ(request.title, "选择大文件");
    EXPECT_EQ(request.filter, "(大文件)(*.bimf)|*.bimf||");
    EXPECT_EQ(request.defaultExtension, "*.BIMF");

    // SetPropertyValue changes the value without emitting PropertyChanged.
    grid.SetPropertyValue(file, QString());
    EXPECT_EQ(changed.size(), 1) << "values set by the program are not the operator's changes";
}

TEST_F(PropertyGrid, TypedValuesAreSignalledReadOnlyRowsCannotBeEdited)
{
    QSignalSpy changed(&grid, &CPropertyGrid::PropertyChanged);
    clickRow(plain);
    // F2 opens the editor of the current row, which appears as a QLineEdit child of the viewport.
    QTest::keyClick(grid.Tree(), Qt::Key_F2);
    auto* editor = grid.Tree()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "2.5");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();   // the view commits on its next turn
    EXPECT_EQ(plain->Value(), "2.5");
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].value<CGridProperty*>(), plain);

    clickRow(fixed);
    QTest::keyClick(grid.Tree(), Qt::Key_F2);
    // Other line edits may remain under the viewport, so the check is only that none of them is
    // shown.
    for (const QLineEdit* editor : grid.Tree()->viewport()->findChildren<QLineEdit*>())
        EXPECT_FALSE(editor->isVisible()) << "no editor opens on a read-only row";
    EXPECT_EQ(fixed->Value(), "京沪线");
}

TEST_F(PropertyGrid, SelectionSignalCarriesTheNewAndThePreviousRowAndShowsTheDescription)
{
    QSignalSpy selected(&grid, &CPropertyGrid::SelectedPropertyChanged);
    // The row selected at the start must differ from the file row, so that the first click is a
    // change of selection.
    CGridProperty* before = grid.SelectedProperty();
    ASSERT_NE(before, file);
    clickRow(file);
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected[0][0].value<CGridProperty*>(), file);
    EXPECT_EQ(selected[0][1].value<CGridProperty*>(), before);
    // The description text is the row name, a newline, then the row's description.
    EXPECT_EQ(grid.DescriptionText(), "左外 [LO]\n通道【LO 左外】对应的通道采集素材文件");

    clickRow(plain);
    ASSERT_EQ(selected.size(), 2);
    EXPECT_EQ(selected[1][0].value<CGridProperty*>(), plain);
    EXPECT_EQ(selected[1][1].value<CGridProperty*>(), file);
    EXPECT_EQ(grid.DescriptionText(), "比例\n显示比例");

    // A description set by the program has its "\r\n" reduced to "\n" in the displayed text.
    grid.SetPropertyDescription(plain, QStringLiteral("通道 【LO 左外】对应的通道采集素材文件\r\n    run.bimf"));
    EXPECT_EQ(grid.DescriptionText(), "比例\n通道 【LO 左外】对应的通道采集素材文件\n    run.bimf");

    QString previousName;
    // The slot reads previous->Name() inside the signal, which only works if RemoveAll emits
    // before the rows are deleted.
    QObject::connect(&grid, &CPropertyGrid::SelectedPropertyChanged, &grid,
            [&previousName](CGridProperty*, CGridProperty* previous) { previousName = previous->Name(); });
    grid.RemoveAll();
    ASSERT_EQ(selected.size(), 3);
    // After RemoveAll, the new row is null and the previous one is the row last selected.
    EXPECT_EQ(selected[2][0].value<CGridProperty*>(), nullptr);
    EXPECT_EQ(selected[2][1].value<CGridProperty*>(), plain);
    EXPECT_EQ(previousName, "比例") << "the previous row still exists when the signal arrives";
    EXPECT_TRUE(grid.DescriptionText().isEmpty());
    EXPECT_TRUE(grid.Groups().isEmpty());
}
