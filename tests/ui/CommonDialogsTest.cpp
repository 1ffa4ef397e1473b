// The seam for file, folder and colour dialogs, the design's filters in Qt's
// form, and the colour button answered through the seam.

#include "CCommonDialogRecorder.h"
#include "CColorPickerButton.h"
#include "CommonDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// A design filter is a run of name|pattern pairs ended by "||". A name that already shows its
// pattern is kept as it is, and a bare name gets its patterns appended in parentheses with ";"
// turned into spaces. SuffixFromDefaultExtension drops a leading "*." but keeps the letter case,
// and WithDefaultExtension adds the suffix only to a path that has none.
TEST(CommonDialogs, DesignFiltersBecomeQtNameFilters)
{
    EXPECT_EQ(NameFiltersFromDesign("文本文件 (*.txt)|*.txt|所有文件 (*.*)|*.*||"),
              (QStringList{"文本文件 (*.txt)", "所有文件 (*.*)"}));
    EXPECT_EQ(NameFiltersFromDesign("(大文件)(*.bimf)|*.bimf||"), (QStringList{"(大文件)(*.bimf)"}));
    EXPECT_EQ(NameFiltersFromDesign("图片|*.jpg;*.bmp||"), (QStringList{"图片 (*.jpg *.bmp)"}));
    EXPECT_TRUE(NameFiltersFromDesign("").isEmpty());
    EXPECT_EQ(SuffixFromDefaultExtension("*.BIMF"), "BIMF");
    EXPECT_EQ(SuffixFromDefaultExtension("txt"), "txt");
    EXPECT_EQ(WithDefaultExtension("/tmp/丢失", "txt"), "/tmp/丢失.txt");
    EXPECT_EQ(WithDefaultExtension("/tmp/a.csv", "txt"), "/tmp/a.csv");
}

// Answers are taken from the queue in order, one per dialog. The save dialog gets "/out/断裂" and
// gains ".txt" from its default extension. The fourth dialog finds the queue empty and is
// cancelled with an empty path, and the colour dialog likewise gets no value. Cancelled dialogs
// are still recorded, hence five requests.
TEST(CommonDialogs, TheRecorderAnswersEachDialogInTurnAndCancelsWhenEmpty)
{
    CCommonDialogRecorder dialogs;
    dialogs.QueuePath("/out/断裂");
    dialogs.QueuePath("/tasks/京沪线");
    dialogs.QueuePaths({"/a.jpg", "/b.jpg"});
    EXPECT_EQ(AskSaveFileName(nullptr, "保存", "断裂.txt", "文本文件 (*.txt)|*.txt||", "txt"), "/out/断裂.txt");
    EXPECT_EQ(AskFolder(nullptr, "请选择大文件所在路径:", "/tasks"), "/tasks/京沪线");
    EXPECT_EQ(AskOpenFileNames(nullptr, "图片", "/", "图片|*.jpg||"), (QStringList{"/a.jpg", "/b.jpg"}));
    EXPECT_TRUE(AskOpenFileName(nullptr, "打开", "/", "").isEmpty());
    EXPECT_FALSE(AskColour(nullptr, 0xFF).has_value());

    ASSERT_EQ(dialogs.Requests().size(), 5);
    EXPECT_EQ(dialogs.Requests()[0].kind, CommonDialogRequest::Kind::SaveFile);
    // A save request records the proposed file name, not the answer given.
    EXPECT_EQ(dialogs.Requests()[0].path, "断裂.txt");
    EXPECT_EQ(dialogs.Requests()[1].kind, CommonDialogRequest::Kind::Folder);
    EXPECT_EQ(dialogs.Requests()[1].title, "请选择大文件所在路径:");
    EXPECT_EQ(dialogs.Requests()[4].kind, CommonDialogRequest::Kind::Colour);
    EXPECT_EQ(dialogs.Requests()[4].colour, 0xFFu);
}

