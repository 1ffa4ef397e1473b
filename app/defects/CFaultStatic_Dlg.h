#pragma once
// stub: the modal defect statistics dialog; the real one replaces this file.

#include "CBaseDialog.h"
#include "CGlobalObject.h"

#include <vector>

class CFaultStatic_Dlg : public CBaseDialog
{
    Q_OBJECT
public:
    CFaultStatic_Dlg(const std::vector<CGlobalObject::_fault_statics_>& counters, QWidget* parent = nullptr);
};
