/*
 * Builds a simulated inspection task from the base database: the track definitions pick the
 * channels, and the defect standards map defect kinds to standard ids. run keeps a fixed order,
 * and each step reads what the one before left in the SimulationSummary: plan one channel for each
 * of the first options_.channels tracks, write every channel's data and index file on up to
 * MaxWorkers threads, name the task after the first channel's written header, then build a new
 * defect file with one row per recorded defect that has a standard. lines() turns the finished
 * summary into a report.
 */
#include "TaskSimulator.h"

#include "BaseDataReader.h"
#include "CFaultDatabaseCreator.h"
#include "CImportFileHeader.h"
#include "CFaultStore.h"
#include "ChannelRunWriter.h"
#include "DefectTypeCatalog.h"
#include "DeterministicRandom.h"
#include "FaultFileLocation.h"
#include "HeaderFieldText.h"
#include "ProgramDirectory.h"
#include "RunLayout.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <atomic>
#include <thread>

namespace
{
// Threads that write channels at once, the calling thread included.
constexpr int MaxWorkers = 2;

// Review states as an operator leaves them: mostly confirmed, some rejected,
// some still open. The same defect keeps its state in every frame it spans.
int32_t StateOf(const SurfaceDefect& defect)
{
    // The draw is 0 to 9 and depends only on the defect's key, so 0–1 (two in ten) rejects, 2–7
    // (six in ten) confirms and 8–9 leaves it pending; a draw of 5 gives FaultStateValid.
    const uint64_t draw = MixBits(defect.key ^ 0x57A7Eull) % 10;
    return draw < 2 ? FaultStateInvalid : draw < 8 ? FaultStateValid : FaultStatePending;
}

// The metre is padded to three digits, so 12 and 7 give "K12+007".
QString PositionText(int km, int m) { return QStringLiteral("K%1+%2").arg(km).arg(m, 3, 10, QLatin1Char('0')); }
}

QString TaskSimulator::TaskNameOf(const UniversalTrackInfo_Ex& header)
{
    return CImportFileHeader::TaskNameOf(header);
}

bool TaskSimulator::run(SimulationSummary* summary, QString* error) const
{
    // An empty option falls back to db/basedata.mdb under the program path.
    const QString databasePath = options_.databasePath.isEmpty() ? ProgramPath(QStringLiteral("db/basedata.mdb")) : options_.databasePath;
    std::vector<_TRACK_DEFINE_STRUCT_> tracks;
    std::vector<_FAULTY_STANDER_STRUCT_> standards;
    if (!BaseDataReader::Read(databasePath, &tracks, &standards, error))
        return false;
    // writeChannels walks the plans that planChannels appended, so the order matters; the task
    // name then comes from the first channel's written header.
    if (!planChannels(tracks, &summary->channels, error) || !writeChannels(summary, error))
        return false;
    summary->taskName = TaskNameOf(summary->results.front().header);
    return writeDefects(standards, summary, error);
}

bool TaskSimulator::planChannels(const std::vector<_TRACK_DEFINE_STRUCT_>& tracks, std::vector<ChannelPlan>* plans, QString* error) const
{
    // Only the first options_.channels tracks are used, in the database's order; fewer tracks than
    // asked is an error, and extra tracks are ignored.
    if (int(tracks.size()) < options_.channels) {
        *error = QStringLiteral("the base database defines %1 channels, the run asks for %2").arg(tracks.size()).arg(options_.channels);
        return false;
    }
    const QDir out(options_.outputDirectory);
    const QString stamp = options_.start.toString(QStringLiteral("yyyyMMdd_HHmmss"));
    for (int i = 0; i < options_.channels; ++i) {
        ChannelPlan plan;
        plan.ordinal = i + 1;
        plan.track = tracks[size_t(i)];
        plan.geometry = ChannelPlan::GeometryOf(plan.track);
        const QString folder = plan.track.TrackSubDirectory;
        // The folder name becomes a path under the output directory, so an empty name, one with a
        // '/', or ".." is refused before any folder is made.
        if (folder.isEmpty() || folder.contains(u'/') || folder == QLatin1String("..")) {
            *error = QStringLiteral("channel %1 (%2) has no usable sub-directory \"%3\"").arg(plan.ordinal).arg(plan.track.TrackName, folder);
            return false;
        }
        if (!out.mkpath(folder)) {
            *error = QStringLiteral("cannot make the folder %1").arg(out.filePath(folder));
            return false;
        }
        // Both files share one base inside the channel's folder, named after the folder and the
        // run's start time: folder "L1" gives "L1/L1_<stamp>.bimf" and "L1/L1_<stamp>.dex".
        const QString base = out.filePath(QStringLiteral("%1/%1_%2").arg(folder, stamp));
        plan.dataPath = base + QStringLiteral(".bimf");
        plan.indexPath = base + QStringLiteral(".dex");
        plans->push_back(plan);
    }
    return true;
}

