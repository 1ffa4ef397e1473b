#pragma once
// The small window that shows how far the filling of a report has come: the
// step's text and a progress bar. Not modal: the caller keeps working on the
// same thread and the window repaints itself at every step.
// User-interface thread; each step costs one repaint.

#include <QWidget>

class QLabel;
class QProgressBar;

namespace MLQ
{
class CReportWaitDialog : public QWidget
{
public:
    explicit CReportWaitDialog(QWidget* parent = nullptr);

    void showStep(int percent, const QString& text);
    QString text() const;
    int percent() const;

private:
    void centreOnActiveWindow();

    QLabel* text_;
    QProgressBar* progress_;
};
}
