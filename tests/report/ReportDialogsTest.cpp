// The wait dialog and the print preview, driven headless: the preview runs
// through a runner that works its "保存为PDF" action and closes it, the file
// name comes from a chooser of the test.
#include "ReportFixture.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QProgressBar>

using MLQ::CODE_MULTIBYTE;
using MLQ::VCReportExport;

namespace
{
QWidget* WaitDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("ReportWaitDialog"))
            return widget;
    return nullptr;
}

// Installs a runner and a chooser for one test and puts the previous back.
class PreviewSeams
{
public:
    PreviewSeams(MLQ::PreviewRunner runner, MLQ::PdfPathChooser chooser)
        : runner_(MLQ::SetPreviewRunner(std::move(runner))), chooser_(MLQ::SetPdfPathChooser(std::move(chooser)))
    {
    }
    ~PreviewSeams()
    {
        MLQ::SetPreviewRunner(std::move(runner_));
        MLQ::SetPdfPathChooser(std::move(chooser_));
    }

private:
    MLQ::PreviewRunner runner_;
    MLQ::PdfPathChooser chooser_;
};

class ReportDialogsTest : public ReportFixture
{
protected:
    void loadReview(VCReportExport& report)
    {
        ASSERT_TRUE(report.loadReport(templatePath(QStringLiteral("InspectionReview.xml")).constData(), CODE_MULTIBYTE));
        setFields(report, QStringLiteral("京沪线下行"));
        addRow(report, {QStringLiteral("K120 + 150"), QStringLiteral("左轨内侧"), QStringLiteral("扣件缺失")});
    }
    // Shows the preview (it paints its pages), triggers "保存为PDF" with the
    // chooser answering `answer`, and closes it. Answers the status text.
    QString saveFromPreview(VCReportExport& report, const QString& answer, QString* proposed)
    {
        QString status;
        bool ran = false;
        PreviewSeams seams(
            [&](QDialog& preview) {
                ran = true;
                preview.show();
                QApplication::processEvents();
                // The preview has laid the report out on its printer.
                auto* pages = preview.findChild<QPrintPreviewWidget*>();
                ASSERT_NE(pages, nullptr);
                EXPECT_EQ(pages->pageCount(), 1);
                QAction* save = nullptr;
                for (QAction* action : preview.findChildren<QAction*>())
                    if (action->text() == QStringLiteral("保存为PDF"))
                        save = action;
                ASSERT_NE(save, nullptr);
                save->trigger();
                status = preview.findChild<QLabel*>(QStringLiteral("SavePdfStatus"))->text();
                preview.reject();
            },
            [&](QWidget*, const QString& path) {
                *proposed = path;
                return answer;
            });
        report.printPreview();
        EXPECT_TRUE(ran);
        return status;
    }
};

TEST_F(ReportDialogsTest, PreviewSavesThePdfThroughTheChooser)
{
    VCReportExport report;
    loadReview(report);
    const QString target = workPath(QStringLiteral("复核.pdf"));
    QString proposed;
    const QString status = saveFromPreview(report, target, &proposed);
    EXPECT_EQ(QFileInfo(proposed).fileName(), QStringLiteral("InspectionReview.pdf"));
    EXPECT_TRUE(status.contains(QStringLiteral("已保存"))) << status.toStdString();
    const QStringList pages = pdfPages(target);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("扣件缺失")));
    // The next save proposes the folder the last one went to.
    saveFromPreview(report, QString(), &proposed);
    EXPECT_EQ(QFileInfo(proposed).absolutePath(), QFileInfo(target).absolutePath());
}

TEST_F(ReportDialogsTest, PreviewPagesAreThePdfsPages)
{
    // The preview's printer and the PDF must break pages alike, or the printed
    // and the saved copy of one report would number their pages differently.
    // Metrics rounded at another resolution broke 108 such rows into 3
    // previewed and 4 saved pages.
    VCReportExport report;
    loadReview(report);
    for (int i = 0; i < 108; ++i)
        addRow(report, {QStringLiteral("K120 + %1").arg(i), QStringLiteral("左外"), QStringLiteral("轨面凹陷")});
    const QString path = workPath(QStringLiteral("review.pdf"));
    ASSERT_TRUE(report.exportPdf(path.toUtf8().constData(), CODE_MULTIBYTE));
    int previewPages = 0;
    PreviewSeams seams(
        [&](QDialog& preview) {
            preview.show();
            QApplication::processEvents();
            previewPages = preview.findChild<QPrintPreviewWidget*>()->pageCount();
            preview.reject();
        },
        [](QWidget*, const QString&) { return QString(); });
    report.printPreview();
    EXPECT_EQ(previewPages, pdfPages(path).size());
}

TEST_F(ReportDialogsTest, AFailedSaveIsShownInThePreview)
{
    VCReportExport report;
    loadReview(report);
    QString proposed;
    const QString target = workPath(QStringLiteral("no/folder/r.pdf"));
    const QString status = saveFromPreview(report, target, &proposed);
    EXPECT_TRUE(status.contains(QStringLiteral("保存失败"))) << status.toStdString();
    EXPECT_FALSE(QFileInfo::exists(target));
}

TEST_F(ReportDialogsTest, PreviewWithoutTemplateShowsNothing)
{
    VCReportExport report;
    bool ran = false;
    PreviewSeams seams([&](QDialog&) { ran = true; }, [](QWidget*, const QString&) { return QString(); });
    report.printPreview();
    EXPECT_FALSE(ran);
    EXPECT_FALSE(report.lastError().isEmpty());
}

TEST_F(ReportDialogsTest, WaitDialogFollowsTheStepsAndClosesAt100)
{
    VCReportExport report;
    report.showWaitDialog(0, "正在解析数据...", CODE_MULTIBYTE);
    QWidget* dialog = WaitDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    report.showWaitDialog(47, "正在生成数据...", CODE_MULTIBYTE);
    EXPECT_EQ(WaitDialog(), dialog);
    EXPECT_EQ(dialog->findChild<QProgressBar*>()->value(), 47);
    EXPECT_EQ(dialog->findChild<QLabel*>()->text(), QStringLiteral("正在生成数据..."));
    report.showWaitDialog(100, "报表生成完成...", CODE_MULTIBYTE);
    EXPECT_EQ(WaitDialog(), nullptr);
    const std::vector<std::pair<int, QString>> steps{
        {0, QStringLiteral("正在解析数据...")}, {47, QStringLiteral("正在生成数据...")}, {100, QStringLiteral("报表生成完成...")}};
    EXPECT_EQ(report.waitSteps(), steps);
}

TEST_F(ReportDialogsTest, WaitDialogClosesWithItsReport)
{
    {
        VCReportExport report;
        report.showWaitDialog(10, "基本信息解析完成...", CODE_MULTIBYTE);
        ASSERT_NE(WaitDialog(), nullptr);
    }
    EXPECT_EQ(WaitDialog(), nullptr);
}
} // namespace
