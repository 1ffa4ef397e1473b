#pragma once
// A program directory with the report templates, a work folder for pictures
// and PDFs, and reading a written PDF back page by page.

#include "TempProgramDir.h"
#include "VCReportExport.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class ReportFixture : public ::testing::Test
{
protected:
    ReportFixture();

    // The template's path under the program's report folder, as the program
    // passes it.
    QByteArray templatePath(const QString& fileName) const;
    QString workPath(const QString& name) const;
    QByteArray workPathBytes(const QString& name) const { return workPath(name).toUtf8(); }

    // The seven fields as the program sets them, in its order.
    static void setFields(MLQ::VCReportExport& report, const QString& lineName);
    static bool addRow(MLQ::VCReportExport& report, const QStringList& texts, const char* table = "DB");
    // A grey 512 x 500 JPEG like the program's defect pictures.
    QString writeJpeg(const QString& name, int width = 512, int height = 500) const;

    // The text of every page; empty when the file is no readable PDF.
    static QStringList pdfPages(const QString& path);

    TempProgramDir program_;
    QTemporaryDir work_;
};
