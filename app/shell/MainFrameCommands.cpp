/*
 * Builds the ribbon's command table in two groups. One group runs at any time: the settings
 * dialogs, exit and the look switches. The other is enabled only while a task is open. Each
 * Command is an action, an enabling rule and a ticking rule, with an empty rule passed where none
 * is set. The dialogs run through ExecModalDialog, then reload or refresh what they may have
 * changed.
 */
#include "MainFrameCommands.h"

#include "CAboutDlg.h"
#include "CChannelSwitches.h"
#include "CDialog_ImageDistanceSetting.h"
#include "CFrameCommandTable.h"
#include "CFullScreenSwitch.h"
#include "CFaultyInfo_Manager.h"
#include "CGlobalChannelSetting_Dlg.h"
#include "CGlobalObject.h"
#include "CHotKey_SettingDlg.h"
#include "CImageAdjust_Dlg.h"
#include "CImageOption_Dlg.h"
#include "CImageSearch_Dlg.h"
#include "CImageViewCommands.h"
#include "CLineSegment_Dlg.h"
#include "CMainFrame.h"
#include "CReportCommands.h"
#include "CScreenCapture.h"
#include "CTaskManageWnd.h"
#include "ModalDialogSeam.h"
#include "MainRibbonLayout.h"
#include "VisualStyle.h"

#include <utility>

using namespace RibbonIds;

