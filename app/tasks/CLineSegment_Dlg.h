#pragma once
// The line and section editor ("线路编辑器"): the lines, the sections of the
// selected line, and an edit group for each with "添加", "删除" and "修改"
// (CLineGroup and CSectionGroup). Inputs are checked by CLineSectionRules
// before anything is stored; every refusal and store failure is told with
// its message. User-interface thread; run through ExecModalDialog.

#include "CBaseDialog.h"
#include "ILumetraDBInterface.h"

class CLineGroup;
class CSectionGroup;

class CLineSegment_Dlg : public CBaseDialog
{
    Q_OBJECT
public:
    using Line = ILumetraDBInterface::_LINE_INFO_STRUCT_;
    using Section = ILumetraDBInterface::_SECTION_INFO_STRUCT_;

    explicit CLineSegment_Dlg(ILumetraDBInterface* store, QWidget* parent = nullptr);

private:
    CLineGroup* lineGroup_ = nullptr;
    CSectionGroup* sectionGroup_ = nullptr;
};
