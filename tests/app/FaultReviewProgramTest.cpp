// Reviewing defects in the running program, end to end: the real list over
// the opened task's real defect file, the hotkeys through the application's
// key routing, the picture exports through the real export and progress
// dialog, the control's single save request, and the type manager and the
// statistics dialog behind the list's buttons.

#include "CCommonDialogRecorder.h"
#include "CFaultContextMenu.h"
#include "CFaultFilterBar.h"
#include "CFaultListModel.h"
#include "CFaultStore.h"
#include "CHotKeyFile.h"
#include "CGridProperty.h"
#include "CModalDialogRecorder.h"
#include "CPopupMenuRecorder.h"
#include "CPropertyGrid.h"
#include "CTabDialog_FaultInfo.h"
#include "CTaskManageWnd.h"
#include "CTrack.h"
#include "DecodedJpegFile.h"
#include "IImageNotifyInterface.h"
#include "ILumetraDrawControlCore.h"
#include "MainRibbonLayout.h"
#include "ProgramFixture.h"
#include "CRibbonBar.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <map>

namespace
{
// Runs the whole program over a simulated task; OpenSimulatedTask stores and opens it, shows the
// defect tab and keeps its view and model, pumping events between steps. Each helper pumps after
// its input so the list, the file and the picture are in step before a test checks them.
class FaultReviewInProgram : public ProgramTest
{
protected:
    void OpenSimulatedTask()
    {
        Open(StoreSimulatedTask(QStringLiteral("巡检一"), 2));
        Pump();
        frame->TaskPane()->ShowFaultTab();
        tab = frame->TaskPane()->FaultTab();
        view = tab->FaultView();
        model = tab->FaultModel();
        Pump();
    }

    QPoint CellCentre(int row) const { return view->visualRect(model->index(row, 0)).center(); }

    void ClickRow(int row, Qt::KeyboardModifiers modifiers = {})
    {
        // Scrolls first, since the task may have more rows than the view shows and a click outside
        // the viewport would hit nothing.
        view->scrollTo(model->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, CellCentre(row));
        Pump();
    }

    void RightClickRow(int row)
    {
        view->scrollTo(model->index(row, 0));
        // Sent straight to the viewport, so the selection made by earlier clicks stays and the
        // menu acts on it.
        QContextMenuEvent event(QContextMenuEvent::Mouse, CellCentre(row), view->viewport()->mapToGlobal(CellCentre(row)));
        QCoreApplication::sendEvent(view->viewport(), &event);
        Pump();
    }

    // A key typed into the list, as the operator types it.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        // Focus goes to the list first so the key takes the application's key routing from there,
        // as typed keys would.
        view->setFocus();
        QTest::keyClick(view, key, modifiers);
        Pump();
    }

