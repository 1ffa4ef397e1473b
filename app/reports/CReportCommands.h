#pragma once
// The two report commands of the main window: the options dialog, the
// valid listed defects of the open task, the messages around them, and the
// builders, whose reports are previewed one after the other. Keeps the
// settings the options dialog closed with. User-interface thread; runs only
// while a task is open.

#include "CReportInputs.h"
#include "CReportSettings.h"

class CMainFrame;

class CReportCommands
{
public:
    explicit CReportCommands(CMainFrame& frame);

    // "图文报表": pictures and texts, split into reports of the chosen maximum.
    void RunImageReport();
    // "统计报表": one table of every valid listed defect.
    void RunReviewReport();

    const CReportSettings& Settings() const { return settings_; }

    // The report library's preview and its PDF file question go through the
    // program's modal seams, so tests and headless runs answer them.
    static void InstallLibrarySeams();

private:
    bool askOptions(int mode);
    CReportInputs inputs() const;

    CMainFrame& frame_;
    CReportSettings settings_;
};