bool TaskSimulator::writeChannels(SimulationSummary* summary, QString* error) const
{
    const SurfaceTextures textures(options_.seed);
    const RailSurfaceModel rails[2] = {RailSurfaceModel(options_.seed, 0), RailSurfaceModel(options_.seed, 1)};
    const RunLayout layout(options_);
    const size_t count = summary->channels.size();
    // One result slot per plan is made before the threads start, so each thread writes only its
    // own index and no slot moves.
    summary->results.assign(count, ChannelRunResult());

    // Channels are independent; a small pool takes them in turn.
    std::atomic<size_t> next{0};
    auto work = [&] {
        // next++ is atomic, so each index goes to exactly one thread; a thread stops at the first
        // index past the end.
        for (size_t i = next++; i < count; i = next++) {
            const ChannelPlan& plan = summary->channels[i];
            // The rail model follows the channel's geometry; textures, layout and both rail models
            // are shared read-only by all threads.
            summary->results[i] = ChannelRunWriter(options_, layout, plan, rails[plan.geometry.railIndex], textures).write();
        }
    };
    // The calling thread works too, so only workers - 1 threads are started: one channel starts
    // none, and zero channels run nothing.
    const int workers = int(std::min<size_t>(MaxWorkers, count));
    std::vector<std::thread> threads;
    for (int i = 1; i < workers; ++i)
        threads.emplace_back(work);
    work();
    for (std::thread& thread : threads)
        thread.join();

    // Results are looked at only after every thread has joined; the first failing channel in plan
    // order gives the message.
    for (const ChannelRunResult& result : summary->results) {
        if (!result.ok) {
            *error = result.error;
            return false;
        }
    }
    return true;
}

bool TaskSimulator::writeDefects(const std::vector<_FAULTY_STANDER_STRUCT_>& standards, SimulationSummary* summary, QString* error) const
{
    // The defect file is named for the task and sits directly in the output directory, beside the
    // channel folders.
    summary->faultFilePath = QDir(options_.outputDirectory).filePath(FaultFileNameFor(summary->taskName));
    // A rerun into the same directory replaces the defect file with its own.
    if (QFile::exists(summary->faultFilePath) && !QFile::remove(summary->faultFilePath)) {
        *error = QStringLiteral("cannot replace %1").arg(summary->faultFilePath);
        return false;
    }
    // Create makes the empty defect database, which must exist before CFaultStore can open it.
    if (!CFaultDatabaseCreator::Create(summary->faultFilePath, error))
        return false;
    CFaultStore store;
    if (!store.OpenFaultDBFile(summary->faultFilePath)) {
        *error = QStringLiteral("cannot open the new defect file %1").arg(summary->faultFilePath);
        return false;
    }
    const DefectTypeCatalog catalog(standards);
    for (size_t i = 0; i < summary->channels.size(); ++i) {
        for (const RecordedDefect& recorded : summary->results[i].defects) {
            _FAULT_ fault{};
            fault.FaultStandardID = catalog.standardIdFor(recorded.painted.defect.kind);
            if (fault.FaultStandardID == 0)
                continue;  // a database without defect types gets no rows
            // The channel and frame place the row; the km/m position and the box in frame pixels
            // come from what the writer painted.
            fault.FaultChannelID = summary->channels[i].track.Track_ChannelID;
            fault.FaultImage = recorded.frame;
            fault.FaultKM = recorded.km;
            fault.FaultM = recorded.m;
            fault.FaultX = recorded.painted.x;
            fault.FaultY = recorded.painted.y;
            fault.FaultCx = recorded.painted.width;
            fault.FaultCy = recorded.painted.height;
            fault.FaultState = StateOf(recorded.painted.defect);
            if (!store.AddFaultRecord(fault)) {
                *error = QStringLiteral("cannot add a defect to %1").arg(summary->faultFilePath);
                return false;
            }
            // Counts only rows actually added, so defects skipped for want of a standard are not
            // in the total.
            ++summary->defectRows;
        }
    }
    return true;
}

QStringList SimulationSummary::lines() const
{
    QStringList lines;
    // results is indexed like channels, so plan i and result i describe the same channel.
    for (size_t i = 0; i < channels.size(); ++i) {
        const ChannelPlan& plan = channels[i];
        const ChannelRunResult& result = results[i];
        const UniversalTrackInfo_Ex& h = result.header;
        lines << QStringLiteral("%1 %2: %3 frames %4x%5, %6 to %7, %8 %9 to %10, %11 defect boxes, %12 bytes, %13")
                     .arg(plan.track.TrackSubDirectory, plan.track.TrackName)
                     .arg(result.framesWritten).arg(h.HPixelNum).arg(h.VPixelNum)
                     .arg(PositionText(h.StartKm, h.StartM), PositionText(h.EndKM, h.EndM))
                     .arg(HeaderFieldText(h.StartRunDate), HeaderFieldText(h.StartRunTime), HeaderFieldText(h.EndRunTime))
                     .arg(result.defects.size()).arg(result.dataBytes)
                     .arg(QDir::toNativeSeparators(plan.dataPath));
        // Each channel's injected items follow its own line, indented.
        for (const QString& injected : result.injected)
            lines << QStringLiteral("  injected on %1: %2").arg(plan.track.TrackSubDirectory, injected);
    }
    lines << QStringLiteral("task %1: %2 defect rows in %3").arg(taskName).arg(defectRows).arg(QDir::toNativeSeparators(faultFilePath));
    return lines;
}