// The real browser: taller by the extra height, and a status line that
// starts on the preselected folder and follows the selection.
TEST(CommonDialogs, FolderBrowserLookStretchesTheDialogAndShowsTheSelectedPath)
{
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("京沪线")));
    // The non-native directory dialog is used so that its child widgets exist and can be found by
    // object name.
    const auto browser = [&](QFileDialog& dialog) {
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        dialog.setDirectory(root.path());
    };
    QFileDialog plain;
    browser(plain);
    // Default options add no status line.
    ApplyFolderBrowserLook(plain, {});
    EXPECT_EQ(plain.findChild<QLabel*>(QStringLiteral("folderStatusLine")), nullptr);

    QFileDialog enlarged;
    browser(enlarged);
    ApplyFolderBrowserLook(enlarged, {240, true});
    auto* status = enlarged.findChild<QLabel*>(QStringLiteral("folderStatusLine"));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text(), QDir::toNativeSeparators(root.path()));
    // The extra 240 pixels go on top of the dialog's own size hint.
    EXPECT_EQ(enlarged.height(), enlarged.sizeHint().height() + 240);
    EXPECT_GE(enlarged.height(), plain.sizeHint().height() + 240);

    // The dialog reports a new current folder as the operator moves in its list.
    const QString chosen = QDir(root.path()).filePath(QStringLiteral("京沪线"));
    // Emitting currentChanged by hand simulates the operator moving in the list; the status line
    // must follow it, written with native separators.
    emit enlarged.currentChanged(chosen);
    EXPECT_EQ(status->text(), QDir::toNativeSeparators(chosen));

    // A caption of its own: the request's title moves above the list.
    QFileDialog captioned(nullptr, QStringLiteral("请选择大文件分割输出路径"));
    browser(captioned);
    // The third option becomes the window title, and the dialog's original title moves into the
    // label named folderTitleLine.
    ApplyFolderBrowserLook(captioned, {0, true, QStringLiteral("请先设置个工作目录")});
    EXPECT_EQ(captioned.windowTitle(), QStringLiteral("请先设置个工作目录"));
    auto* title = captioned.findChild<QLabel*>(QStringLiteral("folderTitleLine"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("请选择大文件分割输出路径"));
    // The dialog must be shown for its layout to give real geometry; the list's origin is mapped
    // into dialog coordinates before it is compared with the title's bottom.
    captioned.show();
    auto* list = captioned.findChild<QWidget*>(QStringLiteral("listView"));
    ASSERT_NE(list, nullptr);
    EXPECT_LT(title->geometry().bottom(), list->mapTo(&captioned, QPoint(0, 0)).y());
}

// The inner recorder, with an empty queue, takes the request and cancels it while the outer queue
// stays untouched; once the inner one is destroyed, the outer one answers again.
TEST(CommonDialogs, RecordersNestAndRestoreThePreviousHandler)
{
    CCommonDialogRecorder outer;
    outer.QueuePath("/outer");
    {
        CCommonDialogRecorder inner;
        EXPECT_TRUE(AskFolder(nullptr, "a", "/").isEmpty());
        EXPECT_EQ(inner.Requests().size(), 1);
    }
    EXPECT_EQ(AskFolder(nullptr, "b", "/"), "/outer");
    EXPECT_EQ(outer.Requests().size(), 1);
}

TEST(ColorPickerButton, ShowsTheStoredColourAndTakesTheChosenOne)
{
    CCommonDialogRecorder dialogs;
    dialogs.QueueColour(0x00FF00);
    dialogs.QueueCancel();
    CColorPickerButton button;
    // SetColor keeps only the low 24 bits, so 0xFF0000FF becomes 0x0000FF.
    button.SetColor(0xFF0000FF);
    EXPECT_EQ(button.Color(), 0x0000FFu);
    EXPECT_EQ(button.icon().pixmap(button.iconSize()).toImage().pixelColor(5, 5), QColor(255, 0, 0))
        << "red sits in the low byte";
    QSignalSpy changed(&button, &CColorPickerButton::ColorChanged);

    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(button.Color(), 0x00FF00u);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toUInt(), 0x00FF00u);
    // The dialog is opened with the colour held before the click, 0x0000FF, as its starting
    // colour.
    EXPECT_EQ(dialogs.Requests()[0].colour, 0x0000FFu);

    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(button.Color(), 0x00FF00u) << "a cancelled dialog keeps the colour";
    EXPECT_EQ(changed.size(), 1);
}
