// Decoding at drawing size: the reduction chosen for a zoom, and the drawn
// picture of a reduced decode against a full decode scaled to the same size,
// on real rail frames (when the shared folder has them) and a made frame.
#include "CGpuEngine.h"
#include "CGpuTexture.h"
#include "FrameSlotLoading.h"
#include "JpegFrameReader.h"
#include "TrackTestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

std::vector<std::vector<uint8_t>> RailFrames(int count)
{
    std::vector<std::vector<uint8_t>> frames;
    const QDir dir(QStringLiteral(LUMETRA_RAIL_FRAMES_DIR));
    for (const QString& name : dir.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (frames.size() < size_t(count) && file.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = file.readAll();
            frames.emplace_back(bytes.begin(), bytes.end());
        }
    }
    return frames;
}

// A rail-like frame: a bright head between darker ballast, with grain and a
// few sharp joints, where a reduced decode differs most.
std::vector<uint8_t> MadeFrame()
{
    const int width = 640, height = 480;
    std::vector<uint8_t> pixels(size_t(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double head = std::exp(-std::pow((x - 320) / 90.0, 2));
            const int grain = (x * 7 + y * 13) % 11 - 5;
            const int joint = (y % 160) < 3 ? -60 : 0;
            pixels[size_t(y) * width + x] = uint8_t(std::clamp(60 + int(150 * head) + grain + joint, 0, 255));
        }
    std::vector<uint8_t> jpeg;
    EncodeJpegGray(pixels.data(), width, height, width, 90, &jpeg, nullptr);
    return jpeg;
}

// The picture a texture stores for a frame drawn at `zoom`, uploaded from the
// frame decoded at 1/reduction.
QImage DrawnPicture(CGpuEngine& engine, const std::vector<uint8_t>& jpeg, int reduction, double zoom)
{
    JpegImageInfo info;
    EXPECT_TRUE(ReadJpegHeader(jpeg.data(), jpeg.size(), &info, nullptr));
    const int width = ReducedJpegSide(info.width, reduction);
    const int height = ReducedJpegSide(info.height, reduction);
    std::vector<uint8_t> rows(size_t(width) * height);
    std::string error;
    EXPECT_TRUE(DecodeJpegGrayReduced(jpeg.data(), jpeg.size(), reduction, rows.data(), width, info.width,
                                      info.height, nullptr, &error))
        << error;
    CGpuTexture* texture = engine.CreateTexture();
    texture->Create(info.width, info.height);
    texture->SetScale(zoom, zoom);
    const TrackPalette palette = IdentityPalette();
    EXPECT_TRUE(texture->UploadGrey(QSize(info.width, info.height), GreyRows{rows.data(), width, width, height},
                                    reinterpret_cast<const uint8_t*>(palette.data()), false));
    QImage picture = texture->GetImage();
    engine.ReleaseObject(texture);
    return picture;
}

struct Difference
{
    int largest = 0;
    double mean = 0;
    double withinTwo = 0; // share of pixels at most two grey levels apart
};

Difference Compare(const QImage& a, const QImage& b)
{
    Difference difference;
    long long sum = 0;
    long long close = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const int d = std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
            difference.largest = std::max(difference.largest, d);
            sum += d;
            close += d <= 2 ? 1 : 0;
        }
    const double pixels = double(a.width()) * a.height();
    difference.mean = double(sum) / pixels;
    difference.withinTwo = double(close) / pixels;
    return difference;
}

} // namespace

TEST(ReducedDecodeTest, TheLargestReductionThatStillCoversTheDrawing)
{
    struct Case
    {
        double zoom;
        int reduction;
    };
    // 2048 x 2000 frames: 1/2 gives 1024 x 1000, 1/4 512 x 500, 1/8 256 x 250.
    for (const Case& c : {Case{1.0, 1}, Case{2.0, 1}, Case{0.6, 1}, Case{0.5, 2}, Case{0.4, 2}, Case{0.25, 4},
                          Case{0.2, 4}, Case{0.125, 8}, Case{0.05, 8}, Case{0.0, 8}})
        EXPECT_EQ(SlotReductionFor(2048, 2000, c.zoom, c.zoom), c.reduction) << c.zoom;
    // The larger of the two scales decides; odd sides round up.
    EXPECT_EQ(SlotReductionFor(2048, 2000, 0.2, 0.5), 2);
    EXPECT_EQ(SlotReductionFor(1001, 999, 0.5, 0.5), 2);
    EXPECT_EQ(LargestJpegReduction(7, 7, 1, 1), 8);
}

