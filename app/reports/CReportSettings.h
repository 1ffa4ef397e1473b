#pragma once
// What the last report options dialog closed with OK left for the reports:
// the most defects one image-and-text report takes and the two names signed
// under every report. Kept until the next report command overwrites it.

#include <QString>

struct CReportSettings
{
    static constexpr int DefaultMaxFaults = 800;

    int MaxFaultsPerReport = DefaultMaxFaults;
    QString Inspector;
    QString Reviewer;
};
