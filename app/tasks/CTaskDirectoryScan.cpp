#include "CTaskDirectoryScan.h"

#include "CTaskChannel.h"
#include "CTaskDirectoryMatch.h"
#include "TaskFileHeader.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

using TaskFile = ILumetraDBInterface::_TASK_TRACK_FILE_STRUCT_;

const _TRACK_DEFINE_STRUCT_* channelOf(const QString& subDirectory, const std::vector<_TRACK_DEFINE_STRUCT_>& tracks)
{
    for (const _TRACK_DEFINE_STRUCT_& track : tracks) {
        if (track.TrackSubDirectory.compare(subDirectory, Qt::CaseInsensitive) == 0)
            return &track;
    }
    return nullptr;
}

// The header's values a file record carries, as import reads them; a file
// that does not open keeps its path only, so the tools report it as they
// would a stored one.
void readHeader(TaskFile* file, ILumetraDBInterface::_DB_TASK_STRUCT_* task)
{
    CTaskChannel channel(file->FilePath);
    if (!channel.open())
        return;
    ReadTaskFileHeader(channel, file);
    if (task->LineName.isEmpty())
        task->LineName = file->LineName;
}

} // namespace

bool CTaskDirectoryScan::Scan(const QString& directory, ILumetraDBInterface* store, Task* task, QString* error)
{
    std::vector<_TRACK_DEFINE_STRUCT_> tracks;
    if (store)
        store->GetAllTracks(tracks);
    const QDir root(directory);
    task->TaskName = root.dirName();
    for (const QString& sub : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        // The file import would take.
        const QString path = CTaskDirectoryMatch::ChannelFilePath(directory, sub);
        if (path.isEmpty())
            continue;
        TaskFile file;
        file.FilePath = path;
        file.TrackSubDirectory = sub;
        const _TRACK_DEFINE_STRUCT_* track = channelOf(sub, tracks);
        file.TrackName = track ? track->TrackName : sub;
        file.TrackID = track ? track->TrackID : 0;
        file.ChannelID = track ? track->Track_ChannelID : 0;
        readHeader(&file, task);
        task->files.push_back(file);
    }
    // In channel order when the channel definitions are known, as a stored task lists them.
    const auto place = [&](const TaskFile& file) {
        for (size_t i = 0; i < tracks.size(); ++i)
            if (tracks[i].TrackSubDirectory.compare(file.TrackSubDirectory, Qt::CaseInsensitive) == 0)
                return i;
        return tracks.size();
    };
    std::stable_sort(task->files.begin(), task->files.end(),
                     [&](const TaskFile& a, const TaskFile& b) { return place(a) < place(b); });
    if (task->files.empty()) {
        *error = QStringLiteral("%1 holds no channel sub-directory with a .bimf file").arg(directory);
        return false;
    }
    return true;
}
