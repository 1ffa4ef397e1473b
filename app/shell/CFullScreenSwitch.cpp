/*
 * Moves the one image control between the enlarged image window and the main view, using that
 * window's visibility as the full-screen state. Both directions end by laying the control out
 * again.
 */
#include "CFullScreenSwitch.h"

#include "CLumetraView.h"
#include "CMainFrame.h"
#include "CMaxImage_Dlg.h"
#include "ILumetraDrawControlCore.h"

void CFullScreenSwitch::Toggle()
{
    ILumetraDrawControlCore* control = frame_.ImageControl();
    CMaxImage_Dlg* window = frame_.EnlargedImageWindow();
    if (!control || !window)
        return;
    // A visible window means full screen is on, so this branch turns it off.
    if (window->isVisible()) {
        window->hide();
        ReturnControlToView();
    } else {
        control->SetParentWnd(window);
        window->showMaximized();
        control->MoveToRect(window->rect(), 1);
        // The keys go to the picture, and Enter or Esc reach the window.
        window->activateWindow();
        control->SetFocusToControl();
    }
    control->Layout();
}

void CFullScreenSwitch::ReturnControlToView()
{
    ILumetraDrawControlCore* control = frame_.ImageControl();
    if (!control)
        return;
    control->SetParentWnd(frame_.View());
    control->MoveToRect(frame_.View()->rect(), 1);
    control->Layout();
    frame_.update();
}
