#pragma once
// The texts of one defect's row in either report: its channel name (the
// reversed-running name when the task ran reversed), its type name and the
// two row layouts. Pure text work over the data given at construction; only
// building it from a run's inputs reads the store (the defect types, once).

#include "BaseDataRecords.h"
#include "ControlRecords.h"
#include "ILumetraDBInterface.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace MLQ { class VCReportExport; }
struct CReportInputs;

class CReportRows
{
public:
    using Task = ILumetraDBInterface::_DB_TASK_STRUCT_;
    using TrackLookup = std::function<const _TRACK_DEFINE_STRUCT_*(int trackId)>;

    static constexpr const char* Table = "DB";

    CReportRows(const Task& task, TrackLookup findTrackDefine, std::vector<_FAULTY_STANDER_STRUCT_> standards);
    // Over a report run's inputs (which must outlive it), reading the defect
    // types now: every report reads them afresh.
    explicit CReportRows(const CReportInputs& inputs);

    // Empty when no channel definition has the defect's TrackID.
    QString ChannelName(const _FAULT_& fault) const;
    // Empty when no defect type has the defect's FaultStandardID.
    QString TypeName(const _FAULT_& fault) const;

    // "<direction> <channel> K<km> + <m> <type>"
    QString ImageRowText(const _FAULT_& fault) const;
    // "K<km> + <m>", channel name ("-" when the channel has no definition),
    // type name ("-" when empty).
    QStringList ReviewRow(const _FAULT_& fault) const;

    // Appends a row to the table "DB". Texts go as they are: only the fields
    // have a buffer to fit, and a cut picture path would name no file.
    static void AddRow(MLQ::VCReportExport& report, const QStringList& texts);

private:
    const _TRACK_DEFINE_STRUCT_* defineOf(const _FAULT_& fault) const;
    QString nameOf(const _TRACK_DEFINE_STRUCT_& define) const;

    const Task& task_;
    TrackLookup findTrackDefine_;
    std::vector<_FAULTY_STANDER_STRUCT_> standards_;
    QString direction_;
};
