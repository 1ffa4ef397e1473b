#pragma once
// Reads the defect types (table Standard) of a base database through the
// store library, for the control's type menu. Opens a store object of its own
// and releases it. One thread at a time; the file is never created. Errors:
// false with one line naming the database; the viewer runs on without types.

#include "BaseDataRecords.h"

#include <QString>
#include <vector>

class DefectTypeReader
{
public:
    static bool Read(const QString& databasePath, std::vector<_FAULTY_STANDER_STRUCT_>* types, QString* error);
};
