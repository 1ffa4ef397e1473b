#pragma once
// The defect types and the open task's channels as stored now, read again
// with every task and after the type manager, so types added since the
// start are listed, named and counted. User-interface thread.

#include "ILumetraDBInterface.h"

#include <QString>
#include <utility>
#include <vector>

class CFaultCounter;
class CFaultListModel;
class CGlobalObject;

class CFaultTaskNames
{
public:
    explicit CFaultTaskNames(CGlobalObject& global) : global_(global) {}

    // Reads both; the counter counts by the types, the model names by both.
    void Load(CFaultCounter& counter, CFaultListModel& model);
    const std::vector<_FAULTY_STANDER_STRUCT_>& Types() const { return types_; }
    // The channel filter's entries: name and channel id, in file order.
    std::vector<std::pair<QString, int>> ChannelEntries() const;

private:
    void loadChannels();

    CGlobalObject& global_;
    std::vector<_FAULTY_STANDER_STRUCT_> types_;
    std::vector<_TRACK_DEFINE_STRUCT_> channels_;
};
