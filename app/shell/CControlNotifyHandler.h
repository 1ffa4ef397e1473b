#pragma once
// The main window's answers to the image control's notifications: the
// ribbon follows the current image and the zoom, a defect marked in the
// picture is written to the task's defect file and listed, and changes,
// deletions, selections and picture exports go to the defect list.
// Called by the control on the user-interface thread.

#include "IImageNotifyInterface.h"

class CMainFrame;

class CControlNotifyHandler : public IImageNotifyInterface
{
public:
    explicit CControlNotifyHandler(CMainFrame& frame) : frame_(frame) {}

    void OnCurrentImageChanged(unsigned image, int offsetRows) override;
    void OnZoomChanged(double zoom) override;
    int OnFaultAdded(_FAULT_* fault) override;
    void OnFaultModified(_FAULT_ fault) override;
    void OnFaultDeleted(int faultId) override;
    void OnFaultSelected(int trackId, int faultId) override;
    void OnSaveFaultImage(int faultId, int mode) override;

private:
    CMainFrame& frame_;
};
