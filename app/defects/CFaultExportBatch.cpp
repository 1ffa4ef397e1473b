/*
 * Exports defect pictures. For each record it finds the reader of the record's channel and derives
 * a file name from the chosen path and the record's position and id. It then has the defect image
 * helpers write either the whole frame or the box region, at scale and ratio 1. Run walks the
 * records in order, sending a text for each one and a progress position only after a successful
 * write.
 */
#include "CFaultExportBatch.h"

#include "CFileReader.h"
#include "CMessageBoxStyle.h"
#include "CReaderSet.h"
#include "DefectImage.h"
#include "IPrgDlgNotify.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Scale and ratio of an exported picture: frame pixels as stored.
constexpr double ExportScale = 1.0;
constexpr double ExportRatio = 1.0;

} // namespace

QString CFaultExportBatch::FileNameFor(const QString& chosenPath, const _FAULT_& fault)
{
    const QFileInfo chosen(chosenPath);
    const QString fileName = chosen.fileName();
    // The extension is what follows the last dot, as the chosen name spells it.
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString base = dot < 0 ? fileName : fileName.left(dot);
    const QString extension = dot < 0 ? QStringLiteral(".jpg") : fileName.mid(dot);
    // Metres are not padded here: a chosen /out/pic.png with km 12, m 34 and id 7 gives
    // /out/pic_12KM_34M_7.png, and a chosen name pic gives pic_12KM_34M_7.jpg.
    const QString name = QStringLiteral("%1_%2KM_%3M_%4%5")
                             .arg(base)
                             .arg(fault.FaultKM)
                             .arg(fault.FaultM)
                             .arg(fault.FaultID)
                             .arg(extension);
    return QDir(chosen.path()).filePath(name);
}

RbimfFile* CFaultExportBatch::BigFileFor(CReaderSet& readers, int channelId)
{
    for (IDataReaderInterface* reader : readers.Readers()) {
        if (!reader || reader->GetChannelId() != channelId)
            continue;
        // The first reader of the channel decides, open or not.
        auto* fileReader = dynamic_cast<CFileReader*>(reader);
        return fileReader ? fileReader->GetFile() : nullptr;
    }
    return nullptr;
}

bool CFaultExportBatch::WriteOne(CReaderSet& readers, _FAULT_& fault, const QString& path, bool region)
{
    RbimfFile* bigFile = BigFileFor(readers, fault.FaultChannelID);
    if (!bigFile)
        return false;
    if (region)
        SaveDefectRegion(bigFile, fault, path, ExportScale, ExportRatio);
    else
        SaveDefectImage(bigFile, fault, path, ExportScale, ExportRatio, true);
    return true;
}

int CFaultExportBatch::ProgressPercent(int done, int count)
{
    // qint64 keeps done*100 from overflowing; 3 of 7 gives 42, and an empty batch counts as
    // complete.
    return count > 0 ? int(qint64(done) * 100 / count) : 100;
}

CFaultExportBatch::CFaultExportBatch(CReaderSet& readers, std::vector<_FAULT_*> records, QString chosenPath,
                                     bool regions)
    : readers_(readers), records_(std::move(records)), chosenPath_(std::move(chosenPath)), regions_(regions)
{
}

int CFaultExportBatch::Run(IPrgDlgNotify& notify)
{
    const int count = int(records_.size());
    int written = 0;
    // i runs from 1 so that the message numbers the records from 1.
    for (int i = 1; i <= count; ++i) {
        _FAULT_& fault = *records_[size_t(i - 1)];
        notify.SetMessage(QStringLiteral("正在导出第%1个缺陷图像").arg(i));
        if (!WriteOne(readers_, fault, FileNameFor(chosenPath_, fault), regions_))
            continue;
        ++written;
        // A skipped record does not move the bar, so the position only changes on writes.
        notify.SetPos(ProgressPercent(i, count));
    }
    notify.SetPos(100);
    notify.ShowMessage(QStringLiteral("导出图像成功!"), QStringLiteral("提示"), int(MessageBoxCodes::TypeInformation));
    return written;
}
