/*
 * Turns defect rows into CSV text and writes it in one go. Each field is quoted only when it needs
 * to be, fields are joined by commas, and each line ends with CRLF. The whole file is built in
 * memory, headed by a byte order mark, then written through QSaveFile.
 */
#include "CFaultCsvWriter.h"

#include "OverlayTexts.h"

#include <QSaveFile>

namespace
{
QString CsvField(const QString& text)
{
    // A field with none of these characters is returned as it is; for example, a,b comes back
    // quoted, while ab is unchanged.
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    // Embedded quotes are doubled before the outer quotes are added, as CSV readers expect.
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QByteArray CsvLine(const QStringList& fields)
{
    QStringList escaped;
    for (const QString& field : fields)
        escaped << CsvField(field);
    return escaped.join(QLatin1Char(',')).toUtf8() + "\r\n";
}
}

QStringList CFaultCsvWriter::HeaderFields()
{
    return {QStringLiteral("图号"),   QStringLiteral("里程"),   QStringLiteral("轨道"),
            QStringLiteral("类型"),   QStringLiteral("状态"),   QStringLiteral("选框X"),
            QStringLiteral("选框Y"), QStringLiteral("选框宽"), QStringLiteral("选框高")};
}

QStringList CFaultCsvWriter::Fields(const Row& row)
{
    const _FAULT_& fault = row.fault;
    // Metres are padded to three digits: km 12 with m 5 gives K12+005.
    return {QString::number(fault.FaultImage),
            QStringLiteral("K%1+%2").arg(fault.FaultKM).arg(fault.FaultM, 3, 10, QLatin1Char('0')),
            row.channelName,
            row.typeName,
            FaultStateName(fault.FaultState),
            QString::number(fault.FaultX),
            QString::number(fault.FaultY),
            QString::number(fault.FaultCx),
            QString::number(fault.FaultCy)};
}

bool CFaultCsvWriter::Write(const QString& path, const std::vector<Row>& rows, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    // The UTF-8 byte order mark goes first, marking the text as UTF-8 for readers that look for
    // it.
    QByteArray text("\xEF\xBB\xBF");
    text += CsvLine(HeaderFields());
    for (const Row& row : rows)
        text += CsvLine(Fields(row));
    // A short write or a failed commit returns before commit succeeds, so the target file is not
    // replaced; QSaveFile drops its temporary file when destroyed uncommitted.
    if (file.write(text) != text.size() || !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}
