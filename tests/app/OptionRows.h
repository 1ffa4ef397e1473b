#pragma once
// The option table of a base database file as "key=value" rows in key order,
// to see that nothing else was written.

#include "SqlFile.h"

#include <QStringList>

inline QStringList OptionRows(const QString& dbPath)
{
    QStringList rows;
    for (const QVariant& row :
         SqlFile::Column(dbPath, QStringLiteral("SELECT AppKey || '=' || AppValue FROM AppOption ORDER BY AppKey")))
        rows << row.toString();
    return rows;
}
