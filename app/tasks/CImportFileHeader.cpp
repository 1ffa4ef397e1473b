/*
 * Opens a channel's big file through CTaskChannel, then either reads its file record and section
 * name or builds the default task name from its header. An open failure is traced under
 * lcTaskImport before false is returned, so callers only pass on the refusal text.
 */
#include "CImportFileHeader.h"

#include "CTaskChannel.h"
#include "HeaderFieldText.h"
#include "TaskFileHeader.h"

Q_LOGGING_CATEGORY(lcTaskImport, "lumetra.tasks.import")

namespace {

bool openTraced(CTaskChannel& channel)
{
    if (channel.open())
        return true;
    qCWarning(lcTaskImport).noquote() << channel.failureText();
    return false;
}

} // namespace

bool CImportFileHeader::Read(const QString& dataPath, TaskFile* file, QString* sectionName, QString* refusal)
{
    CTaskChannel channel(dataPath);
    if (!openTraced(channel)) {
        if (refusal)
            *refusal = channel.refusalText();
        return false;
    }
    ReadTaskFileHeader(channel, file);
    *sectionName = HeaderSectionName(channel);
    return true;
}

bool CImportFileHeader::DefaultTaskName(const QString& dataPath, QString* name)
{
    CTaskChannel channel(dataPath);
    if (!openTraced(channel))
        return false;
    *name = TaskNameOf(channel.header());
    return true;
}

QString CImportFileHeader::TaskNameOf(const UniversalTrackInfo_Ex& header)
{
    return QStringLiteral("%1(%2 %3)")
        .arg(HeaderFieldText(header.LineName), HeaderFieldText(header.StartRunDate), HeaderFieldText(header.StartRunTime));
}