namespace {

using Command = CFrameCommandTable::Command;

void RunDrawingOptions(CMainFrame& frame)
{
    CImageOption_Dlg dialog(frame.Global(), &frame);
    // The rendering mode and the initial zoom wait for the next start and
    // the next opened task.
    if (ExecModalDialog(dialog) == QDialog::Accepted)
        frame.ApplyDrawingOptions(false);
}

void RunImageDistance(CMainFrame& frame)
{
    CDialog_ImageDistanceSetting dialog(frame.Global(), &frame);
    // The task pane is refreshed only on acceptance, and only when the pane exists.
    if (ExecModalDialog(dialog) == QDialog::Accepted && frame.TaskPane())
        frame.TaskPane()->RefreshTaskInfo();
}

void RunDefectTypeManager(CMainFrame& frame)
{
    CFaultyInfo_Manager manager(frame.Global().GetDBInterface(), &frame);
    ExecModalDialog(manager);
    // Standards and fault types are reloaded after every close of the manager, whatever button
    // closed it.
    frame.ReloadFaultyStandards();
    if (frame.TaskPane())
        frame.TaskPane()->ReloadFaultTypes();
}

void RunHotKeySettings(CMainFrame& frame)
{
    CHotKey_SettingDlg settings(frame.Global(), &frame);
    // Hotkeys are reloaded only when the settings are accepted.
    if (ExecModalDialog(settings) == QDialog::Accepted)
        frame.ReloadHotKeys();
}

void RunLineEditor(CMainFrame& frame)
{
    CLineSegment_Dlg editor(frame.Global().GetDBInterface(), &frame);
    ExecModalDialog(editor);
}

void RunChannelSettings(CMainFrame& frame)
{
    CGlobalChannelSetting_Dlg settings(frame.Global().GetDBInterface(), &frame);
    // Its changes are stored at once, OK or not.
    ExecModalDialog(settings);
    frame.ReloadTrackDefines();
}

void RunAbout(CMainFrame& frame)
{
    CAboutDlg about(&frame);
    ExecModalDialog(about);
}

void addAlwaysCommands(CFrameCommandTable& table, CMainFrame& frame)
{
    // The settings, editors and the about box: modal dialogs, always enabled.
    const std::pair<int, void (*)(CMainFrame&)> dialogs[] = {
        {IDC_RIBBON_FAULTY, RunDefectTypeManager}, {IDC_RIBBON_SETTING_KEY, RunHotKeySettings},
        {ID_RIBBON_1_SETTING, RunDrawingOptions},  {ID_IMAGE_DISTANCE, RunImageDistance},
        {IDC_RIBBON_LINE, RunLineEditor},          {ID_BUTTON_CHANNEL, RunChannelSettings},
        {IDC_RIBBON_ABOUT, RunAbout},              {ID_APP_ABOUT, RunAbout},
    };
    for (const auto& [id, run] : dialogs)
        table.Add(id, Command{[&frame, run = run] { run(frame); }, {}, {}});
    table.Add(ID_APP_EXIT, Command{[&frame] { frame.close(); }, {}, {}});
    // Every int from VisualStyle::Blue to VisualStyle::Classic gets a command with that int as its
    // id, ticked while it is the current look.
    for (int look = VisualStyle::Blue; look <= VisualStyle::Classic; ++look)
        table.Add(look, Command{[&frame, look] { frame.SwitchLook(look); }, {},
                                [&frame, look] { return frame.CurrentLook() == look; }});
}

void addTaskCommands(CFrameCommandTable& table, CMainFrame& frame)
{
    CGlobalObject& global = frame.Global();
    CImageViewCommands& view = frame.ViewCommands();
    const auto taskOpen = [&global] { return global.IsTaskOpen() != 0; };
    // task copies taskOpen into each command's rule, so the rules outlive this function; global
    // and view stay referenced and must outlive the table.
    const auto task = [&taskOpen](std::function<void()> run, CFrameCommandTable::Rule ticked = {}) {
        return Command{std::move(run), taskOpen, std::move(ticked)};
    };

    table.Add(ID_RIBBON_1_CAPTURE_SCREEN, task([&frame] { CScreenCapture(frame).Capture(); }));
    table.Add(ID_RIBBON_1_FULLSCREEN, task([&frame] { frame.FullScreen().Toggle(); }));
    // Mark needs both an open task and CanMark, and is ticked while marking.
    table.Add(ID_RIBBON_1_MARK, Command{[&view] { view.ToggleMarkMode(); },
                                        [taskOpen, &view] { return taskOpen() && view.CanMark(); },
                                        [&view] { return view.IsMarking(); }});
    table.Add(ID_RIBBON_1_RULER, task([&view] { view.ToggleMeasureMode(); }, [&view] { return view.IsMeasuring(); }));
    // Previous and next defect are the same step, with 0 and 1.
    table.Add(ID_BUTTON_PRE_FAULT, task([&view] { view.StepToFault(0); }));
    table.Add(ID_BUTTON_NEX_FAULT, task([&view] { view.StepToFault(1); }));
    // The image number edit and the jump button both go to the typed image.
    for (int id : {ID_EDIT_IMAGE_IDX, ID_BUTTON5})
        table.Add(id, task([&view] { view.GoToTypedImage(); }));
    table.Add(ID_RB_SLIDER_SCALE, task([&view] { view.ZoomFromSlider(); }));
    // The window pointer is taken when the table is built. A null window leaves the command
    // disabled and unticked; otherwise it is ticked while the window is visible.
    const auto toolWindow = [&taskOpen](QWidget* window) {
        return Command{[window] { CImageViewCommands::ToggleToolWindow(window); },
                       [taskOpen, window] { return taskOpen() && window; },
                       [window] { return window && window->isVisible(); }};
    };
    table.Add(ID_RIBBON_1_FIND_PICTURE, toolWindow(frame.SearchWindow()));
    table.Add(ID_RIBBON_1_IMAGE, toolWindow(frame.ImageAdjustWindow()));
    CReportCommands& reports = frame.Reports();
    table.Add(ID_RIBBON_1_PRINT, task([&reports] { reports.RunImageReport(); }));
    table.Add(ID_RIBBON_1_REPORT, task([&reports] { reports.RunReviewReport(); }));
    CChannelSwitches& channels = frame.ChannelSwitches();
    // Each channel command toggles its own id and is ticked while that channel is shown.
    for (int id : CMainFrame::ChannelCommandIds)
        table.Add(id, task([&channels, id] { channels.Toggle(id); }, [&channels, id] { return channels.IsShown(id); }));
}

} // namespace

void AddMainFrameCommands(CFrameCommandTable& table, CMainFrame& frame)
{
    addAlwaysCommands(table, frame);
    addTaskCommands(table, frame);
}
