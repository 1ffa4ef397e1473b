#include "MainFrameCommands.h"

#include "CAboutDlg.h"
#include "CChannelSwitches.h"
#include "CFrameCommandTable.h"
#include "CFullScreenSwitch.h"
#include "CGlobalChannelSetting_Dlg.h"
#include "CGlobalObject.h"
#include "CImageAdjust_Dlg.h"
#include "CImageSearch_Dlg.h"
#include "CImageViewCommands.h"
#include "CLineSegment_Dlg.h"
#include "CMainFrame.h"
#include "CScreenCapture.h"
#include "ModalDialogSeam.h"
#include "MainRibbonLayout.h"
#include "VisualStyle.h"

using namespace RibbonIds;

namespace {

using Command = CFrameCommandTable::Command;

void addAlwaysCommands(CFrameCommandTable& table, CMainFrame& frame)
{
    // The editors and settings dialogs behind these commands come with their
    // own work; the commands are in place and enabled already.
    for (int id : {IDC_RIBBON_FAULTY, IDC_RIBBON_SETTING_KEY, ID_IMAGE_DISTANCE, ID_RIBBON_1_SETTING})
        table.Add(id, Command{[] {}, {}, {}});
    table.Add(IDC_RIBBON_LINE, Command{[&frame] {
                                           CLineSegment_Dlg editor(frame.Global().GetDBInterface(), &frame);
                                           ExecModalDialog(editor);
                                       },
                                       {}, {}});
    table.Add(ID_BUTTON_CHANNEL, Command{[&frame] {
                                             CGlobalChannelSetting_Dlg settings(frame.Global().GetDBInterface(), &frame);
                                             ExecModalDialog(settings);
                                         },
                                         {}, {}});
    for (int id : {IDC_RIBBON_ABOUT, ID_APP_ABOUT})
        table.Add(id, Command{[&frame] {
                                  CAboutDlg about(&frame);
                                  ExecModalDialog(about);
                              },
                              {}, {}});
    table.Add(ID_APP_EXIT, Command{[&frame] { frame.close(); }, {}, {}});
    for (int look = VisualStyle::Blue; look <= VisualStyle::Classic; ++look)
        table.Add(look, Command{[&frame, look] { frame.SwitchLook(look); }, {},
                                [&frame, look] { return frame.CurrentLook() == look; }});
}

void addTaskCommands(CFrameCommandTable& table, CMainFrame& frame)
{
    CGlobalObject& global = frame.Global();
    CImageViewCommands& view = frame.ViewCommands();
    const auto taskOpen = [&global] { return global.IsTaskOpen() != 0; };
    const auto task = [&taskOpen](std::function<void()> run, CFrameCommandTable::Rule ticked = {}) {
        return Command{std::move(run), taskOpen, std::move(ticked)};
    };

    table.Add(ID_RIBBON_1_CAPTURE_SCREEN, task([&frame] { CScreenCapture(frame).Capture(); }));
    table.Add(ID_RIBBON_1_FULLSCREEN, task([&frame] { frame.FullScreen().Toggle(); }));
    table.Add(ID_RIBBON_1_MARK, Command{[&view] { view.ToggleMarkMode(); },
                                        [taskOpen, &view] { return taskOpen() && view.CanMark(); },
                                        [&view] { return view.IsMarking(); }});
    table.Add(ID_RIBBON_1_RULER, task([&view] { view.ToggleMeasureMode(); }, [&view] { return view.IsMeasuring(); }));
    table.Add(ID_BUTTON_PRE_FAULT, task([&view] { view.StepToFault(0); }));
    table.Add(ID_BUTTON_NEX_FAULT, task([&view] { view.StepToFault(1); }));
    for (int id : {ID_EDIT_IMAGE_IDX, ID_BUTTON5})
        table.Add(id, task([&view] { view.GoToTypedImage(); }));
    table.Add(ID_RB_SLIDER_SCALE, task([&view] { view.ZoomFromSlider(); }));
    const auto toolWindow = [&taskOpen](QWidget* window) {
        return Command{[window] { CImageViewCommands::ToggleToolWindow(window); },
                       [taskOpen, window] { return taskOpen() && window; },
                       [window] { return window && window->isVisible(); }};
    };
    table.Add(ID_RIBBON_1_FIND_PICTURE, toolWindow(frame.SearchWindow()));
    table.Add(ID_RIBBON_1_IMAGE, toolWindow(frame.ImageAdjustWindow()));
    // The reports come with their own work.
    for (int id : {ID_RIBBON_1_PRINT, ID_RIBBON_1_REPORT})
        table.Add(id, task([] {}));
    CChannelSwitches& channels = frame.ChannelSwitches();
    for (int id : CMainFrame::ChannelCommandIds)
        table.Add(id, task([&channels, id] { channels.Toggle(id); }, [&channels, id] { return channels.IsShown(id); }));
}

} // namespace

void AddMainFrameCommands(CFrameCommandTable& table, CMainFrame& frame)
{
    addAlwaysCommands(table, frame);
    addTaskCommands(table, frame);
}
