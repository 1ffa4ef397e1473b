/*
 * Matches a directory to one channel template. Each track of the template yields an entry holding
 * the last *.bimf file of its sub-directory, or an empty path when none is found, so the result
 * lists every channel. chosen() keeps only the entries that have a file. When no name is given,
 * the files found supply the task name.
 */
#include "CTaskDirectoryMatch.h"

#include "CImportFileHeader.h"
#include "ILumetraDBInterface.h"

#include <QDir>

TaskImportEntries TaskDirectoryMatch::chosen() const
{
    TaskImportEntries entries;
    for (const TaskImportEntry& entry : channels)
        if (!entry.file.FilePath.isEmpty())
            entries.push_back(entry);
    return entries;
}

QString CTaskDirectoryMatch::ChannelFilePath(const QString& directory, const QString& subDirectory)
{
    const QDir folder(QDir(directory).filePath(subDirectory));
    // The design takes whatever the listing returns last, which on Linux
    // would depend on the file system; sorted by name it is the same everywhere.
    const QStringList names = folder.entryList({QStringLiteral("*.bimf")}, QDir::Files, QDir::Name);
    // Picks the greatest name; for example, a.bimf and b.bimf give b.bimf. The result is empty
    // when the sub-directory is missing or holds no such file.
    return names.isEmpty() ? QString() : folder.filePath(names.last());
}

TaskDirectoryMatch CTaskDirectoryMatch::Match(ILumetraDBInterface& store, int templateId, const QString& directory,
                                              const QString& taskName)
{
    TaskDirectoryMatch result;
    result.taskName = taskName;
    if (templateId == NoTemplate) {
        result.message = QStringLiteral("通道模板没有选择，无法执行操作!");
        return result;
    }
    std::vector<_TRACK_DEFINE_STRUCT_> tracks;
    if (!store.GetTemplateTracks(templateId, tracks)) {
        result.message = QStringLiteral("获取通道配置发生错误:\r\n    %1").arg(store.GetLastErrorText());
        return result;
    }
    for (const _TRACK_DEFINE_STRUCT_& track : tracks) {
        const QString path = ChannelFilePath(directory, track.TrackSubDirectory);
        // The entry is pushed before the empty-path check so channels keeps one entry per track,
        // whether found or not.
        result.channels.push_back(TaskImportEntry::For(track, path));
        if (path.isEmpty())
            continue;
        // Tried on each found file until one fills the name, so a file whose header does not read
        // passes the job to the next one.
        if (result.taskName.isEmpty())
            CImportFileHeader::DefaultTaskName(path, &result.taskName);
        ++result.matched;
    }
    // This message is set only after every track was tried, so the match still returns all
    // channels with empty paths.
    if (result.matched == 0)
        result.message = QStringLiteral("当前目录没有匹配到任何可用数据文件\r\n     请检查通道模板是否选择正确!");
    return result;
}
