#pragma once
// The picture area captured to a bitmap file (command 32813, F4): the user
// names the file, the window is repainted so no trace of the file dialog
// remains, and the view's area of the window is written.

class CMainFrame;

class CScreenCapture
{
public:
    explicit CScreenCapture(CMainFrame& frame) : frame_(frame) {}

    // False when cancelled or the file could not be written (no message).
    bool Capture();

private:
    CMainFrame& frame_;
};
