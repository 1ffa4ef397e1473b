#pragma once
// How n defects are shared among image-and-text reports of at most m each:
// full reports of m in list order, then one with the rest. Pure arithmetic.

#include <vector>

struct ReportPart
{
    int begin = 0;  // index of the first defect in the whole list
    int count = 0;
};

// No defects give no part; a maximum of 0 or below (refused by the options
// dialog, but a caller may still pass it) puts everything into one report.
std::vector<ReportPart> SplitReports(int faultCount, int maxPerReport);
