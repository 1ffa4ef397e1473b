/*
 * Extends the print preview with an action that saves the same report as a PDF. The constructor
 * places the action and a status label on the preview's tool bar. saveAsPdf asks choosePath_ for a
 * path, passes it to savePdf_ and shows the outcome in the label. A path that saved successfully
 * becomes the next proposal.
 */
#include "CReportPreviewDialog.h"

#include <QAction>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QToolBar>

namespace MLQ
{
CReportPreviewDialog::CReportPreviewDialog(QPrinter* printer, const QString& proposedPdfPath, SavePdf savePdf,
                                           ChoosePath choosePath, QWidget* parent)
    : QPrintPreviewDialog(printer, parent),
      proposedPdfPath_(proposedPdfPath),
      savePdf_(std::move(savePdf)),
      choosePath_(std::move(choosePath))
{
    setWindowTitle(QStringLiteral("打印预览"));
    // A page read on screen wants most of it; the platform's default size
    // shows an A4 page too small to read.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        resize(screen->availableSize() * 0.8);
    savePdfAction_ = new QAction(QStringLiteral("保存为PDF"), this);
    savePdfAction_->setObjectName(QStringLiteral("SavePdfAction"));
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("SavePdfStatus"));
    // findChild takes the first QToolBar under the dialog; without one, the action is added to the
    // dialog alone and the label stands in no tool bar.
    if (auto* toolBar = findChild<QToolBar*>()) {
        toolBar->addSeparator();
        toolBar->addAction(savePdfAction_);
        toolBar->addWidget(status_);
    } else {
        addAction(savePdfAction_);
    }
    connect(savePdfAction_, &QAction::triggered, this, [this] { saveAsPdf(); });
}

QString CReportPreviewDialog::status() const { return status_->text(); }

void CReportPreviewDialog::saveAsPdf()
{
    const QString path = choosePath_(this, proposedPdfPath_);
    // An empty answer means nothing is to be written: the status keeps its previous text.
    if (path.isEmpty())
        return;
    const QString error = savePdf_(path);
    if (error.isEmpty()) {
        proposedPdfPath_ = path;
        status_->setText(QStringLiteral("已保存: %1").arg(QFileInfo(path).fileName()));
    } else {
        status_->setText(QStringLiteral("保存失败: %1").arg(error));
    }
    // The tooltip holds the full path on success, because the label shows only the file name; on
    // failure it holds the whole error.
    status_->setToolTip(error.isEmpty() ? path : error);
}
}
