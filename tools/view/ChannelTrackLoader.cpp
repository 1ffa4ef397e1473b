/*
 * Turns a list of channel files into numbered channels, each with its own reader, and can load the
 * defects of one defect file for every channel before building the control's tracks from them.
 * Open must come before LoadFaults and AddTracksTo, since both walk only the channels it opened.
 * LoadFaults may change a channel's id, which DefineOf then passes to its track.
 */
#include "ChannelTrackLoader.h"

#include "CFaultStore.h"
#include "CFileReader.h"
#include "FailWith.h"
#include "ILumetraDrawControlCore.h"
#include "ITrackInterface.h"
#include "OpenDefectFile.h"

#include <QFileInfo>
#include <algorithm>

// Each Channel is kept behind a unique_ptr in channels_, so a reader's address does not move as
// the vector grows, and tracks hold that address.
struct ChannelTrackLoader::Channel
{
    int trackId = 0;
    int channelId = 0;   // FaultChannelID of its defects and of new ones
    QString name;
    CFileReader reader;
    std::vector<_FAULT_> faults;
};

namespace
{
bool IsReadableFile(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isReadable();
}
}

ChannelTrackLoader::ChannelTrackLoader() = default;

ChannelTrackLoader::~ChannelTrackLoader() = default;

bool ChannelTrackLoader::Open(const QStringList& files, QString* error)
{
    channels_.clear();
    // Channels are gathered apart and moved in only at the end, so a failure leaves channels_
    // empty.
    std::vector<std::unique_ptr<Channel>> opened;
    for (const QString& path : files) {
        if (!IsReadableFile(path))
            return Fail(error, QStringLiteral("cannot open \"%1\": no such readable file").arg(path));
        auto channel = std::make_unique<Channel>();
        // TrackIDs count from 1 in list order, and the channel id starts equal to the TrackID.
        channel->trackId = int(opened.size()) + 1;
        channel->channelId = channel->trackId;
        // The base name drops only the last suffix: "L1.part.bimf" gives "L1.part".
        channel->name = QFileInfo(path).completeBaseName();
        CFileReader::TaskFileRecord record;
        record.FilePath = path;
        record.TrackID = channel->trackId;
        record.TrackName = channel->name;
        if (!channel->reader.OpenFromTaskFile(record))
            return Fail(error, QStringLiteral("cannot open \"%1\": not a readable big file with its .dex index beside it")
                                   .arg(path));
        opened.push_back(std::move(channel));
    }
    channels_ = std::move(opened);
    return true;
}

bool ChannelTrackLoader::LoadFaults(const QString& defectFile, const std::function<int(int)>& channelIdOfTrack,
                                    QString* error)
{
    CFaultStore store;
    if (!OpenDefectFile(store, defectFile, error))
        return false;
    for (const auto& channel : channels_) {
        std::vector<_FAULT_> faults;
        // The callback may map a track to another channel id; that id selects the rows and stays
        // the channel's id afterwards.
        const int channelId = channelIdOfTrack(channel->trackId);
        if (!store.LoadChannelFaults(channelId, faults))
            return Fail(error, QStringLiteral("cannot read the defects of \"%1\" from \"%2\"").arg(channel->name, defectFile));
        // Without a task the store knows no TrackIDs; the viewer's are its own.
        for (_FAULT_& fault : faults)
            fault.TrackID = channel->trackId;
        channel->channelId = channelId;
        channel->faults = std::move(faults);
    }
    return true;
}

void ChannelTrackLoader::AddTracksTo(ILumetraDrawControlCore& control, QSize fastenSize) const
{
    for (const auto& channel : channels_) {
        ITrackInterface* track = nullptr;
        control.NewTrack(&track);
        // A track the control does not create is skipped, and EndAddTracks runs even when no track
        // was added.
        if (!track)
            continue;
        track->SetReader(&channel->reader);
        track->SetTrackInfo(channel->trackId, channel->name);
        track->SetTrackDefine(DefineOf(*channel));
        track->SetFastenSize(fastenSize.width(), fastenSize.height());
        track->SetFaults(channel->faults);
        control.AddTrack(track);
    }
    control.EndAddTracks();
}

_TRACK_DEFINE_STRUCT_ ChannelTrackLoader::DefineOf(const Channel& channel)
{
    const CFileReader::TaskFileRecord& header = channel.reader.FileRecord();
    _TRACK_DEFINE_STRUCT_ define;
    define.TrackID = channel.trackId;
    define.TrackName = channel.name;
    define.Track_ChannelID = channel.channelId;
    define.TrackVertResolution = MillimetresPerPixel(header.VResolution);
    define.TrackHorzResolution = MillimetresPerPixel(header.HResolution);
    return define;
}

double ChannelTrackLoader::MillimetresPerPixel(int micrometres)
{
    // For example, 250 micrometres gives 0.25 mm, and zero or a negative value gives 0.
    return micrometres > 0 ? micrometres / 1000.0 : 0.0;
}

int ChannelTrackLoader::TrackCount() const
{
    return int(channels_.size());
}

int ChannelTrackLoader::MaxFrameCount() const
{
    int frames = 0;
    for (const auto& channel : channels_)
        frames = std::max(frames, channel->reader.GetFrameCount());
    return frames;
}

QString ChannelTrackLoader::TrackName(int trackId) const
{
    // TrackIDs are 1-based positions in channels_, and any other id gets an empty name.
    return trackId >= 1 && trackId <= TrackCount() ? channels_[size_t(trackId - 1)]->name : QString();
}

const std::vector<_FAULT_>& ChannelTrackLoader::Faults(int trackId) const
{
    // An id out of range gets this static empty list, so the returned reference stays valid.
    static const std::vector<_FAULT_> none;
    return trackId >= 1 && trackId <= TrackCount() ? channels_[size_t(trackId - 1)]->faults : none;
}
