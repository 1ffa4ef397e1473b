#pragma once
// What happens to a filled report: the program previews it, the admin tool
// writes it as PDF. `number` counts the reports of one run from 1.

#include <functional>

namespace MLQ { class VCReportExport; }

using ReportFinish = std::function<void(MLQ::VCReportExport& report, int number, int count)>;