// The reduced decode filters in the DCT rather than averaging pixels, so a
// pixel at a sharp edge may differ by more than a level or two; the picture
// as a whole is the same.
TEST(ReducedDecodeTest, DrawsTheSamePictureAsAFullDecodeScaledWithinAGreyLevel)
{
    EnginePtr engine(GpuframeCreateEngine());
    std::vector<std::vector<uint8_t>> frames = RailFrames(3);
    frames.push_back(MadeFrame());
    for (const std::vector<uint8_t>& jpeg : frames) {
        for (double zoom : {0.4, 0.2, 0.1}) {
            JpegImageInfo info;
            ASSERT_TRUE(ReadJpegHeader(jpeg.data(), jpeg.size(), &info, nullptr));
            const int reduction = SlotReductionFor(info.width, info.height, zoom, zoom);
            ASSERT_GT(reduction, 1);
            const QImage full = DrawnPicture(*engine, jpeg, 1, zoom);
            const QImage reduced = DrawnPicture(*engine, jpeg, reduction, zoom);
            ASSERT_EQ(reduced.size(), full.size());
            ASSERT_EQ(full.size(), QSize(int(info.width * zoom), int(info.height * zoom)));
            const Difference difference = Compare(full, reduced);
            SCOPED_TRACE(testing::Message() << info.width << " x " << info.height << " at " << zoom << ", 1/"
                                            << reduction << ": largest " << difference.largest << ", mean "
                                            << difference.mean << ", within two levels " << difference.withinTwo);
            // Real frames: a third of a grey level on average, 95 % of the
            // pixels within two levels.
            EXPECT_LE(difference.mean, 1.0);
            EXPECT_GE(difference.withinTwo, 0.9);
        }
    }
}

// A channel of 64 x 48 frames drawn at a quarter, two frames per screen,
// loading on the calling thread, at frame 5.
class QuarterZoomTrack : public ::testing::Test
{
protected:
    QuarterZoomTrack()
    {
        owner.SetZoom(0.25);
        track = OpenedTrack(reader, owner, engine.get());
        track->SetCurrentFrame(5);
    }

    EnginePtr engine{GpuframeCreateEngine()};
    JpegFrameReader reader{20, 64, 48};
    StubImageWnd owner{2, 0};
    TrackPtr track;
};

// A track decodes reduced for its drawing scale, and decodes again at full
// size once the zoom grows past what the rows hold.
TEST_F(QuarterZoomTrack, DecodesAtItsDrawingSizeAndAgainWhenTheZoomGrows)
{
    CFrameSlot& slot = track->SlotAt(0);
    {
        std::lock_guard lock(slot.Lock);
        EXPECT_EQ(slot.Reduction, 4);
        EXPECT_EQ(slot.DecodedWidth, 16);
        EXPECT_EQ(slot.ImageWidth, 64);
        EXPECT_EQ(slot.Texture->GetImage().size(), QSize(16, 12));
    }
    // The full-size grey image never comes from reduced rows.
    FrameRaster raster;
    ASSERT_TRUE(track->GetFrameGray(5, raster));
    EXPECT_EQ(raster.Width, 64);
    EXPECT_NEAR(raster.Bits[size_t(raster.Stride) * 40 + 60], JpegFrameReader::FlatLevel(5), 1);

    const int reads = reader.ReadCount(5);
    track->SetDrawScale(1.0, 1.0);
    std::lock_guard lock(slot.Lock);
    ASSERT_TRUE(track->ReuploadSlot(0));
    EXPECT_EQ(slot.Reduction, 1);
    EXPECT_EQ(slot.Texture->GetImage().size(), QSize(64, 48));
    EXPECT_EQ(reader.ReadCount(5), reads + 1);
}

// A frame kept ready below the screen holds only its rows; when it comes on
// screen after the zoom grew, it is decoded again rather than drawn blurred.
TEST_F(QuarterZoomTrack, AFrameComingOnScreenAfterTheZoomGrewIsDecodedAgain)
{
    const auto state = [&](int index) {
        CFrameSlot& slot = track->SlotAt(index);
        std::lock_guard lock(slot.Lock);
        return std::make_tuple(slot.FrameNo, slot.Reduction, slot.Texture->GetImage().size());
    };
    EXPECT_EQ(state(3), std::make_tuple(8, 4, QSize(0, 0)));

    track->SetDrawScale(1.0, 1.0);
    track->SetCurrentFrame(6);
    EXPECT_EQ(state(2), std::make_tuple(8, 1, QSize(64, 48)));
}
