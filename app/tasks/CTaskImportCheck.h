#pragma once
// The checks made before an import starts (the import dialog's OK): the text
// to show when the selection cannot be imported, empty when it can. Any
// thread; cost: two file-system look-ups per entry.

#include "TaskImportEntry.h"

#include <QString>

class CTaskImportCheck
{
public:
    // `entries` are the channels with a file, in grid order.
    static QString Check(const TaskImportEntries& entries, const QString& taskName);

private:
    static QString duplicateText(const TaskImportEntries& entries);
    static QString accessText(const TaskImportEntries& entries);
};
