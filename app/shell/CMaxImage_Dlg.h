#pragma once
// The enlarged image window: a caption-less window over the whole screen
// that borrows the image control while the picture is shown full screen.
// Enter or Esc, wherever the focus is inside it, hides it and hands the
// control back to the main window (message 1036); so does closing it by the
// window manager, which would otherwise leave the control in a hidden window.

#include <QDialog>

class CMaxImage_Dlg : public QDialog
{
    Q_OBJECT
public:
    explicit CMaxImage_Dlg(QWidget* frame);

public slots:
    // Esc and closing end here.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void returnControl();

    QWidget* frame_;
};
