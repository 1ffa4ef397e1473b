/*
 * Splits a defect count into consecutive parts: 1700 defects at 800 each give (0,800), (800,800)
 * and (1600,100).
 */
#include "ReportSplit.h"

std::vector<ReportPart> SplitReports(int faultCount, int maxPerReport)
{
    std::vector<ReportPart> parts;
    if (faultCount <= 0)
        return parts;
    if (maxPerReport <= 0)
        return {ReportPart{0, faultCount}};
    const int full = faultCount / maxPerReport;
    const int rest = faultCount % maxPerReport;
    for (int k = 0; k < full; ++k)
        parts.push_back({k * maxPerReport, maxPerReport});
    if (rest > 0)
        parts.push_back({full * maxPerReport, rest});
    return parts;
}
