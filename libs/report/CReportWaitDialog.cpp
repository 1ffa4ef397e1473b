#include "CReportWaitDialog.h"

#include <QApplication>
#include <QScreen>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace MLQ
{
CReportWaitDialog::CReportWaitDialog(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      text_(new QLabel(this)),
      progress_(new QProgressBar(this))
{
    setObjectName(QStringLiteral("ReportWaitDialog"));
    setWindowTitle(QStringLiteral("正在生成报表"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    progress_->setRange(0, 100);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(progress_);
    setMinimumWidth(360);
}

void CReportWaitDialog::showStep(int percent, const QString& text)
{
    text_->setText(text);
    progress_->setValue(std::clamp(percent, 0, 100));
    if (!isVisible()) {
        centreOnActiveWindow();
        show();
    }
    // The caller keeps the thread busy between steps: paint now, and let the
    // window system see the window, but take no user input meanwhile.
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void CReportWaitDialog::centreOnActiveWindow()
{
    // It has no parent (the library knows no window of the program), so it
    // goes where the operator looks: over the window that asked for it.
    adjustSize();
    const QWidget* over = QApplication::activeWindow();
    const QRect area = over ? over->frameGeometry()
                            : (screen() ? screen()->availableGeometry() : QRect());
    if (area.isValid())
        move(area.center() - rect().center());
}

QString CReportWaitDialog::text() const { return text_->text(); }

int CReportWaitDialog::percent() const { return progress_->value(); }
}
