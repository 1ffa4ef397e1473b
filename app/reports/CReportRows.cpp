/*
 * Produces the per-defect texts of both reports and appends rows to the report table. The
 * constructor works out the direction word once and, when built from run inputs, reads the defect
 * types once. The channel and type lookups run per call through the kept lookup and list. The task
 * is held by reference, so a row builder must not outlive the task it was given.
 */
#include "CReportRows.h"

#include "CReportFields.h"
#include "CReportInputs.h"
#include "VCReportExport.h"

namespace {

QString DashWhenEmpty(const QString& text) { return text.isEmpty() ? QStringLiteral("-") : text; }

QString PositionText(const _FAULT_& fault) { return QStringLiteral("K%1 + %2").arg(fault.FaultKM).arg(fault.FaultM); }

} // namespace

CReportRows::CReportRows(const Task& task, TrackLookup findTrackDefine, std::vector<_FAULTY_STANDER_STRUCT_> standards)
    : task_(task),
      findTrackDefine_(std::move(findTrackDefine)),
      standards_(std::move(standards)),
      direction_(CReportFields::DirectionWord(task))
{
}

CReportRows::CReportRows(const CReportInputs& inputs)
    : CReportRows(inputs.task, inputs.findTrackDefine,
                  inputs.readStandards ? inputs.readStandards() : std::vector<_FAULTY_STANDER_STRUCT_>())
{
}

const _TRACK_DEFINE_STRUCT_* CReportRows::defineOf(const _FAULT_& fault) const
{
    // Without a lookup, every defect counts as having no channel definition.
    return findTrackDefine_ ? findTrackDefine_(fault.TrackID) : nullptr;
}

QString CReportRows::nameOf(const _TRACK_DEFINE_STRUCT_& define) const
{
    // The reversed-running name is used for any nonzero CarDirection.
    return task_.CarDirection != 0 ? define.TrackGoBack : define.TrackName;
}

QString CReportRows::ChannelName(const _FAULT_& fault) const
{
    const _TRACK_DEFINE_STRUCT_* define = defineOf(fault);
    return define ? nameOf(*define) : QString();
}

QString CReportRows::TypeName(const _FAULT_& fault) const
{
    // Linear search, where the first type with a matching id wins if ids repeat.
    for (const _FAULTY_STANDER_STRUCT_& standard : standards_)
        if (standard.StandardID == fault.FaultStandardID)
            return standard.StandardName;
    return {};
}

QString CReportRows::ImageRowText(const _FAULT_& fault) const
{
    return QStringLiteral("%1 %2 %3 %4").arg(direction_, ChannelName(fault), PositionText(fault), TypeName(fault));
}

QStringList CReportRows::ReviewRow(const _FAULT_& fault) const
{
    // A channel that is defined keeps its name even when that is empty (a
    // reversed-running name never entered); "-" marks a missing definition.
    const _TRACK_DEFINE_STRUCT_* define = defineOf(fault);
    return {PositionText(fault), define ? nameOf(*define) : QStringLiteral("-"), DashWhenEmpty(TypeName(fault))};
}

void CReportRows::AddRow(MLQ::VCReportExport& report, const QStringList& texts)
{
    // The UTF-8 copies are kept alive in their own vector, so the pointers in row point into live
    // buffers for the whole addRecordRow call.
    std::vector<QByteArray> encoded;
    encoded.reserve(size_t(texts.size()));
    for (const QString& text : texts)
        encoded.push_back(text.toUtf8());
    std::vector<const char*> row;
    for (const QByteArray& text : encoded)
        row.push_back(text.constData());
    // The library's answer is not looked at: a row it refuses is simply not printed.
    report.addRecordRow(Table, row, MLQ::CODE_MULTIBYTE);
}
