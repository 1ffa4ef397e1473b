/*
 * Writes a problem list through QSaveFile, reversed so the oldest line comes first, and gives the
 * prompt text for the outcome.
 */
#include "CProblemListExport.h"

#include <QSaveFile>

bool CProblemListExport::Write(const QString& path, const QStringList& newestFirst)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray text;
    for (qsizetype i = newestFirst.size() - 1; i >= 0; --i)
        text += newestFirst.at(i).toUtf8() + "\r\n";
    // A short write skips commit, and QSaveFile then discards its temporary file, so the target is
    // left as it was.
    return file.write(text) == text.size() && file.commit();
}

QString CProblemListExport::ResultText(bool written)
{
    return written ? QStringLiteral("保存文件成功!") : QStringLiteral("保存文件失败!\r\n  目标文件不可访问");
}
