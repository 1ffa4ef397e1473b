/*
 * Every member ignores its arguments; the exports do nothing, and LastPath answers an empty
 * string.
 */
#include "CFaultImageExport.h"

// stub

CFaultImageExport::CFaultImageExport(CGlobalObject&, QWidget*) {}

void CFaultImageExport::SaveOne(_FAULT_&, int) {}

void CFaultImageExport::ExportSelected(const std::function<std::vector<_FAULT_*>()>&, bool) {}

QString CFaultImageExport::LastPath() const { return {}; }