    std::vector<int> SelectedRows() const
    {
        std::vector<int> rows;
        for (const QModelIndex& index : view->selectionModel()->selectedRows())
            rows.push_back(index.row());
        // Sorted, since selectedRows need not come in row order.
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    std::map<int, _FAULT_> StoredFaults() const
    {
        std::vector<_FAULT_> faults;
        // -1 in each argument returns every fault in the file.
        EXPECT_EQ(global->GetFaultStore()->QueryFaults(-1, -1, -1, faults), 1);
        std::map<int, _FAULT_> byId;
        for (const _FAULT_& fault : faults)
            byId[fault.FaultID] = fault;
        return byId;
    }

    // The state the picture draws the defect with, -1 when it has none.
    int PictureState(int faultId) const
    {
        std::vector<ITrackInterface*> tracks;
        // Looks in every track the picture holds; the dynamic_cast on a reference throws if a
        // track is not a CTrack.
        frame->ImageControl()->GetTracks(tracks);
        for (ITrackInterface* track : tracks)
            for (const _FAULT_& fault : dynamic_cast<CTrack&>(*track).GetFaults())
                if (fault.FaultID == faultId)
                    return fault.FaultState;
        return -1;
    }

    // State in the defect file and in the picture, for each of the rows.
    std::vector<std::pair<int, int>> States(const std::vector<int>& rows) const
    {
        const auto stored = StoredFaults();
        std::vector<std::pair<int, int>> states;
        for (int row : rows) {
            // Rows are mapped to ids first, since a fault's row is not its id.
            const int id = model->FaultAt(row).FaultID;
            states.emplace_back(stored.at(id).FaultState, PictureState(id));
        }
        return states;
    }

    static QString ExportName(const QString& base, const _FAULT_& fault)
    {
        // Name an export is expected to write: base whole, 3 km, 5 m and fault 12 give
        // whole_3KM_5M_12.jpg.
        return QStringLiteral("%1_%2KM_%3M_%4.jpg").arg(base).arg(fault.FaultKM).arg(fault.FaultM).arg(fault.FaultID);
    }

    CTabDialog_FaultInfo* tab = nullptr;
    QTableView* view = nullptr;
    CFaultListModel* model = nullptr;
};

TEST_F(FaultReviewInProgram, HotKeysReviewTheSelectedDefectInTheFileAndThePicture)
{
    OpenSimulatedTask();
    const int rows = model->rowCount();
    ASSERT_GE(rows, 4);
    // The last row, so three rows above it exist for the fourth function below.
    const int target = rows - 1;
    // A digit another row's image number starts with: were the key also the
    // list's type-ahead search, the selection would leave the target for it.
    const QChar targetDigit = QString::number(model->FaultAt(target).FaultImage).at(0);
    QChar otherDigit;
    // Takes the first image digit, from the top, that differs from the target's.
    for (int row = 0; row < target && otherDigit.isNull(); ++row)
        if (const QChar digit = QString::number(model->FaultAt(row).FaultImage).at(0); digit != targetDigit)
            otherDigit = digit;
    ASSERT_FALSE(otherDigit.isNull());
    // Slot 0 on the bare digit, 1 on W, 2 on Shift+Q, 3 on Ctrl+V; below they set states 1, 0 and
    // 2 and run the fourth function.
    ASSERT_TRUE(CHotKeyFile(global->GetHotKeyFile())
                    .Save({{0, "无", QString(otherDigit)}, {1, "无", "W"}, {2, "Shift", "Q"}, {3, "Ctrl", "V"}}));
    frame->ReloadHotKeys();
    const auto digitKey = Qt::Key(Qt::Key_0 + otherDigit.digitValue());

    ClickRow(target);
    // Each hotkey changes the file and the picture together, read as (file, picture).
    Press(digitKey);
    EXPECT_EQ(States({target}), (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(SelectedRows(), std::vector<int>{target}) << "the hotkey leaves the selection where it was";
    Press(Qt::Key_Q, Qt::ShiftModifier);
    EXPECT_EQ(States({target}), (std::vector<std::pair<int, int>>{{2, 2}}));
    Press(Qt::Key_W);
    EXPECT_EQ(States({target}), (std::vector<std::pair<int, int>>{{0, 0}}));

    // The fourth function: the target valid, the pending rows right above it
    // invalid, up to the first row that is not pending.
    ClickRow(target - 3);
    // Row target-3 made valid, so the walk up from the target stops there.
    Press(digitKey);
    ClickRow(target - 2);
    ClickRow(target - 1, Qt::ShiftModifier);
    // Rows target-2 and target-1, selected by click and shift-click, made pending.
    Press(Qt::Key_Q, Qt::ShiftModifier);
    ClickRow(target);
    Press(Qt::Key_V, Qt::ControlModifier);
    // The target becomes 1, both pending rows 0, and target-3 stays 1.
    EXPECT_EQ(States({target - 3, target - 2, target - 1, target}),
              (std::vector<std::pair<int, int>>{{1, 1}, {0, 0}, {0, 0}, {1, 1}}));
    EXPECT_EQ(model->index(target - 1, CFaultListModel::StateColumn).data().toString(), QStringLiteral("无效"));
    EXPECT_TRUE(prompts.Prompts().isEmpty());
}

// Keys typed into a dialog's edit or the image number are text: a space must
// not page the picture, Delete not delete the selected defect, "-" not zoom
// and a hotkey letter not review it.
TEST_F(FaultReviewInProgram, KeysTypedIntoAnEditStayInTheEdit)
{
    OpenSimulatedTask();
    ASSERT_TRUE(CHotKeyFile(global->GetHotKeyFile())
                    .Save({{0, "无", "V"}, {1, "无", "W"}, {2, "Shift", "Q"}, {3, "Ctrl", "V"}}));
    frame->ReloadHotKeys();
    ClickRow(0);
    const std::vector<std::pair<int, int>> states = States({0});
    const double zoom = frame->ImageControl()->GetZoom();
    const int image = global->GetCurrentImageNo();
    // W is a hotkey letter, and '-' and space are keys the picture answers, as the comment above
    // the test lists.
    const QString typed = QStringLiteral("Wang W-");

    CModalDialogRecorder dialogs;
    QString inDialog;
    // Types into the report dialog's edit, then Home, Delete (removes the W), End and Space
    // (appends a space): Wang W- becomes "ang W- " only if every key edited the text.
    dialogs.QueueAnswer([&](QDialog& options) {
        auto* inspector = options.findChild<QLineEdit*>(QStringLiteral("edit1135"));
        EXPECT_NE(inspector, nullptr);
        if (inspector) {
            inspector->setFocus();
            QTest::keyClicks(inspector, typed);
            for (Qt::Key key : {Qt::Key_Home, Qt::Key_Delete, Qt::Key_End, Qt::Key_Space})
                QTest::keyClick(inspector, key);
            inDialog = inspector->text();
        }
        return int(QDialog::Rejected);
    });
    frame->ExecuteCommand(RibbonIds::ID_RIBBON_1_REPORT);
    Pump();
    EXPECT_EQ(inDialog, QStringLiteral("ang W- "));

    QLineEdit* imageNumber = frame->Ribbon()->FindEdit(RibbonIds::ID_EDIT_IMAGE_IDX);
    ASSERT_NE(imageNumber, nullptr);
    imageNumber->setFocus();
    // The same kinds of key into the image number edit; nothing outside it may change.
    QTest::keyClicks(imageNumber, QStringLiteral(" -W"));
    QTest::keyClick(imageNumber, Qt::Key_Delete);
    Pump();

    // Each effect a leaked key could have is checked: no delete question, and states, zoom and
    // image number as before.
    EXPECT_TRUE(prompts.Prompts().isEmpty()) << "no question to delete the selected defect";
    EXPECT_EQ(States({0}), states);
    EXPECT_EQ(frame->ImageControl()->GetZoom(), zoom);
    EXPECT_EQ(global->GetCurrentImageNo(), image);
}

// The picture's menu offers Delete for its selected box: the key asks, as
// the menu does, and a Yes takes the defect from the file, the list and the
// picture; a No leaves it everywhere.
TEST_F(FaultReviewInProgram, DeleteOnTheSelectedBoxInThePictureDeletesItAfterAsking)
{
    OpenSimulatedTask();
    ASSERT_GE(model->rowCount(), 2);
    const _FAULT_ doomed = model->FaultAt(1);
    const int rows = model->rowCount();
    ILumetraDrawControlCore* control = frame->ImageControl();
    // The frame is made active so the control's focus is real and the key below reaches the
    // focused widget.
    QApplication::setActiveWindow(frame);
    ASSERT_EQ(control->GoToFault(doomed.TrackID, doomed.FaultID), 1);
    control->SetFocusToControl();
    Pump();
    ASSERT_EQ(control->HasFocus(), 1);
    ASSERT_EQ(control->GetSelectedFaultId(), doomed.FaultID);

    prompts.QueueAnswer(7);
    // The key goes to whichever widget has focus, the picture control here; 7 answers the question
    // with No.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    Pump();
    ASSERT_EQ(prompts.Prompts().size(), 1) << "Delete asks before it deletes";
    EXPECT_EQ(StoredFaults().count(doomed.FaultID), 1u);
    EXPECT_EQ(model->rowCount(), rows);
    EXPECT_EQ(PictureState(doomed.FaultID), doomed.FaultState);

    // 6 answers Yes: the defect leaves the file, the model and the picture.
    prompts.QueueAnswer(6);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    Pump();
    EXPECT_EQ(StoredFaults().count(doomed.FaultID), 0u);
    EXPECT_EQ(model->RowOfFault(doomed.FaultID), -1);
    EXPECT_EQ(model->rowCount(), rows - 1);
    EXPECT_EQ(PictureState(doomed.FaultID), -1) << "gone from the picture too";
    // No prompt may report a failure.
    for (const PromptRequest& prompt : prompts.Prompts())
        EXPECT_FALSE(prompt.text.contains(QStringLiteral("失败"))) << prompt.text.toStdString();
}

TEST_F(FaultReviewInProgram, PictureExportsWriteDecodableJpegFilesOfTheSelectedDefects)
{
    OpenSimulatedTask();
    ASSERT_GE(model->rowCount(), 2);
    // The simulated run's image size, which a whole-picture export must match.
    const SimulatorOptions& simulated = runs.back()->options();
    QTemporaryDir out;
    CCommonDialogRecorder dialogs;
    ClickRow(0);
    ClickRow(1, Qt::ShiftModifier);
    const _FAULT_ first = model->FaultAt(0);
    const _FAULT_ second = model->FaultAt(1);

    dialogs.QueuePath(out.filePath(QStringLiteral("whole")));
    // Ctrl+P exports the whole pictures of both selected rows; the save dialog opens on 图像导出, and
    // the chosen path is the base of each file name.
    Press(Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(dialogs.Requests().size(), 1);
    EXPECT_EQ(dialogs.Requests()[0].path, QStringLiteral("图像导出"));
    for (const _FAULT_& fault : {first, second}) {
        const GreyRaster picture = DecodedJpegFile(out.filePath(ExportName(QStringLiteral("whole"), fault)));
        EXPECT_EQ(picture.width(), simulated.width);
        EXPECT_EQ(picture.height(), simulated.height);
    }

    dialogs.QueuePath(out.filePath(QStringLiteral("region.jpg")));
    // Ctrl+Z exports each defect's box region, the dialog starting in the folder chosen last; a
    // side under 50 is raised to 50, so a 30 by 80 box gives 50 by 80.
    Press(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(dialogs.Requests().size(), 2);
    EXPECT_EQ(dialogs.Requests()[1].path, out.filePath(QStringLiteral("缺陷导出"))) << "in the folder chosen last";
    for (const _FAULT_& fault : {first, second}) {
        const GreyRaster region = DecodedJpegFile(out.filePath(ExportName(QStringLiteral("region"), fault)));
        EXPECT_EQ(region.width(), std::max(fault.FaultCx, 50));
        EXPECT_EQ(region.height(), std::max(fault.FaultCy, 50));
    }
    // One success notice per export.
    EXPECT_EQ(prompts.Prompts().size(), 2);
    EXPECT_EQ(prompts.Prompts().last().text, QStringLiteral("导出图像成功!"));
    // The pictures raise small boxes; the rows and the file keep them as marked.
    EXPECT_EQ(model->FaultAt(0).FaultCx, first.FaultCx);
    EXPECT_EQ(StoredFaults().at(first.FaultID).FaultCx, first.FaultCx);

    // The picture's own save request: one file, no progress and no message.
    const int filesBefore = int(QDir(out.path()).entryList(QDir::Files).size());
    dialogs.QueuePath(out.filePath(QStringLiteral("one.jpg")));
    // Opens its dialog on fault in the same folder and writes one whole picture of the second
    // defect.
    frame->Notifications()->OnSaveFaultImage(second.FaultID, 0);
    Pump();
    EXPECT_EQ(dialogs.Requests().last().path, out.filePath(QStringLiteral("fault")));
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files).size(), filesBefore + 1);
    EXPECT_EQ(DecodedJpegFile(out.filePath(ExportName(QStringLiteral("one"), second))).width(), simulated.width);
    EXPECT_EQ(prompts.Prompts().size(), 2);
}

TEST_F(FaultReviewInProgram, ANewTypeIsOfferedAndTheStatisticsDialogAgreesWithTheLine)
{
    OpenSimulatedTask();
    ASSERT_GE(model->rowCount(), 1);
    CModalDialogRecorder dialogs;
    // The type manager dialog gets an answer that adds type 1234, 新设备.
    dialogs.QueueAnswer(AddingType(1234, QStringLiteral("新设备"), true));
    QTest::mouseClick(tab->FilterBar()->TypeManageButton(), Qt::LeftButton);
    Pump();
    ASSERT_EQ(dialogs.Dialogs(), QStringList{QStringLiteral("CFaultyInfo_Manager")});

    const int newType = CFaultContextMenu::FirstTypeCommand + 1234;
    CPopupMenuRecorder menus;
    // Menu command ids are FirstTypeCommand plus the type id.
    menus.QueueChoice(newType);
    ClickRow(0);
    RightClickRow(0);
    ASSERT_EQ(menus.Menus().size(), 1);
    // The recorder dismisses a menu without the item: stored means offered.
    EXPECT_EQ(StoredFaults().at(model->FaultAt(0).FaultID).FaultStandardID, 1234);
    EXPECT_EQ(model->index(0, CFaultListModel::TypeColumn).data().toString(), QStringLiteral("新设备"));

    // Reads the counts off the line so the dialog is checked against it rather than against fixed
    // numbers.
    const QRegularExpressionMatch line =
        QRegularExpression(QStringLiteral("缺陷统计:(\\d+) 故障:(\\d+) 设备:(\\d+)")).match(tab->StatisticsLabel()->text());
    ASSERT_TRUE(line.hasMatch()) << tab->StatisticsLabel()->text().toStdString();
    EXPECT_EQ(line.captured(1).toInt(), model->rowCount());
    EXPECT_GE(line.captured(3).toInt(), 1);
    QStringList groups;
    QStringList devices;
    dialogs.QueueAnswer([&](QDialog& dialog) {
        auto* grid = dialog.findChild<CPropertyGrid*>(QStringLiteral("grid1094"));
        // Collects each group's name and, for the last group only, name=value of its properties.
        for (CGridProperty* group : grid->Groups()) {
            groups << group->Name();
            for (CGridProperty* property : grid->Properties(group))
                if (group == grid->Groups().last())
                    devices << property->Name() + QLatin1Char('=') + property->Value();
        }
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(tab->DetailButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs.Dialogs().last(), QStringLiteral("CFaultStatic_Dlg"));
    // Two groups whose bracketed totals equal the line's 故障 and 设备 counts, and the device group
    // lists the new type once.
    EXPECT_EQ(groups, (QStringList{QStringLiteral("故障统计[%1]").arg(line.captured(2)),
                                   QStringLiteral("设备统计[%1]").arg(line.captured(3))}));
    EXPECT_TRUE(devices.contains(QStringLiteral("新设备=1"))) << devices.join(' ').toStdString();
}
}
