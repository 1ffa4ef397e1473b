#pragma once
// The print preview of a report with one action of ours, "保存为PDF": it asks
// for a file name through the chooser and writes the same report as a PDF.
// The library cannot show the program's message boxes, so the outcome of a
// save stands in a status label on the preview's tool bar.
// User-interface thread; modal through the library's preview runner.

#include <QPrintPreviewDialog>
#include <functional>

class QAction;
class QLabel;

namespace MLQ
{
class CReportPreviewDialog : public QPrintPreviewDialog
{
public:
    // `savePdf` writes the report to a path and answers an error text (empty
    // on success); `choosePath` answers the path to write (empty: nothing).
    using SavePdf = std::function<QString(const QString& path)>;
    using ChoosePath = std::function<QString(QWidget* parent, const QString& proposed)>;

    CReportPreviewDialog(QPrinter* printer, const QString& proposedPdfPath, SavePdf savePdf, ChoosePath choosePath,
                         QWidget* parent = nullptr);

    QAction* savePdfAction() const { return savePdfAction_; }
    QString status() const;

private:
    void saveAsPdf();

    QString proposedPdfPath_;
    SavePdf savePdf_;
    ChoosePath choosePath_;
    QAction* savePdfAction_ = nullptr;
    QLabel* status_ = nullptr;
};
}
