#pragma once
// The defect picture export without a window: the file name of each defect,
// the channel big file it is read from, and the batch over a list of records
// with its progress texts and positions. Runs on any thread (the progress
// dialog's worker); reads the readers' big files, which the caller keeps open
// and unchanged while it runs. Cost: one or two frame decodes and one encode
// per record. A record without an open channel, or a file that cannot be
// written, is skipped without a report.

#include "ControlRecords.h"

#include <QString>
#include <vector>

class CReaderSet;
class IPrgDlgNotify;
class RbimfFile;

class CFaultExportBatch
{
public:
    // "<dir>/<name>_<km>KM_<m>M_<id><ext>" of the chosen path; ".jpg" when
    // the chosen name has no extension.
    static QString FileNameFor(const QString& chosenPath, const _FAULT_& fault);
    // The big file of the open channel whose channel id is `channelId`, or null.
    static RbimfFile* BigFileFor(CReaderSet& readers, int channelId);
    // Writes one record's picture (the whole frame with its box, or only the
    // box region, which raises the record to at least 50 x 50) to the named
    // file. False when the channel has no open big file.
    static bool WriteOne(CReaderSet& readers, _FAULT_& fault, const QString& path, bool region);
    // Whole percent of `done` out of `count`, as the progress bar shows it.
    static int ProgressPercent(int done, int count);

    CFaultExportBatch(CReaderSet& readers, std::vector<_FAULT_*> records, QString chosenPath, bool regions);

    // The batch: per record its text and, once written, its percentage; then
    // 100 and the closing message. Answers the number of pictures written.
    int Run(IPrgDlgNotify& notify);

private:
    CReaderSet& readers_;
    std::vector<_FAULT_*> records_;
    QString chosenPath_;
    bool regions_;
};
