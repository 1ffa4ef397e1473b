/*
 * Check returns the first problem it finds, trying in turn: no entries, a duplicate path,
 * inaccessible data or index files, and an empty task name. An empty result means the import may
 * start.
 */
#include "CTaskImportCheck.h"

#include "CTaskChannel.h"


QString CTaskImportCheck::Check(const TaskImportEntries& entries, const QString& taskName)
{
    if (entries.empty())
        return QStringLiteral("添加任务必须要选择有效的数据文件!");
    QString text = duplicateText(entries);
    if (text.isEmpty())
        text = accessText(entries);
    if (text.isEmpty() && taskName.isEmpty())
        text = QStringLiteral("当前任务名为空!");
    return text;
}

// Paths differing only in letter case are different files here.
QString CTaskImportCheck::duplicateText(const TaskImportEntries& entries)
{
    // Every pair is compared, but only the first duplicate pair is reported. For example, channels
    // 1 and 3 sharing a path give one message naming both.
    for (size_t i = 0; i < entries.size(); ++i)
        for (size_t j = i + 1; j < entries.size(); ++j)
            if (entries[i].file.FilePath == entries[j].file.FilePath)
                return QStringLiteral("添加任务失败:\r\n  通道[%1]\r\n  通道[%2] 文件重复!")
                    .arg(entries[i].file.TrackName, entries[j].file.TrackName);
    return QString();
}

QString CTaskImportCheck::accessText(const TaskImportEntries& entries)
{
    QString lines;
    for (const TaskImportEntry& entry : entries) {
        const QString& path = entry.file.FilePath;
        // The data file and its index are tested separately, so one entry can add two lines. All
        // entries are listed before the heading is prefixed.
        if (!CTaskChannel::Accessible(path))
            lines += QStringLiteral("      通道 [%1] 数据文件:%2\r\n").arg(entry.file.TrackName, path);
        const QString index = CTaskChannel::IndexPathFor(path);
        if (!CTaskChannel::Accessible(index))
            lines += QStringLiteral("      通道 [%1] 索引文件:%2\r\n").arg(entry.file.TrackName, index);
    }
    return lines.isEmpty() ? lines : QStringLiteral("以下文件存在访问问题：请重新检查文件有效性后再添加!\r\n") + lines;
}
