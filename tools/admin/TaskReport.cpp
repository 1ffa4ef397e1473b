/*
 * The report command builds an image or review report for one task into one or more PDF files.
 * ReportTask parses the request, opens the base store and reads the task, then its valid defects,
 * its channel definitions and its channel files. ConnectSources wires these into CReportInputs,
 * which are then moved into the chosen builder. PdfFinish is called once per finished report to
 * write its PDF and remembers any failure, so the exit code covers every file. Written PDF paths
 * go to out; everything else goes to err.
 */
#include "TaskReport.h"

#include "AdminCommand.h"
#include "CFaultCounter.h"
#include "CFaultExportBatch.h"
#include "CFaultStore.h"
#include "CFileReader.h"
#include "CImageReportBuilder.h"
#include "CReaderSet.h"
#include "CReportInputs.h"
#include "CReportSettings.h"
#include "CReviewReportBuilder.h"
#include "FaultFileLocation.h"
#include "FaultListRules.h"
#include "ProgramDirectory.h"
#include "TaskReaders.h"
#include "PromptsToStream.h"
#include "VCReportExport.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <limits>

using namespace Admin;

namespace
{
const QString TaskOption = QStringLiteral("--task");
const QString KindOption = QStringLiteral("--kind");
const QString InspectorOption = QStringLiteral("--inspector");
const QString ReviewerOption = QStringLiteral("--reviewer");
const QString MaxOption = QStringLiteral("--max");
const QString DatabaseOption = QStringLiteral("--db");
const QString PdfOption = QStringLiteral("--pdf");

struct ReportRequest
{
    int taskId = 0;
    // Always overwritten, since --kind is required.
    bool imageReport = true;
    QString inspector;
    QString reviewer;
    // --max is the one optional number; without it this keeps CReportSettings::DefaultMaxFaults.
    int maxPerReport = CReportSettings::DefaultMaxFaults;
    QString database;
    QString pdf;
};

QString Option(const ListingArguments& parsed, const QString& name)
{
    const auto found = parsed.options.find(name);
    return found == parsed.options.end() ? QString() : found->second;
}

bool Usage(const QString& text, QTextStream& err)
{
    err << "lumetra-admin: " << text << Qt::endl;
    return false;
}

bool ParseRequest(const QStringList& args, ReportRequest* request, QTextStream& err)
{
    ListingArguments parsed;
    const QStringList options = {TaskOption,  KindOption,     InspectorOption, ReviewerOption,
                                 MaxOption,   DatabaseOption, PdfOption};
    // A null targets list refuses any argument that is not an option, since the report takes no
    // positional argument.
    if (!ParseOptionArguments(args, options, &parsed, err, nullptr))
        return false;
    // Five options are required; only --max and --db may be left out.
    for (const QString& required : {TaskOption, KindOption, InspectorOption, ReviewerOption, PdfOption})
        if (!parsed.options.count(required))
            return Usage(QStringLiteral("report needs %1").arg(required), err);
    const int most = std::numeric_limits<int>::max();
    if (!NumberOption(parsed, TaskOption, 1, most, &request->taskId, err)
        || !NumberOption(parsed, MaxOption, 1, most, &request->maxPerReport, err))
        return false;
    const QString kind = Option(parsed, KindOption);
    if (kind != QLatin1String("image") && kind != QLatin1String("review"))
        return Usage(QStringLiteral("--kind is image or review, not %1").arg(kind), err);
    request->imageReport = kind == QLatin1String("image");
    request->inspector = Option(parsed, InspectorOption);
    request->reviewer = Option(parsed, ReviewerOption);
    request->database = parsed.options.count(DatabaseOption) ? Option(parsed, DatabaseOption) : ProgramDirectory();
    request->pdf = Option(parsed, PdfOption);
    // An explicit empty value, as in --pdf "", passes the required check and is caught here.
    if (request->pdf.isEmpty())
        return Usage(QStringLiteral("--pdf needs a file name"), err);
    return true;
}

int Failed(const QString& text, QTextStream& err)
{
    err << "lumetra-admin: " << text << Qt::endl;
    return ExitFailed;
}

// The channel files that open, as the program opens them for a task; the
// others are named and left out, so their defects get no picture.
void OpenReaders(const CReportInputs::Task& task, CReaderSet& readers, QTextStream& err)
{
    std::vector<TaskReaderRefusal> refused;
    // The set takes ownership of each opened reader through release().
    for (std::unique_ptr<CFileReader>& reader : OpenTaskReaders(task.files, &refused))
        readers.Add(reader.release());
    for (const TaskReaderRefusal& refusal : refused) {
        const QString why = refusal.reason.isEmpty() ? QStringLiteral("missing or unreadable") : refusal.reason;
        err << "lumetra-admin: channel file " << refusal.filePath << " left out: " << why << Qt::endl;
    }
}

// The valid defects in the order the defect list shows them with no filter
// and no sorted column.
bool ReadValidFaults(const CReportInputs::Task& task, std::vector<_FAULT_>* valid, QTextStream& err)
{
    const QString path = FaultFilePathFor(task);
    // A missing defect file is reported with its path when the task has one; without a path the
    // message ends after "defect file".
    if (!QFileInfo(path).isFile()) {
        err << "lumetra-admin: the task has no defect file" << (path.isEmpty() ? QString() : QStringLiteral(" at ") + path)
            << Qt::endl;
        return false;
    }
    CFaultStore store;
    std::vector<_FAULT_> queried;
    // Opening and querying must both answer 1, with channel, state and type all -1. The rows then
    // pass FilterAndCount with no filter, and only those with FaultState 1 are kept; the counter
    // is not read afterwards.
    if (store.OpenTaskFaultDB(task) != 1 || store.QueryFaults(-1, -1, -1, queried) != 1) {
        err << "lumetra-admin: cannot read the defects of " << path << Qt::endl;
        return false;
    }
    CFaultCounter counter;
    for (const _FAULT_& fault : FaultListRules::FilterAndCount(queried, std::nullopt, counter))
        if (fault.FaultState == 1)
            valid->push_back(fault);
    return true;
}

// OUT.pdf for a single report, OUT-1.pdf, OUT-2.pdf ... for several.
QString PdfPathFor(const QString& chosen, int number, int count)
{
    if (count <= 1)
        return chosen;
    const QFileInfo info(chosen);
    // For "out.PDF" as report 2 of 3, this gives "out-2.PDF". For "out" or "a.txt", the stem is
    // the whole path and ".pdf" is added, giving "out-2.pdf" or "a.txt-2.pdf".
    const bool pdfSuffix = info.suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0;
    const QString stem = pdfSuffix ? chosen.left(chosen.size() - info.suffix().size() - 1) : chosen;
    // Joined rather than formatted: the chosen path may itself hold "%1".
    const QString suffix = pdfSuffix ? QLatin1Char('.') + info.suffix() : QStringLiteral(".pdf");
    return stem + u'-' + QString::number(number) + suffix;
}

class PdfFinish
{
public:
    PdfFinish(QString chosen, QTextStream& out, QTextStream& err) : chosen_(std::move(chosen)), out_(out), err_(err) {}

