#pragma once
// The image-and-text report: the valid listed defects split into reports of
// at most the chosen maximum, each defect as its frame picture (500 rows
// high, under "HTMLTemple/Track_Images/TRACK<i>.jpg" of the program
// directory, i counted over the whole run) with a line of text. Each report
// is filled and handed to `finish` before the next one is built.
//
// User-interface thread (the report library's wait dialog). Cost: one or two
// frame decodes and one JPEG encode per defect. A template that cannot be
// loaded skips that report silently (templateError() says why); a picture
// that cannot be written leaves its row naming a missing file.

#include "CReportInputs.h"
#include "ReportFinish.h"
#include "ReportSplit.h"

#include <QString>

class CReportRows;

class CImageReportBuilder
{
public:
    explicit CImageReportBuilder(CReportInputs inputs);

    // The reports this run makes; empty without valid defects.
    std::vector<ReportPart> Parts() const;
    // Builds every part; answers how many reports reached `finish`.
    int Run(const ReportFinish& finish);

    QString TemplatePath() const;
    QString PictureDirectory() const;
    QString PicturePath(int index) const;
    QString templateError() const { return templateError_; }

private:
    bool buildPart(int number, int count, const ReportPart& part, const ReportFinish& finish);
    void addFault(MLQ::VCReportExport& report, const CReportRows& rows, int index);
    void writePicture(RbimfFile* bigFile, _FAULT_ fault, const QString& path) const;

    CReportInputs inputs_;
    QString templateError_;
};
