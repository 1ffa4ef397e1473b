/*
 * Refuses a missing, unreadable or non-defect file before the store acts on it. The store checks
 * stop at the first false, so OpenFaultDBFile runs only on a file that passed IsFaultExportFile.
 */
#include "OpenDefectFile.h"

#include "CFaultStore.h"

#include <QFileInfo>

bool OpenDefectFile(CFaultStore& store, const QString& path, QString* error)
{
    const QFileInfo info(path);
    QString problem;
    if (!info.isFile() || !info.isReadable())
        problem = QStringLiteral("no such readable file");
    else if (!store.IsFaultExportFile(path) || !store.OpenFaultDBFile(path) || !store.IsFaultDBOpen())
        problem = QStringLiteral("not a defect file");
    if (problem.isEmpty())
        return true;
    if (error)
        *error = QStringLiteral("cannot open the defect file \"%1\": %2").arg(path, problem);
    return false;
}
