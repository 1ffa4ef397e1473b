#include "CReportRows.h"

#include "CReportFields.h"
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

QString CReportRows::ChannelName(const _FAULT_& fault) const
{
    const _TRACK_DEFINE_STRUCT_* define = findTrackDefine_ ? findTrackDefine_(fault.TrackID) : nullptr;
    if (!define)
        return {};
    return task_.CarDirection != 0 ? define->TrackGoBack : define->TrackName;
}

QString CReportRows::TypeName(const _FAULT_& fault) const
{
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
    return {PositionText(fault), DashWhenEmpty(ChannelName(fault)), DashWhenEmpty(TypeName(fault))};
}

void CReportRows::AddRow(MLQ::VCReportExport& report, const QStringList& texts)
{
    std::vector<QByteArray> encoded;
    encoded.reserve(size_t(texts.size()));
    for (const QString& text : texts)
        encoded.push_back(CReportFields::Cut(text).toUtf8());
    std::vector<const char*> row;
    for (const QByteArray& text : encoded)
        row.push_back(text.constData());
    // The library's answer is not looked at: a row it refuses is simply not printed.
    report.addRecordRow(Table, row, MLQ::CODE_MULTIBYTE);
}
