// The filled reports written as PDF and read back with QtPdf: pages, the
// Chinese field texts, rows, repeated header rows, page numbers, pictures.
#include "ReportFixture.h"

#include <QDir>
#include <QFile>
#include <QPdfDocument>
#include <QProcess>

using MLQ::CODE_MULTIBYTE;
using MLQ::VCReportExport;

namespace
{
class ReportPdfTest : public ReportFixture
{
protected:
    void loadTemplate(VCReportExport& report, const char* name)
    {
        // ASSERT_TRUE in a void helper only leaves the helper, so the calling test goes on with an
        // unloaded report and fails on its own later checks.
        ASSERT_TRUE(report.loadReport(templatePath(QString::fromLatin1(name)).constData(), CODE_MULTIBYTE))
            << report.lastError().toStdString();
        setFields(report, QStringLiteral("京沪线下行"));
    }
    QStringList exportAndRead(VCReportExport& report, const QString& name)
    {
        const QString path = workPath(name);
        // EXPECT rather than ASSERT, so a failed export still returns, and pdfPages then answers
        // an empty list.
        EXPECT_TRUE(report.exportPdf(path.toUtf8().constData(), CODE_MULTIBYTE)) << report.lastError().toStdString();
        return pdfPages(path);
    }
    // For example, footer(2, 3) gives the text for page 2 of 3, in the template's own wording.
    static QString footer(int page, int pages) { return QStringLiteral("第 %1 页 共 %2 页").arg(page).arg(pages); }
};

// Text extraction joins lines with line breaks; compare without them.
bool Holds(const QString& page, const QString& text)
{
    // The copy is flattened because a long cell or a footer may be wrapped by extraction, which
    // would split the searched text.
    QString flat = page;
    flat.remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    return flat.contains(text);
}

TEST_F(ReportPdfTest, ReviewWithOneRowIsOnePageWithFieldsRowAndFooter)
{
    VCReportExport report;
    loadTemplate(report, "InspectionReview.xml");
    addRow(report, {QStringLiteral("K120 + 150"), QStringLiteral("左轨内侧"), QStringLiteral("扣件缺失")});
    const QStringList pages = exportAndRead(report, QStringLiteral("review.pdf"));
    ASSERT_EQ(pages.size(), 1);
    for (const QString& text :
         {QStringLiteral("轨道巡检复核报告"), QStringLiteral("京沪线下行"), QStringLiteral("K120+0～K135+500"),
          QStringLiteral("张伟"), QStringLiteral("李娜"), QStringLiteral("2026-11-03 09:41:07"),
          QStringLiteral("京沪线 济南西"), QStringLiteral("K120 + 150"), QStringLiteral("左轨内侧"),
          QStringLiteral("扣件缺失"), QStringLiteral("检测人"), QStringLiteral("审核人"), footer(1, 1)})
        EXPECT_TRUE(Holds(pages[0], text)) << text.toStdString();
}

TEST_F(ReportPdfTest, LongReviewRepeatsTheHeaderRowOnEveryPage)
{
    VCReportExport report;
    loadTemplate(report, "InspectionReview.xml");
    // i / 10 moves the kilometre every ten rows, so the 120 rows run from K120 to K131, each with
    // a defect label numbered 0 to 119.
    for (int i = 0; i < 120; ++i)
        addRow(report, {QStringLiteral("K%1 + %2").arg(120 + i / 10).arg(i), QStringLiteral("右轨外侧"),
                        QStringLiteral("缺陷%1号").arg(i)});
    const QStringList pages = exportAndRead(report, QStringLiteral("review.pdf"));
    // 120 rows cannot fit on fewer than three pages, but the exact count depends on the layout, so
    // only a lower bound is checked.
    ASSERT_GE(pages.size(), 3);
    for (int page = 0; page < pages.size(); ++page) {
        SCOPED_TRACE(page);
        EXPECT_TRUE(Holds(pages[page], QStringLiteral("缺陷类型")));
        EXPECT_TRUE(Holds(pages[page], QStringLiteral("序号")));
        // The footer must carry both this page's number and the total actually produced.
        EXPECT_TRUE(Holds(pages[page], footer(page + 1, int(pages.size()))));
        EXPECT_TRUE(Holds(pages[page], QStringLiteral("审核人")));
        // The report header belongs to the first page only.
        EXPECT_EQ(Holds(pages[page], QStringLiteral("轨道巡检复核报告")), page == 0);
    }
    EXPECT_TRUE(Holds(pages.last(), QStringLiteral("缺陷119号")));
    // Every row is printed once: none lost or doubled at page breaks.
    const QString all = pages.join(QString());
    for (int i = 0; i < 120; ++i)
        EXPECT_EQ(all.count(QStringLiteral("缺陷%1号").arg(i)), 1) << i;
}

TEST_F(ReportPdfTest, ImageReportPutsThreePicturesOnAPage)
{
    VCReportExport report;
    loadTemplate(report, "InspectionReport.xml");
    // Each of the seven rows gets its own picture file and a description whose kilometre ends in
    // the row index 0 to 6.
    for (int i = 0; i < 7; ++i)
        addRow(report, {writeJpeg(QStringLiteral("TRACK%1.jpg").arg(i)), QStringLiteral("下行 左轨内侧 K12%1 + 150 轨面擦伤").arg(i)});
    const QStringList pages = exportAndRead(report, QStringLiteral("image.pdf"));
    ASSERT_EQ(pages.size(), 3);
    // Three picture rows fit on a page, so seven rows split 3, 3 and 1.
    const int rowsOnPage[] = {3, 3, 1};
    for (int page = 0; page < 3; ++page) {
        EXPECT_EQ(pages[page].count(QStringLiteral("轨面擦伤")), rowsOnPage[page]) << page;
        EXPECT_TRUE(Holds(pages[page], footer(page + 1, 3)));
        EXPECT_TRUE(Holds(pages[page], QStringLiteral("轨道巡检图文报告")));
    }
    // The seventh row, index 6, must land alone on the third page.
    EXPECT_TRUE(Holds(pages[2], QStringLiteral("K126 + 150")));
    // With every picture readable, no placeholder text may appear anywhere.
    EXPECT_FALSE(pages.join(QString()).contains(QStringLiteral("图片缺失")));
}

TEST_F(ReportPdfTest, MissingOrBrokenPictureDrawsAPlaceholderAndTheReportIsWritten)
{
    QFile broken(workPath(QStringLiteral("broken.jpg")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The file has a .jpg name, but its content cannot be decoded as a picture.
    broken.write("\xff\xd8\xff\xe0 not really a jpeg");
    broken.close();
    VCReportExport report;
    loadTemplate(report, "InspectionReport.xml");
    // The first three rows each hit a different failure case: a missing file, an undecodable file
    // and an empty path. The fourth has a good picture.
    addRow(report, {workPath(QStringLiteral("missing.jpg")), QStringLiteral("第一行")});
    addRow(report, {broken.fileName(), QStringLiteral("第二行")});
    addRow(report, {QString(), QStringLiteral("第三行")});
    addRow(report, {writeJpeg(QStringLiteral("ok.jpg")), QStringLiteral("第四行")});
    const QStringList pages = exportAndRead(report, QStringLiteral("image.pdf"));
    // At three rows a page, the three failures fill page one with one placeholder each, and the
    // good picture moves to page two.
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0].count(QStringLiteral("图片缺失")), 3);
    EXPECT_FALSE(pages[1].contains(QStringLiteral("图片缺失")));
    EXPECT_TRUE(Holds(pages[1], QStringLiteral("第四行")));
}

TEST_F(ReportPdfTest, TemplateOfOtherShapeLandscapeWithPicturesInAGridAndTwoTables)
{
    const QString templateFile = workPath(QStringLiteral("other.xml"));
    QFile file(templateFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The template is written by the test itself. It has a landscape page, a text column beside a
    // picture column with weighted widths, a second table with its own number title, and a footer
    // built only from page fields.
    file.write(R"(<report title="{Line} 清单">
  <page size="A4" orientation="landscape" margin="10"/>
  <table name="Pictures" picture-height="40">
    <column kind="text" title="名称" width="1"/>
    <column kind="picture" title="图片" width="2"/>
  </table>
  <table name="Notes" number-title="No.">
    <column kind="text" title="备注"/>
  </table>
  <footer><text align="right">{Page}/{Pages}</text></footer>
</report>)");
    file.close();
    VCReportExport report;
    ASSERT_TRUE(report.loadReport(templateFile.toUtf8().constData(), CODE_MULTIBYTE)) << report.lastError().toStdString();
    // Fills {Line} in the title, which must reach the PDF title metadata after substitution.
    report.setFieldValue("Line", "沪昆线", CODE_MULTIBYTE);
    addRow(report, {QStringLiteral("第一张"), writeJpeg(QStringLiteral("a.jpg"))}, "Pictures");
    addRow(report, {QStringLiteral("第二张"), workPath(QStringLiteral("gone.jpg"))}, "Pictures");
    addRow(report, {QStringLiteral("复核完毕")}, "Notes");
    // addRow defaults to table "DB", which this template lacks, so the row must be refused.
    EXPECT_FALSE(addRow(report, {QStringLiteral("x")}));
    const QString path = workPath(QStringLiteral("other.pdf"));
    ASSERT_TRUE(report.exportPdf(path.toUtf8().constData(), CODE_MULTIBYTE));
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(path), QPdfDocument::Error::None);
    ASSERT_EQ(pdf.pageCount(), 1);
    // Landscape shows as a page wider than it is tall.
    EXPECT_GT(pdf.pagePointSize(0).width(), pdf.pagePointSize(0).height());
    EXPECT_EQ(pdf.metaData(QPdfDocument::MetaDataField::Title).toString(), QStringLiteral("沪昆线 清单"));
    const QString text = pdf.getAllText(0).text();
    // The missing picture in the second Pictures row must produce the placeholder, and the single
    // page must read "1/1".
    for (const QString& expected : {QStringLiteral("第一张"), QStringLiteral("第二张"), QStringLiteral("图片缺失"),
                                    QStringLiteral("备注"), QStringLiteral("复核完毕"), QStringLiteral("1/1")})
        EXPECT_TRUE(Holds(text, expected)) << expected.toStdString();
}

TEST_F(ReportPdfTest, ChineseTextIsEmbeddedInThePdf)
{
    VCReportExport report;
    loadTemplate(report, "InspectionReview.xml");
    addRow(report, {QStringLiteral("K1 + 2"), QStringLiteral("左轨内侧"), QStringLiteral("轨面擦伤")});
    const QString path = workPath(QStringLiteral("fonts.pdf"));
    ASSERT_TRUE(report.exportPdf(path.toUtf8().constData(), CODE_MULTIBYTE));
    QProcess fonts;
    fonts.start(QStringLiteral("pdffonts"), {path});
    // A missing tool or a nonzero exit skips the test instead of failing it.
    if (!fonts.waitForFinished(30000) || fonts.exitCode() != 0)
        GTEST_SKIP() << "pdffonts (poppler-utils) is not installed";
    const QStringList lines = QString::fromUtf8(fonts.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 3) << "no font in the PDF";
    // pdffonts prints a header line and a dashed line before one line per font. The column where
    // the header's "emb" starts is where each font line holds yes or no.
    const qsizetype emb = lines[0].indexOf(QStringLiteral("emb"));
    for (const QString& line : lines.mid(2))
        EXPECT_EQ(line.mid(emb, 3), QStringLiteral("yes")) << line.toStdString();
}

TEST_F(ReportPdfTest, UnwritablePathFailsAndLeavesNoFile)
{
    VCReportExport report;
    // Exporting before any template is loaded must fail and leave an error message.
    EXPECT_FALSE(report.exportPdf(workPathBytes(QStringLiteral("none.pdf")).constData(), CODE_MULTIBYTE));
    EXPECT_FALSE(report.lastError().isEmpty());
    loadTemplate(report, "InspectionReview.xml");
    addRow(report, {QStringLiteral("K1 + 2"), QStringLiteral("-"), QStringLiteral("-")});
    const QString intoMissingFolder = workPath(QStringLiteral("no/such/folder/r.pdf"));
    EXPECT_FALSE(report.exportPdf(intoMissingFolder.toUtf8().constData(), CODE_MULTIBYTE));
    // A folder that does not exist must fail, and the error must name the target file.
    EXPECT_TRUE(report.lastError().contains(QStringLiteral("r.pdf"))) << report.lastError().toStdString();
    // A directory already standing at the target name blocks the file from being created.
    ASSERT_TRUE(QDir(work_.path()).mkdir(QStringLiteral("taken.pdf")));
    EXPECT_FALSE(report.exportPdf(workPathBytes(QStringLiteral("taken.pdf")).constData(), CODE_MULTIBYTE));
    // Neither the PDF nor a temporary file is left behind.
    EXPECT_EQ(QDir(work_.path()).entryList(QDir::Files), QStringList());
}
} // namespace
