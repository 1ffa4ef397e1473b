#include "CFaultStatic_Dlg.h"

// stub

CFaultStatic_Dlg::CFaultStatic_Dlg(const std::vector<CGlobalObject::_fault_statics_>&, QWidget* parent)
    : CBaseDialog(parent)
{
}