    void operator()(MLQ::VCReportExport& report, int number, int count)
    {
        const QString path = PdfPathFor(chosen_, number, count);
        if (report.exportPdf(path.toUtf8().constData(), MLQ::CODE_MULTIBYTE)) {
            out_ << path << Qt::endl;
            return;
        }
        err_ << "lumetra-admin: cannot write " << path << ": " << report.lastError() << Qt::endl;
        // The builder is not told of the failure; failed() is read after Run.
        failed_ = true;
    }
    bool failed() const { return failed_; }

private:
    QString chosen_;
    QTextStream& out_;
    QTextStream& err_;
    bool failed_ = false;
};

// What the program's open task, store and image control give the reports,
// from the base database and the readers of this run (all outliving them).
void ConnectSources(CReportInputs& inputs, const std::vector<_TRACK_DEFINE_STRUCT_>& defines,
                    ILumetraDBInterface* store, CReaderSet& readers)
{
    // Answers a pointer into `defines`, or null when no definition has that TrackID, so the vector
    // must outlive every use of the inputs.
    const auto findDefine = [&defines](int trackId) -> const _TRACK_DEFINE_STRUCT_* {
        for (const _TRACK_DEFINE_STRUCT_& define : defines)
            if (define.TrackID == trackId)
                return &define;
        return nullptr;
    };
    inputs.findTrackDefine = findDefine;
    inputs.readStandards = CReportInputs::StandardsOf(store);
    // Captures the reader set by reference; it lives in ReportTask until after the builder's run.
    inputs.bigFileFor = [&readers](int channelId) { return CFaultExportBatch::BigFileFor(readers, channelId); };
    // The scale the program gives the image control for the channel.
    inputs.trackScale = [findDefine](int trackId) {
        const _TRACK_DEFINE_STRUCT_* define = findDefine(trackId);
        // An unknown channel gets scale 1.0.
        return define ? define->TrackScale : 1.0;
    };
}

int RunImageReport(CReportInputs inputs, PdfFinish& finish, QTextStream& err)
{
    CImageReportBuilder builder(std::move(inputs));
    // Parts().size() is the count of reports this run will make, announced on err before any is
    // written.
    const int parts = int(builder.Parts().size());
    if (parts == 0)
        return Failed(QStringLiteral("至少有一个有效缺陷才能生成图文报告,请重新设置过滤条件!"), err);
    err << QStringLiteral("本次将总共生成%1份报告").arg(parts) << Qt::endl;
    // std::ref hands the builder this PdfFinish itself rather than a copy, so failed() below sees
    // the failures recorded during the run.
    const int finished = builder.Run(std::ref(finish));
    // Fewer finished reports than parts is reported as a template load failure, with the builder's
    // path and error.
    if (finished < parts)
        return Failed(QStringLiteral("cannot load %1: %2").arg(builder.TemplatePath(), builder.templateError()), err);
    return finish.failed() ? ExitFailed : ExitDone;
}

int RunReviewReport(CReportInputs inputs, PdfFinish& finish, QTextStream& err)
{
    CReviewReportBuilder builder(std::move(inputs));
    // The builder's outcome selects the message; only Finished goes on to the PDF result.
    switch (builder.Run(std::ref(finish))) {
    case CReviewReportBuilder::Outcome::NoValidFaults:
        return Failed(QStringLiteral("至少有一个有效缺陷才能生成复核报告,请重新设置过滤条件!"), err);
    case CReviewReportBuilder::Outcome::TemplateFailed:
        return Failed(QStringLiteral("cannot load %1: %2").arg(builder.TemplatePath(), builder.templateError()), err);
    case CReviewReportBuilder::Outcome::Finished:
        break;
    }
    return finish.failed() ? ExitFailed : ExitDone;
}
}

