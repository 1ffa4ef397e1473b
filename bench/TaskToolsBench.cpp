// The file tools' speed, each as a ratio to a reference measured in the same
// run, printed one a line as "name measured reference ratio":
//
//   task_continuity_2core  frames/s of the continuity check on two decoding
//                          threads; reference: frames/s of decoding the same
//                          frames one after the other on one core. Goal >= 1.7.
//   task_check_header      frames/s of the verification's header pass from
//                          the page cache; reference: 20,000 frames/s. Goal >= 1.
//   task_split_vs_cp       seconds to split the whole channel (written and
//                          synced); reference: seconds of `cp` of the same
//                          bytes and `sync` of the copy. Goal <= 1.3.
//
// The channel is real 2048 x 2000 rail frames (LUMETRA_RAIL_FRAMES_DIR)
// packed over and over into one big file in a temporary folder; each figure
// is the best of a few rounds, run in turns with its reference, so a busy
// moment of the machine counts less and falls on both alike.

#include "CCheckFileEngine.h"
#include "CSegmentEngine.h"
#include "CTaskStopFlag.h"
#include "CVerifySequenceEngine.h"
#include "BimfMaintenance.h"
#include "JpegCodec.h"
#include "WbimfFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kRounds = 5;

class SilentReport : public ITaskReport
{
public:
    void showText(TaskTextTarget, const QString&) override {}
    void showProgress(const TaskProgress&) override {}
    void addProblem(const TaskProblem&) override { ++problems; }
    void trace(const QString& line) override { std::fprintf(stderr, "%s\n", line.toUtf8().constData()); }
    int problems = 0;
};

std::vector<std::vector<uint8_t>> railFrames()
{
    std::vector<std::vector<uint8_t>> frames;
    const QDir dir(qEnvironmentVariable("LUMETRA_RAIL_FRAMES", QStringLiteral(LUMETRA_RAIL_FRAMES_DIR)));
    for (const QString& name : dir.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = file.readAll();
            frames.emplace_back(bytes.begin(), bytes.end());
        }
    }
    return frames;
}

bool writeChannel(const QString& dataPath, const std::vector<std::vector<uint8_t>>& frames, int count)
{
    JpegImageInfo info;
    if (!ReadJpegHeader(frames[0].data(), frames[0].size(), &info, nullptr))
        return false;
    std::unique_ptr<WbimfFile> writer(BIMFWirterCreateBimfFileAndIndex(
        QFile::encodeName(dataPath).constData(), QFile::encodeName(dataPath.chopped(5) + ".dex").constData()));
    UniversalTrackInfo_Ex header{};
    BimfCopyText(header.LineName, sizeof header.LineName, "bench");
    BimfCopyText(header.StartRunDate, sizeof header.StartRunDate, "2024-01-01");
    BimfCopyText(header.StartRunTime, sizeof header.StartRunTime, "00:00:00");
    header.HPixelNum = int16_t(info.width);
    header.VPixelNum = int16_t(info.height);
    if (!writer || !writer->SetFileHead(&header))
        return false;
    for (int i = 0; i < count; ++i) {
        const auto& jpeg = frames[size_t(i) % frames.size()];
        TrackImageJPG_ image{};
        image.pJpgData = const_cast<uint8_t*>(jpeg.data());
        image.JpgSize = int32_t(jpeg.size());
        image.ImageNumber = i + 1;
        image.M = int16_t(i % 1000);
        if (!writer->SaveImage(&image))
            return false;
    }
    return writer->Final(1, "2024-01-01", "01:00:00") != 0;
}

double seconds(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e9;
}

// The best seconds of the measured work and of its reference, run in turns,
// so that other load on the machine falls on both alike.
std::pair<double, double> bestSeconds(const std::function<void()>& measured, const std::function<void()>& reference)
{
    double bestMeasured = 1e300;
    double bestReference = 1e300;
    for (int round = 0; round < kRounds; ++round) {
        bestReference = std::min(bestReference, seconds(reference));
        bestMeasured = std::min(bestMeasured, seconds(measured));
    }
    return {bestMeasured, bestReference};
}

