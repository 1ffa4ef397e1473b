#pragma once
// The modal "缺陷统计信息": the defect list's counts per defect type in a
// property grid, types with a count above 0 only, grouped into
// "故障统计[total]" (class 0) and "设备统计[total]" (any other class).
// The dialog keeps its own copy of the counters. User-interface thread.

#include "CBaseDialog.h"
#include "CGlobalObject.h"

#include <vector>

class CPropertyGrid;

class CFaultStatic_Dlg : public CBaseDialog
{
    Q_OBJECT
public:
    CFaultStatic_Dlg(const std::vector<CGlobalObject::_fault_statics_>& counters, QWidget* parent = nullptr);

    CPropertyGrid* Grid() const { return grid_; }  // 1094

private:
    void fillGrid();

    std::vector<CGlobalObject::_fault_statics_> counters_;
    CPropertyGrid* grid_ = nullptr;
};
