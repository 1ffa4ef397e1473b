#pragma once
// Full screen: the image control moves into the enlarged image window and
// back into the view. Full screen is on while that window is visible.

class CMainFrame;

class CFullScreenSwitch
{
public:
    explicit CFullScreenSwitch(CMainFrame& frame) : frame_(frame) {}

    void Toggle();
    // Message 1036: the control back in the view, laid out to fill it.
    void ReturnControlToView();

private:
    CMainFrame& frame_;
};
