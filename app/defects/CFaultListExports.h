#pragma once
// What the defect list hands out: the whole list as CSV, and the pictures of
// the selected defects or of one defect the image control asked for. The
// picture export gets copies, so a region export's enlarged boxes never
// reach the rows (and through a later state change the defect file).
// User-interface thread; file dialogs and messages go through their seams.

#include "ControlRecords.h"

#include <functional>
#include <memory>
#include <vector>

class CFaultImageExport;
class CFaultListModel;
class CGlobalObject;
class QWidget;

class CFaultListExports
{
public:
    using SelectedRows = std::function<std::vector<int>()>;

    CFaultListExports(CGlobalObject& global, CFaultListModel& model, QWidget* dialogParent);
    ~CFaultListExports();

    void ExportCsv();
    // Ctrl+P (regions=false) / Ctrl+Z (regions=true).
    void ExportSelected(const SelectedRows& selectedRows, bool regions);
    // The image control's request; nothing when the defect is not listed.
    void SaveImage(int faultId, int mode);

private:
    CFaultListModel& model_;
    QWidget* dialogParent_;
    std::unique_ptr<CFaultImageExport> imageExport_;   // keeps the folder chosen last
    std::vector<_FAULT_> exportCopies_;                // what the picture export was last handed
};
