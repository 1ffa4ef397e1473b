#pragma once
// The program's one top-level window. It owns the ribbon, the status bar, the
// task pane, the three tool windows and the view that hosts the image
// control, and hands every concern to a class of its own: the command table
// (MainFrameCommands), the fixed keys (CFixedKeys), the posted messages
// (CFrameMessages), opening and closing tasks (CTaskOpener), adding them (CTaskImporter), the reports
// (CReportCommands), the control's
// notifications (CControlNotifyHandler) and the view operations the
// commands and keys share (CImageViewCommands). User-interface thread only.

#include "CFrameCommandTable.h"

#include <QMainWindow>
#include <memory>

class CChannelSwitches;
class IImageNotifyInterface;
class CControlNotifyHandler;
class CFixedKeys;
class CFrameMessages;
class CFrameStatusBar;
class CFullScreenSwitch;
class CGlobalObject;
class CImageAdjust_Dlg;
class CImageSearch_Dlg;
class CImageViewCommands;
class CLumetraView;
class CMaxImage_Dlg;
class CReportCommands;
class CRibbonBar;
class CTaskManageWnd;
class CTaskImporter;
class CTaskOpener;
class ILumetraDrawControlCore;
class QKeyEvent;

class CMainFrame : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr unsigned ControlId = 106;
    // Ribbon check boxes of the six channel slots, in slot order.
    static constexpr int ChannelCommandIds[] = {32790, 32793, 32794, 32795, 32792, 32796};
    static constexpr int DefaultLook = 215;

    explicit CMainFrame(CGlobalObject& global, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Creates the image control in the view and brings it into its initial
    // state; called once the window has been shown.
    void CreateImageControl();
    // Hands the stored drawing options to the control and the defect list.
    void ApplyDrawingOptions(bool startUp);
    // Reads the hotkey file again; the control gets the keys in its own
    // numbering.
    void ReloadHotKeys();
    // Reads the defect types from the store again and hands them to the
    // control (after the defect type manager).
    void ReloadFaultyStandards();
    // Reads the channel definitions from the store again (after the channel
    // editor): the open task's channels take their new definitions and the
    // control their stored scales.
    void ReloadTrackDefines();
    // Applies the visual style to every window and writes it back to the
    // options.
    void SwitchLook(int lookId);
    // The fixed keys of an open task; true when the key was consumed.
    bool HandleFixedKey(QKeyEvent* event);
    // Runs a command as a ribbon element does: nothing when it is disabled.
    bool ExecuteCommand(int commandId);
    // Brings the ribbon's enabled and ticked states in line, once the
    // current event is done.
    void RequestCommandUpdate();

    CGlobalObject& Global() const { return global_; }
    ILumetraDrawControlCore* ImageControl() const { return control_; }
    CLumetraView* View() const { return view_; }
    CRibbonBar* Ribbon() const { return ribbon_; }
    CFrameStatusBar* FrameStatusBar() const { return statusBar_; }
    CTaskManageWnd* TaskPane() const { return pane_; }
    CImageAdjust_Dlg* ImageAdjustWindow() const { return adjustWindow_; }
    CImageSearch_Dlg* SearchWindow() const { return searchWindow_; }
    CMaxImage_Dlg* EnlargedImageWindow() const { return enlargedWindow_; }
    CTaskOpener& TaskOpener() const { return *taskOpener_; }
    CTaskImporter& TaskImporter() const { return *taskImporter_; }
    CImageViewCommands& ViewCommands() const { return *viewCommands_; }
    CChannelSwitches& ChannelSwitches() const { return *channelSwitches_; }
    CFullScreenSwitch& FullScreen() const { return *fullScreen_; }
    CReportCommands& Reports() const { return *reports_; }
    const CFrameCommandTable& Commands() const { return commands_; }
    IImageNotifyInterface* Notifications() const;
    int CurrentLook() const { return look_; }
    QString DatabaseStatusText() const;
    QString TaskStatusText() const;

protected:
    void customEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createRibbon();
    void createTaskPane();
    void createToolWindows();
    void createCollaborators();
    void configureControl();
    void updateCommandStates();

    CGlobalObject& global_;
    CLumetraView* view_ = nullptr;
    CRibbonBar* ribbon_ = nullptr;
    CFrameStatusBar* statusBar_ = nullptr;
    CTaskManageWnd* pane_ = nullptr;
    CImageAdjust_Dlg* adjustWindow_ = nullptr;
    CImageSearch_Dlg* searchWindow_ = nullptr;
    CMaxImage_Dlg* enlargedWindow_ = nullptr;
    ILumetraDrawControlCore* control_ = nullptr;
    std::unique_ptr<CControlNotifyHandler> notifications_;
    std::unique_ptr<CImageViewCommands> viewCommands_;
    std::unique_ptr<CChannelSwitches> channelSwitches_;
    std::unique_ptr<CFullScreenSwitch> fullScreen_;
    std::unique_ptr<CTaskOpener> taskOpener_;
    std::unique_ptr<CTaskImporter> taskImporter_;
    std::unique_ptr<CFixedKeys> fixedKeys_;
    std::unique_ptr<CFrameMessages> messages_;
    std::unique_ptr<CReportCommands> reports_;
    CFrameCommandTable commands_;
    bool commandUpdatePending_ = false;
    int look_ = DefaultLook;
};
