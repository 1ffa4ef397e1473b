/*
 * Builds the six channel big files that the control's benchmarks read, once per frame count, and
 * hands out their paths. MadeOnce keys a static map by count; on the first request it collects
 * grey 2048 x 2000 JPEGs through RailFrames and packs them with PackRailFrames, or runs
 * TaskSimulator through Simulate when none qualify. Each Made keeps its temporary folder for the
 * rest of the process, so the returned paths stay valid. Source reports which of the two routes
 * made the files for the default count.
 */
#include "SixChannelRun.h"

#include "BigFileMaker.h"
#include "JpegCodec.h"
#include "SimulatorOptions.h"
#include "TaskSimulator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <memory>

namespace
{
constexpr int FrameWidth = 2048;
constexpr int FrameHeight = 2000;

std::vector<std::vector<uint8_t>> RailFrames()
{
    std::vector<std::vector<uint8_t>> frames;
    const QDir dir(QStringLiteral(LUMETRA_RAIL_FRAMES_DIR));
    for (const QString& name : dir.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        JpegImageInfo info;
        const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
        // Frames whose header does not read, or that are colour or of another size, are skipped,
        // so every packed frame matches the header written in PackRailFrames.
        if (ReadJpegHeader(data, size_t(bytes.size()), &info, nullptr) && info.components == 1
            && info.width == FrameWidth && info.height == FrameHeight)
            frames.emplace_back(data, data + bytes.size());
    }
    return frames;
}

QStringList PackRailFrames(const QTemporaryDir& dir, const std::vector<std::vector<uint8_t>>& frames, int count)
{
    QStringList files;
    for (int channel = 0; channel < SixChannelRun::Channels; ++channel) {
        BigFileHeader header;
        header.frameWidth = FrameWidth;
        header.frameHeight = FrameHeight;
        BigFileMaker maker(header);
        for (int frame = 0; frame < count; ++frame)
            maker.addFrame(frames[size_t(frame + channel * 7) % frames.size()]);
        const QString path = dir.filePath(QStringLiteral("channel%1.bimf").arg(channel + 1));
        // qFatal ends the process, so the caller never receives a partial list.
        if (!maker.write(path))
            qFatal("cannot pack the rail frames into %s", qPrintable(path));
        files << path;
    }
    return files;
}

QStringList Simulate(const QTemporaryDir& dir, int count)
{
    SimulatorOptions options;
    options.outputDirectory = dir.filePath(QStringLiteral("task"));
    options.databasePath = QStringLiteral(LUMETRA_BENCH_DATABASE);
    options.channels = SixChannelRun::Channels;
    options.frames = count;
    options.width = FrameWidth;
    options.height = FrameHeight;
    SimulationSummary summary;
    QString error;
    if (!TaskSimulator(options).run(&summary, &error))
        qFatal("cannot simulate the benchmark run: %s", qPrintable(error));
    QStringList files;
    for (const ChannelPlan& channel : summary.channels)
        files << channel.dataPath;
    return files;
}

struct Made
{
    QTemporaryDir dir;
    QStringList files;
    const char* source = "";
};

const Made& MadeOnce(int count)
{
    // Keyed by frame count, so Files(40) and Files(10) each build their own folder once. There is
    // no lock, which is why callers stay on one thread.
    static std::map<int, std::unique_ptr<Made>> made;
    std::unique_ptr<Made>& run = made[count];
    if (!run) {
        run = std::make_unique<Made>();
        const std::vector<std::vector<uint8_t>> frames = RailFrames();
        // The simulator is used only when no real frame passed the checks in RailFrames.
        run->files = frames.empty() ? Simulate(run->dir, count) : PackRailFrames(run->dir, frames, count);
        run->source = frames.empty() ? "simulated frames" : "real frames";
    }
    return *run;
}
}

const QStringList& SixChannelRun::Files(int frames)
{
    return MadeOnce(frames).files;
}

const char* SixChannelRun::Source()
{
    // Builds the default-count files if no call has built them yet, so the label always names the
    // source of those files.
    return MadeOnce(FramesPerChannel).source;
}
