#pragma once
// The enlarged image window: a caption-less window over the whole screen
// that borrows the image control while the picture is shown full screen.
// Esc hands the control back to the main window (message 1036).

#include <QDialog>

class CMaxImage_Dlg : public QDialog
{
    Q_OBJECT
public:
    explicit CMaxImage_Dlg(QWidget* frame);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* frame_;
};
