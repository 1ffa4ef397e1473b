/*
 * Rebuilds, on each Load, the defect types and the open task's channels from the database
 * interface held by the global object. It hands the types to the counter and maps from id to name
 * to the list model. Load runs loadChannels before building the channel map, and ChannelEntries
 * and Types show only the last Load.
 */
#include "CFaultTaskNames.h"

#include "CFaultCounter.h"
#include "CFaultListModel.h"
#include "CGlobalObject.h"

#include <algorithm>
#include <unordered_map>

void CFaultTaskNames::Load(CFaultCounter& counter, CFaultListModel& model)
{
    types_.clear();
    // Without a database interface the types stay empty, and the counter and model still receive
    // the empty lists.
    if (ILumetraDBInterface* db = global_.GetDBInterface())
        db->GetFaultyStandards(types_);
    counter.SetTypes(types_);
    loadChannels();
    std::unordered_map<int, QString> channelNames;
    // Walking backwards lets earlier entries overwrite later ones. With channels A then B both on
    // id 4, B is written first and A ends as the name. The type map below follows the same rule
    // for duplicate StandardIDs.
    for (auto it = channels_.crbegin(); it != channels_.crend(); ++it)   // the first channel of an id wins
        channelNames[it->Track_ChannelID] = it->TrackName;
    std::unordered_map<int, QString> typeNames;
    for (auto it = types_.crbegin(); it != types_.crend(); ++it)
        typeNames[it->StandardID] = it->StandardName;
    model.SetNames(std::move(channelNames), std::move(typeNames));
}

// The open task's channels in file order: the channel definition of each
// file's TrackID.
void CFaultTaskNames::loadChannels()
{
    channels_.clear();
    const CGlobalObject::Task* task = global_.GetCurrentTask();
    ILumetraDBInterface* db = global_.GetDBInterface();
    // With no task or no database interface, channels_ stays empty and ChannelEntries answers
    // nothing.
    if (!db || !task)
        return;
    std::vector<_TRACK_DEFINE_STRUCT_> tracks;
    db->GetAllTracks(tracks);
    // A file whose TrackID has no track definition is left out, so ChannelEntries can be shorter
    // than the task's file list.
    for (const auto& file : task->files) {
        const auto found = std::find_if(tracks.cbegin(), tracks.cend(),
                                        [&file](const _TRACK_DEFINE_STRUCT_& t) { return t.TrackID == file.TrackID; });
        if (found != tracks.cend())
            channels_.push_back(*found);
    }
}

std::vector<std::pair<QString, int>> CFaultTaskNames::ChannelEntries() const
{
    std::vector<std::pair<QString, int>> entries;
    for (const auto& channel : channels_)
        entries.emplace_back(channel.TrackName, channel.Track_ChannelID);
    return entries;
}
