#pragma once
// One step of the report library's wait dialog, with the program's text.

#include "VCReportExport.h"

#include <QString>

inline void ReportWaitStep(MLQ::VCReportExport& report, int percent, const QString& text)
{
    report.showWaitDialog(percent, text.toUtf8().constData(), MLQ::CODE_MULTIBYTE);
}
