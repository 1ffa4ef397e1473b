#pragma once
// Writes the listed defects as a CSV file for spreadsheets: UTF-8 with a byte
// order mark, CRLF line ends, one header line, then one line per defect in
// list order: image number, position "K<km>+<metres>", channel, type, state
// and the marking box (left, top, width, height in image pixels). Texts with
// a comma, quote or line break are quoted. The file is written under a
// temporary name and renamed when complete, so a failed export never leaves
// half a file in place of an earlier one. Window-free.

#include "ControlRecords.h"

#include <QString>
#include <QStringList>
#include <vector>

class CFaultCsvWriter
{
public:
    struct Row
    {
        _FAULT_ fault;
        QString channelName;
        QString typeName;
    };

    static QStringList HeaderFields();
    static QStringList Fields(const Row& row);
    // False with a reason when the file could not be written.
    static bool Write(const QString& path, const std::vector<Row>& rows, QString* error);
};
