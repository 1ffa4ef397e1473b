// Loading templates and filling a report: the two templates of the program,
// broken templates refused with a message that says what and where.
#include "ReportFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

using MLQ::CODE_MULTIBYTE;
using MLQ::VCReportExport;

namespace
{
// Adds to ReportFixture a way to put any template text on disk, so a broken template is loaded by
// path exactly as a shipped one is.
class ReportTemplateTest : public ReportFixture
{
protected:
    // Every call writes the same template.xml and truncates it, so each case replaces the one
    // before. The QFile closes when it leaves scope at the return, so the bytes are on disk before
    // the caller loads them. A failed open is only recorded as a test failure; the path is still
    // returned and the load then fails on its own. The path comes back as UTF-8 bytes because
    // loadReport takes a char path.
    QByteArray writeTemplate(const QByteArray& xml)
    {
        const QString path = workPath(QStringLiteral("template.xml"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(xml);
        return path.toUtf8();
    }
};

TEST_F(ReportTemplateTest, TheProgramsTemplatesLoadWithTheirTableColumns)
{
    // Each row has as many cells as the template's table has columns: two for the inspection
    // report, a picture path and a text, and three for the review.
    const std::pair<const char*, QStringList> templates[] = {
        {"InspectionReport.xml", {QStringLiteral("/a/TRACK0.jpg"), QStringLiteral("下行 左轨内侧 K120 + 150 轨面擦伤")}},
        {"InspectionReview.xml", {QStringLiteral("K120 + 150"), QStringLiteral("左轨内侧"), QStringLiteral("轨面擦伤")}},
    };
    for (const auto& [name, row] : templates) {
        SCOPED_TRACE(name);
        VCReportExport report;
        ASSERT_TRUE(report.loadReport(templatePath(QString::fromLatin1(name)).constData(), CODE_MULTIBYTE))
            << report.lastError().toStdString();
        EXPECT_TRUE(addRow(report, row));
        // A table the template does not declare refuses the row and names itself in lastError; the
        // refused row is not stored, so DB still holds exactly one.
        EXPECT_FALSE(addRow(report, row, "Rows"));
        EXPECT_TRUE(report.lastError().contains(QStringLiteral("Rows")));
        // Asserted before indexing, so an empty result stops the case instead of reading past the
        // end.
        ASSERT_EQ(report.recordRows(QStringLiteral("DB")).size(), 1u);
        EXPECT_EQ(report.recordRows(QStringLiteral("DB"))[0], row);
    }
}

TEST_F(ReportTemplateTest, BrokenTemplatesAreRefusedWithWhatAndWhere)
{
    const struct
    {
        const char* what;
        QByteArray xml;
        QString message;
    } cases[] = {
        {"not XML", "this is not a template", QStringLiteral("line 1")},
        {"cut off", "<report>\n<table name=\"DB\">\n<column kind=\"text\"/>\n", QStringLiteral("not well-formed")},
        {"another document", "<html/>", QStringLiteral("not <report>")},
        {"no table", "<report>\n<header><text>x</text></header>\n</report>", QStringLiteral("no <table>")},
        {"unknown element", "<report>\n<table name=\"DB\"><column kind=\"text\"/></table>\n<headr/>\n</report>",
         QStringLiteral("line 3: unknown element <headr>")},
        {"bad column kind", "<report>\n<table name=\"DB\">\n<column kind=\"image\"/>\n</table>\n</report>",
         QStringLiteral("line 3: column kind \"image\"")},
        {"column without kind", "<report><table name=\"DB\"><column title=\"x\"/></table></report>",
         QStringLiteral("without a kind")},
        {"unknown attribute", "<report><page size=\"A4\" colour=\"red\"/><table name=\"DB\"><column kind=\"text\"/></table></report>",
         QStringLiteral("unknown attribute colour")},
        {"bad page size", "<report><page size=\"B9\"/><table name=\"DB\"><column kind=\"text\"/></table></report>",
         QStringLiteral("page size \"B9\"")},
        {"margins eat the page", "<report><page margin=\"120\"/><table name=\"DB\"><column kind=\"text\"/></table></report>",
         QStringLiteral("margins")},
        {"zero width", "<report><table name=\"DB\"><column kind=\"text\" width=\"0\"/></table></report>",
         QStringLiteral("width")},
        // Not a number at all: never taken as a width or a count.
        {"width not a number", "<report><table name=\"DB\"><column kind=\"text\" width=\"nan\"/></table></report>",
         QStringLiteral("width \"nan\"")},
        {"columns not a number",
         "<report><header><fields columns=\"NaN\"><field name=\"A\"/></fields></header>"
         "<table name=\"DB\"><column kind=\"text\"/></table></report>",
         QStringLiteral("columns \"NaN\"")},
        {"a value that looks like a format",
         "<report><table name=\"DB\" per-page=\"%3x\"><column kind=\"text\"/></table></report>",
         QStringLiteral("per-page \"%3x\" is not a number of at least 1")},
        {"table without columns", "<report><table name=\"DB\"/></report>", QStringLiteral("has no <column>")},
        {"same table twice",
         "<report><table name=\"DB\"><column kind=\"text\"/></table><table name=\"DB\"><column kind=\"text\"/></table></report>",
         QStringLiteral("second table")},
    };
    for (const auto& broken : cases) {
        SCOPED_TRACE(broken.what);
        VCReportExport report;
        // A fresh report per case, so nothing loaded by an earlier case can make a load look
        // successful.
        EXPECT_FALSE(report.loadReport(writeTemplate(broken.xml).constData(), CODE_MULTIBYTE));
        EXPECT_TRUE(report.lastError().contains(broken.message)) << report.lastError().toStdString();
        // After a failed load there is no table, so even a one-cell row is refused.
        EXPECT_FALSE(addRow(report, {QStringLiteral("x")}));
    }
}

TEST_F(ReportTemplateTest, MissingFileIsRefused)
{
    VCReportExport report;
    EXPECT_FALSE(report.loadReport(workPathBytes(QStringLiteral("none.xml")).constData(), CODE_MULTIBYTE));
    EXPECT_TRUE(report.lastError().contains(QStringLiteral("none.xml")));
}

TEST_F(ReportTemplateTest, WhatCannotBeATemplateIsRefusedAndANonAsciiPathLoads)
{
    // A folder whose name ends in .xml, so the name alone cannot make it pass for a template.
    QDir().mkpath(workPath(QStringLiteral("folder.xml")));
    QFile huge(workPath(QStringLiteral("huge.xml")));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // Just over one mebibyte: 1024 × 1024 spaces between the tags. Only the file's name in the
    // error is checked here, not which reason refused it.
    huge.write("<report>" + QByteArray(1024 * 1024, ' ') + "</report>");
    huge.close();
    // A pipe would block the program in open() until something writes to it.
    ASSERT_EQ(mkfifo(workPathBytes(QStringLiteral("pipe.xml")).constData(), 0600), 0);
    // Each of the three exists under its name yet must be refused, and its error must name it.
    for (const char* name : {"folder.xml", "huge.xml", "pipe.xml"}) {
        SCOPED_TRACE(name);
        VCReportExport report;
        EXPECT_FALSE(report.loadReport(workPathBytes(QLatin1String(name)).constData(), CODE_MULTIBYTE));
        EXPECT_TRUE(report.lastError().contains(QLatin1String(name))) << report.lastError().toStdString();
    }

    // Both the folder and the file name are outside ASCII; the path goes to loadReport as UTF-8
    // bytes with the same code value as every other load.
    const QString chinese = workPath(QStringLiteral("报表模板/复核.xml"));
    QDir().mkpath(QFileInfo(chinese).path());
    // templatePath gives UTF-8 bytes, turned back into a QString for QFile::copy.
    ASSERT_TRUE(QFile::copy(QString::fromUtf8(templatePath(QStringLiteral("InspectionReview.xml"))), chinese));
    VCReportExport report;
    EXPECT_TRUE(report.loadReport(chinese.toUtf8().constData(), CODE_MULTIBYTE)) << report.lastError().toStdString();
}

TEST_F(ReportTemplateTest, AFailedLoadLeavesNothingLoadedButKeepsTheFields)
{
    VCReportExport report;
    ASSERT_TRUE(report.loadReport(templatePath(QStringLiteral("InspectionReview.xml")).constData(), CODE_MULTIBYTE));
    setFields(report, QStringLiteral("京沪线下行"));
    ASSERT_TRUE(addRow(report, {QStringLiteral("K1 + 2"), QStringLiteral("-"), QStringLiteral("-")}));
    // A template that parses but has no table fails to load and drops the template loaded before
    // it, together with its rows.
    EXPECT_FALSE(report.loadReport(writeTemplate("<report/>").constData(), CODE_MULTIBYTE));
    EXPECT_FALSE(addRow(report, {QStringLiteral("K1 + 2")}));
    EXPECT_TRUE(report.recordRows(QStringLiteral("DB")).empty());
    // Field values are kept apart from the template, so a failed load leaves them as they were
    // set.
    EXPECT_EQ(report.fieldValue(QStringLiteral("LineName")), QStringLiteral("京沪线下行"));
    // With no template loaded there is nothing to export.
    EXPECT_FALSE(report.exportPdf(workPathBytes(QStringLiteral("r.pdf")).constData(), CODE_MULTIBYTE));
}

TEST_F(ReportTemplateTest, FieldsAreKeptAsSetAndUnknownOnesIgnoredWhenDrawn)
{
    VCReportExport report;
    report.setFieldValue("Inspector", "张伟", CODE_MULTIBYTE);
    report.setFieldValue("Nobody", "x", CODE_MULTIBYTE);
    // Setting a name again replaces its value: the later one wins.
    report.setFieldValue("Inspector", "王芳", CODE_MULTIBYTE);
    // A null value reads back as an empty QString.
    report.setFieldValue("Review", nullptr, CODE_MULTIBYTE);
    EXPECT_EQ(report.fieldValue(QStringLiteral("Inspector")), QStringLiteral("王芳"));
    // Names no template declares are stored and read back like any other.
    EXPECT_EQ(report.fieldValue(QStringLiteral("Nobody")), QStringLiteral("x"));
    EXPECT_EQ(report.fieldValue(QStringLiteral("Review")), QString());
    // Rows need a template to know their table.
    EXPECT_FALSE(addRow(report, {QStringLiteral("K1 + 2")}));
}
} // namespace