int ReportTask(const QStringList& args, QTextStream& out, QTextStream& err)
{
    ReportRequest request;
    if (!ParseRequest(args, &request, err))
        return ExitUsage;
    StoreHandle store = OpenBaseStore(request.database, err);
    if (!store)
        return ExitFailed;
    CReportInputs inputs;
    // Any answer but 1 is treated as no such task.
    if (store->GetTask(request.taskId, inputs.task) != 1)
        return Failed(QStringLiteral("no task %1 in the base database").arg(request.taskId), err);

    // Prompts raised while defects are read and reports are built go to err and are answered with
    // OK, until ReportTask returns.
    PromptsToStream prompts(err);
    if (!ReadValidFaults(inputs.task, &inputs.faults, err))
        return ExitFailed;
    std::vector<_TRACK_DEFINE_STRUCT_> defines;
    if (!store->GetAllTracks(defines))
        return ReadFailed(*store, "the channel definitions", err);
    CReaderSet readers;
    OpenReaders(inputs.task, readers, err);
    // Pictures go to a folder of this run, so a program showing a report at
    // the same time never has its pictures replaced.
    QTemporaryDir pictures;
    // QTemporaryDir deletes its folder when it goes out of scope at the end of ReportTask, after
    // the builder has finished with the pictures.
    if (!pictures.isValid())
        return Failed(QStringLiteral("cannot make a folder for the pictures: %1").arg(pictures.errorString()), err);

    // This call must follow OpenReaders and the track read, because the callbacks keep references
    // to readers and defines.
    ConnectSources(inputs, defines, store.get(), readers);
    // The templates of the program directory --db names, else ours.
    inputs.programDirectory = SettingsDirectory(request.database);
    inputs.pictureDirectory = pictures.path();
    inputs.inspector = request.inspector;
    inputs.reviewer = request.reviewer;
    inputs.maxPerReport = request.maxPerReport;

    PdfFinish finish(request.pdf, out, err);
    return request.imageReport ? RunImageReport(std::move(inputs), finish, err)
                               : RunReviewReport(std::move(inputs), finish, err);
}
