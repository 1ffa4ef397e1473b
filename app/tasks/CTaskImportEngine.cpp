/*
 * Imports a task from its entries. readFiles reads each entry's header, fills in the channel's
 * fields and advances the progress. Run builds the task record from the files that read and the
 * first section name found; store then adds the task and each of its files. Failures are shown
 * through the progress dialog's message box, and Run returns the new TaskID or -1.
 */
#include "CTaskImportEngine.h"

#include "CImportFileHeader.h"
#include "CImportTaskRecord.h"
#include "CMessageBoxStyle.h"
#include "IPrgDlgNotify.h"

#include <thread>

CTaskImportEngine::CTaskImportEngine(ILumetraDBInterface& store, std::chrono::milliseconds pause)
    : store_(store), pause_(pause)
{
}

QString CTaskImportEngine::Title()
{
    return QStringLiteral("任务导入");
}

QString CTaskImportEngine::HeadingText(int count)
{
    return QStringLiteral("当前需要导入[%1]个文件.....请耐心等待").arg(count);
}

int CTaskImportEngine::Run(const TaskImportEntries& entries, const QString& taskName, IPrgDlgNotify* notify)
{
    ReadFiles read = readFiles(entries, notify);
    // Run refuses the import only when no entry read at all, including when no entries were given.
    if (read.files.empty()) {
        tell(notify, QStringLiteral("当前没有可以添加的有效文件!添加任务失败!"));
        return -1;
    }
    notify->SetMessage(QStringLiteral("正在添加数据库任务......"));
    pause();
    Task task = CImportTaskRecord::Build(taskName, read.sectionName, std::move(read.files));
    return store(task, notify);
}

CTaskImportEngine::ReadFiles CTaskImportEngine::readFiles(const TaskImportEntries& entries,
                                                          IPrgDlgNotify* notify) const
{
    ReadFiles read;
    // The step uses integer division and the position is set to i*step after each entry. For
    // example, 3 entries give a step of 26 and positions 0, 26 and 52. With more than 80 entries
    // the step is 0.
    const int step = entries.empty() ? 0 : 80 / int(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const TaskImportEntry& entry = entries[i];
        notify->SetMessage(QStringLiteral("正在处理文件基础信息 通道:%1  ").arg(entry.channel.TrackName));
        QString refusal;
        // A refused file is reported and skipped, and the loop goes on, so the task keeps the
        // files that read.
        if (!readEntry(entry, &read, &refusal))
            tell(notify, QStringLiteral("处理文件信息:\r\n    通道:%1\r\n    文件%2\r\n发生错误!\r\n%3")
                             .arg(entry.channel.TrackName, entry.file.FilePath, refusal));
        pause();
        notify->SetPos(int(i) * step);
    }
    return read;
}

bool CTaskImportEngine::readEntry(const TaskImportEntry& entry, ReadFiles* read, QString* refusal) const
{
    ILumetraDBInterface::_TASK_TRACK_FILE_STRUCT_ file;
    QString sectionName;
    if (!CImportFileHeader::Read(entry.file.FilePath, &file, &sectionName, refusal))
        return false;
    // The first section a header names is the task's.
    if (read->sectionName.isEmpty())
        read->sectionName = sectionName;
    // These fields are set from the template's channel after the header read, so they carry the
    // channel's values.
    file.RailSide = entry.channel.TrackRailSide;
    file.ChannelID = entry.channel.Track_ChannelID;
    file.TrackName = entry.channel.TrackName;
    file.TrackID = entry.channel.TrackID;
    read->files.push_back(std::move(file));
    return true;
}

int CTaskImportEngine::store(Task& task, IPrgDlgNotify* notify)
{
    QString error;
    // On failure the progress jumps to kRangeHigh and no file is added.
    if (!store_.AddTask(task, error)) {
        notify->SetPos(kRangeHigh);
        tell(notify, QStringLiteral("添加任务发生错误!\r\n %1").arg(error));
        return -1;
    }
    // A file that cannot be added leaves the task without it, as designed;
    // the task itself is there and opens with the others. The trace says so.
    for (ILumetraDBInterface::_TASK_TRACK_FILE_STRUCT_& file : task.files) {
        // Each file is linked to task.TaskID as it stands after AddTask.
        file.TaskID = task.TaskID;
        if (!store_.AddTaskFile(file))
            qCWarning(lcTaskImport).noquote() << QStringLiteral("task %1: the file %2 was not stored: %3")
                                                     .arg(task.TaskID).arg(file.FilePath, store_.GetLastErrorText());
    }
    notify->SetPos(kRangeHigh);
    return task.TaskID;
}

void CTaskImportEngine::pause() const
{
    // A zero or negative pause skips the sleep entirely.
    if (pause_.count() > 0)
        std::this_thread::sleep_for(pause_);
}

void CTaskImportEngine::tell(IPrgDlgNotify* notify, const QString& text)
{
    notify->ShowMessage(text, QStringLiteral("提示"), MessageBoxCodes::TypeInformation);
}
