#pragma once
// Points a defect store at a defect file without a prompt: the store shows a
// message for a missing file or one that is no defect file, which nobody
// answers in a snapshot, so both are refused here before the store sees them.
// User-interface thread. Errors: false with one line naming the file.

#include <QString>

class CFaultStore;

bool OpenDefectFile(CFaultStore& store, const QString& path, QString* error);
