#pragma once
// Everything one run of a report needs, as plain data and small callables,
// so the program (open task, defect list, image control) and the admin tool
// (store, defect file, channel readers of its own) fill the same reports.

#include "BaseDataRecords.h"
#include "ControlRecords.h"
#include "ILumetraDBInterface.h"

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

class RbimfFile;

struct CReportInputs
{
    using Task = ILumetraDBInterface::_DB_TASK_STRUCT_;

    Task task;
    // The valid listed defects, in list order (copies: pictures raise their
    // box sizes, which must not reach the list).
    std::vector<_FAULT_> faults;
    // The channel definition of a TrackID, or null.
    std::function<const _TRACK_DEFINE_STRUCT_*(int trackId)> findTrackDefine;
    // The defect types, read again for every report.
    std::function<std::vector<_FAULTY_STANDER_STRUCT_>()> readStandards;
    // The open big file of a channel id, or null when the channel is not open.
    std::function<RbimfFile*(int channelId)> bigFileFor;
    // The horizontal ratio a channel is shown at.
    std::function<double(int trackId)> trackScale;
    QString programDirectory;
    // Where the pictures go; empty: "HTMLTemple/Track_Images" of the program
    // directory, as the program prints them.
    QString pictureDirectory;
    QString inspector;
    QString reviewer;
    int maxPerReport = 800;
    QDate today = QDate::currentDate();

    // readStandards over a store that outlives the report: the types as they
    // stand at each call, none without a store.
    static std::function<std::vector<_FAULTY_STANDER_STRUCT_>()> StandardsOf(ILumetraDBInterface* store)
    {
        return [store] {
            std::vector<_FAULTY_STANDER_STRUCT_> standards;
            if (store)
                store->GetFaultyStandards(standards);
            return standards;
        };
    }
};