void printRatio(const char* name, double measured, double reference)
{
    std::printf("%s %.4g %.4g %.3f\n", name, measured, reference, measured / reference);
    std::fflush(stdout);
}

ILumetraDBInterface::_DB_TASK_STRUCT_ taskOf(const QString& dataPath, int frames)
{
    ILumetraDBInterface::_DB_TASK_STRUCT_ task;
    task.LineName = QStringLiteral("bench");
    ILumetraDBInterface::_TASK_TRACK_FILE_STRUCT_ file;
    file.FilePath = dataPath;
    file.TrackName = QStringLiteral("L1");
    file.TrackSubDirectory = QStringLiteral("L1");
    file.PhotoNum = frames;
    task.files.push_back(file);
    return task;
}

void continuity(const ILumetraDBInterface::_DB_TASK_STRUCT_& task, const std::vector<std::vector<uint8_t>>& frames,
                int count)
{
    JpegImageInfo info;
    ReadJpegHeader(frames[0].data(), frames[0].size(), &info, nullptr);
    std::vector<uint8_t> raster(size_t((info.width + 3) / 4 * 4) * size_t(info.height));
    const auto [checkSeconds, decodeSeconds] = bestSeconds(
        [&] {
            SilentReport report;
            CTaskStopFlag stop;
            CVerifySequenceEngine engine(task, report, stop);
            engine.setThreads(2);
            engine.run();
        },
        [&] {
            for (int i = 0; i < count; ++i) {
                const auto& jpeg = frames[size_t(i) % frames.size()];
                DecodeJpegGray(jpeg.data(), jpeg.size(), raster.data(), (info.width + 3) / 4 * 4, info.width,
                               info.height, nullptr, nullptr);
            }
        });
    printRatio("task_continuity_2core", count / checkSeconds, count / decodeSeconds);
}

void headerPass(const ILumetraDBInterface::_DB_TASK_STRUCT_& task, int count)
{
    double best = 1e300;
    for (int round = 0; round < kRounds; ++round) {
        best = std::min(best, seconds([&] {
            SilentReport report;
            CTaskStopFlag stop;
            CCheckFileEngine(task, report, stop).run();
        }));
    }
    printRatio("task_check_header", count / best, 20000.0);
}

void split(const ILumetraDBInterface::_DB_TASK_STRUCT_& task, int count, const QString& folder)
{
    const QString copy = folder + QStringLiteral("/copy.bimf");
    const QString source = task.files[0].FilePath;
    SegmentSettings settings;
    settings.startFrame = 1;
    settings.endFrame = count;
    settings.splitName = QStringLiteral("piece");
    settings.outputPath = folder;
    CSegmentEngine::CreateOutputTaskDirectory(settings);
    const auto [splitSeconds, copySeconds] = bestSeconds(
        [&] {
            SilentReport report;
            CTaskStopFlag stop;
            CSegmentEngine(task, settings, report, stop).run();
        },
        [&] {
            QFile::remove(copy);
            QProcess::execute(QStringLiteral("sh"),
                              {QStringLiteral("-c"), QStringLiteral("cp '%1' '%2' && cp '%3' '%4' && sync '%2' '%4'")
                                                         .arg(source, copy, source.chopped(5) + ".dex",
                                                              copy.chopped(5) + ".dex")});
        });
    printRatio("task_split_vs_cp", splitSeconds, copySeconds);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::max(10, std::atoi(argv[1])) : 600;
    const std::vector<std::vector<uint8_t>> frames = railFrames();
    QTemporaryDir dir;
    const QString dataPath = dir.filePath(QStringLiteral("L1/run.bimf"));
    QDir().mkpath(dir.filePath(QStringLiteral("L1")));
    if (frames.empty() || !writeChannel(dataPath, frames, count)) {
        std::fprintf(stderr, "no rail frames in LUMETRA_RAIL_FRAMES_DIR or the channel cannot be written\n");
        return 1;
    }
    const auto task = taskOf(dataPath, count);
    std::fprintf(stderr, "%d frames of %zu real rail frames\n", count, frames.size());
    continuity(task, frames, count);
    headerPass(task, count);
    split(task, count, dir.path());
    return 0;
}
