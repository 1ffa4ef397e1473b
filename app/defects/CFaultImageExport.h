#pragma once
// stub: the defect picture export; the real one replaces this file.

#include "ControlRecords.h"

#include <QString>
#include <functional>
#include <vector>

class CGlobalObject;
class QWidget;

class CFaultImageExport
{
public:
    CFaultImageExport(CGlobalObject& global, QWidget* dialogParent);
    // The image control's request for one defect: mode 0 whole image with its box, else the box region.
    void SaveOne(_FAULT_& record, int mode);
    // Ctrl+P (regions=false) / Ctrl+Z (regions=true): `selected` is asked before and after the file dialog.
    void ExportSelected(const std::function<std::vector<_FAULT_*>()>& selected, bool regions);
    QString LastPath() const;
};
