/*
 * Builds channel big files for tests: grey frames are encoded from a per-pixel function, a
 * BigFileMaker holds a header and the frames in memory, and write hands both to the library
 * writer, which makes the data file and its ".dex" index. The header is copied into the library's
 * fixed record at construction. The end date and time are held back until the final call, and
 * write stops at the first library failure.
 */
#include "BigFileMaker.h"

#include "JpegCodec.h"
#include "WbimfFile.h"

#include <QFile>

#include <cstring>
#include <memory>

std::vector<uint8_t> MakeGreyJpeg(int width, int height, const std::function<uint8_t(int, int)>& pixel)
{
    // The raster is packed row by row, so pixel (x, y) sits at y * width + x and the stride passed
    // to the encoder equals the width.
    std::vector<uint8_t> raster(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            raster[static_cast<size_t>(y) * width + x] = pixel(x, y);
    std::vector<uint8_t> jpeg;
    EncodeJpegGray(raster.data(), width, height, width, 100, &jpeg, nullptr);
    return jpeg;
}

std::vector<uint8_t> MakeFlatJpeg(int width, int height, uint8_t value)
{
    // Every pixel takes the same value, for example MakeFlatJpeg(64, 64, 100) gives a 64 x 64
    // frame of grey 100.
    return MakeGreyJpeg(width, height, [value](int, int) { return value; });
}

namespace {
template <size_t N>
void copyField(char (&field)[N], const QByteArray& text)
{
    // Zero-fills the fixed field, then copies at most N bytes: shorter text is zero-padded and
    // longer text is cut at N.
    std::memset(field, 0, N);
    std::memcpy(field, text.constData(), std::min<size_t>(N, text.size()));
}
} // namespace

BigFileMaker::BigFileMaker(const BigFileHeader& header)
{
    copyField(header_.LineCode, header.lineCode);
    copyField(header_.LineName, header.lineName);
    header_.RunDirection = header.runDirection;
    header_.CarDirection = header.carDirection;
    header_.KMDirection = header.kmDirection;
    header_.RailSide = header.railSide;
    copyField(header_.TrainNo, header.trainNo);
    copyField(header_.StartRunDate, header.startDate);
    copyField(header_.StartRunTime, header.startTime);
    header_.StartKm = header.startKm;
    header_.StartM = header.startM;
    header_.EndKM = header.endKm;
    header_.EndM = header.endM;
    header_.VResolution = header.vResolution;
    header_.HResolution = header.hResolution;
    // The vertical pixel count takes the frame height and the horizontal count the width, both
    // narrowed to 16 bits.
    header_.VPixelNum = static_cast<int16_t>(header.frameHeight);
    header_.HPixelNum = static_cast<int16_t>(header.frameWidth);
    header_.PhotoType = header.photoType;
    copyField(header_.SectionName, header.sectionName);
    // Kept out of the record because only Final takes the end date and time.
    endDate_ = header.endDate;
    endTime_ = header.endTime;
}

void BigFileMaker::addFrame(std::vector<uint8_t> jpeg)
{
    frames_.push_back(std::move(jpeg));
}

QString BigFileMaker::indexPathFor(const QString& dataPath)
{
    QString stem = dataPath;
    // Chops from the last dot to the end. For "/tmp/channel1.bimf" (18 characters, dot at 13) this
    // removes 5 characters, which gives "/tmp/channel1.dex".
    stem.chop(dataPath.size() - dataPath.lastIndexOf(QLatin1Char('.')));
    return stem + QStringLiteral(".dex");
}

bool BigFileMaker::write(const QString& dataPath) const
{
    std::unique_ptr<WbimfFile> writer(BIMFWirterCreateBimfFileAndIndex(
        QFile::encodeName(dataPath).constData(), QFile::encodeName(indexPathFor(dataPath)).constData()));
    if (!writer || !writer->SetFileHead(&header_))
        return false;
    for (size_t i = 0; i < frames_.size(); ++i) {
        TrackImageJPG_ image{};
        // The record points into frames_ rather than holding its own copy of the bytes.
        image.pJpgData = const_cast<unsigned char*>(frames_[i].data());
        image.JpgSize = static_cast<int32_t>(frames_[i].size());
        // Frames are numbered from 1, matching frame(number), which reads frames_[number - 1].
        // Every frame keeps the start km, while m and the capture time count up by one per frame
        // from 0 and from a fixed base.
        image.ImageNumber = static_cast<int32_t>(i + 1);
        image.Km = header_.StartKm;
        image.M = static_cast<int16_t>(i);
        image.CaptureTime = 1709600000 + static_cast<int32_t>(i);
        if (!writer->SaveImage(&image))
            return false;
    }
    return writer->Final(1, endDate_.constData(), endTime_.constData()) != 0;
}
