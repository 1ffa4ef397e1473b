// Grey maps: the linear and equalisation palettes of the image adjustment,
// rows mapped and mirrored into a texture, and how a track re-applies palette
// and flip to the frames in its textures.
#include "CGpuEngine.h"
#include "CGpuTexture.h"
#include "JpegFrameReader.h"
#include "TrackTestSupport.h"

#include <QImage>
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <vector>

namespace {

int Grey(const TrackPalette& palette, int index)
{
    const PaletteEntry& entry = palette[index];
    EXPECT_TRUE(entry.Red == entry.Blue && entry.Green == entry.Blue && entry.Reserved == 0) << index;
    return entry.Blue;
}

FrameRaster RasterOf(int width, int height, const std::function<uint8_t(int, int)>& value)
{
    FrameRaster raster;
    raster.Width = width;
    raster.Height = height;
    raster.Stride = FrameStride(width);
    raster.Bits.assign(static_cast<size_t>(raster.Stride) * height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            raster.Bits[y * raster.Stride + x] = value(x, y);
    return raster;
}

int TexturePixel(CFrameSlot& slot, int x, int y)
{
    std::lock_guard lock(slot.Lock);
    const QImage image = slot.Texture ? slot.Texture->GetImage() : QImage();
    return image.isNull() ? -1 : qGray(image.pixel(x, y));
}

// A horizontal ramp: column x is grey 10 + 4x.
uint8_t Ramp(int, int x, int)
{
    return static_cast<uint8_t>(10 + 4 * x);
}

} // namespace

TEST(TrackPaletteTest, LinearPaletteShiftsAndPivotsAroundMidGrey)
{
    const struct
    {
        int Brightness;
        int Contrast;
        int Index;
        int Grey;
    } cases[] = {
        {0, 10, 0, 0},     {0, 10, 77, 77},    {0, 10, 255, 255},   // identity
        {100, 10, 0, 100}, {100, 10, 155, 255}, {100, 10, 156, 255}, {100, 10, 60, 160},
        {0, 60, 105, 0},   {0, 60, 127, 127},  {0, 60, 149, 255},   {0, 60, 0, 0},
        {-200, 10, 200, 0}, {-200, 10, 255, 55},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Grey(BuildLinearPalette(c.Brightness, c.Contrast), c.Index), c.Grey)
            << "B " << c.Brightness << " C " << c.Contrast << " i " << c.Index;
}

TEST(TrackPaletteTest, EqualisationWithOneLevelMapsOnlyBlack)
{
    const FrameRaster zero = RasterOf(10, 4, [](int, int) { return uint8_t{0}; });
    const FrameRaster halfBlack = RasterOf(10, 4, [](int x, int) { return static_cast<uint8_t>(x < 5 ? 0 : 90); });
    const TrackPalette allBlack = BuildEqualisationPalette(zero, 1);
    const TrackPalette half = BuildEqualisationPalette(halfBlack, 1);
    EXPECT_EQ(Grey(allBlack, 0), 255);
    EXPECT_EQ(Grey(half, 0), 127);
    for (int i : {1, 90, 255}) {
        EXPECT_EQ(Grey(allBlack, i), i);
        EXPECT_EQ(Grey(half, i), i);
    }

    // Four levels: a quarter each of 0 … 3 climbs by a quarter of 255.
    const FrameRaster quarters = RasterOf(8, 2, [](int x, int) { return static_cast<uint8_t>(x / 2); });
    const TrackPalette spread = BuildEqualisationPalette(quarters, 4);
    EXPECT_EQ(Grey(spread, 0), 63);
    EXPECT_EQ(Grey(spread, 1), 127);
    EXPECT_EQ(Grey(spread, 3), 255);
    EXPECT_EQ(Grey(spread, 4), 4);
}

// Decoded rows reach a texture through the palette, mirrored when flipped,
// with no bitmap in between; rows stored bottom-up are read upwards.
TEST(TrackPaletteTest, RowsAreMappedAndMirroredOnTheirWayIntoTheTexture)
{
    std::unique_ptr<CGpuEngine, void (*)(CGpuEngine*)> engine(GpuframeCreateEngine(), GpuframeDestroyEngine);
    CGpuTexture* texture = engine->CreateTexture();
    texture->Create(3, 2);
    const uint8_t bottomUp[] = {4, 5, 6, 0, 1, 2, 3, 0}; // padded to 4
    const GreyRows rows{bottomUp + 4, -4, 3, 2};
    const TrackPalette palette = BuildLinearPalette(20, 10);
    const auto* entries = reinterpret_cast<const uint8_t*>(palette.data());
    const auto pixels = [&] {
        const QImage image = texture->GetImage();
        std::vector<int> values;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                values.push_back(qGray(image.pixel(x, y)));
        return values;
    };
    const auto mapped = [&](std::vector<int> indices) {
        for (int& index : indices)
            index = Grey(palette, index);
        return indices;
    };
    ASSERT_TRUE(texture->UploadGrey(QSize(3, 2), rows, entries, false));
    EXPECT_EQ(pixels(), mapped({1, 2, 3, 4, 5, 6}));
    ASSERT_TRUE(texture->UploadGrey(QSize(3, 2), rows, entries, true));
    EXPECT_EQ(pixels(), mapped({3, 2, 1, 6, 5, 4}));
    // Rows larger than the frame they stand for are refused.
    EXPECT_FALSE(texture->UploadGrey(QSize(2, 2), rows, entries, false));
    engine->ReleaseObject(texture);
}

// The tests below read the frames back from the slot textures.

TEST(TrackPaletteTest, PaletteReachesTheTexturesOfAVisibleChannel)
{
    EnginePtr engine(GpuframeCreateEngine());
    JpegFrameReader reader(20, 32, 16);
    StubImageWnd owner(2, 0);
    TrackPtr track = OpenedTrack(reader, owner, engine.get());
    track->SetCurrentFrame(5);
    const int level = JpegFrameReader::FlatLevel(5);
    ASSERT_EQ(TexturePixel(track->SlotAt(0), 3, 3), level);

    track->SetPalette(BuildLinearPalette(100, 10));
    EXPECT_EQ(TexturePixel(track->SlotAt(0), 3, 3), std::min(255, level + 100));

    // A hidden channel keeps its pictures; frames loaded later use the palette.
    track->SetVisible(0);
    track->SetPalette(IdentityPalette());
    EXPECT_EQ(TexturePixel(track->SlotAt(0), 3, 3), std::min(255, level + 100));
    track->SetPalette(BuildLinearPalette(-30, 10));
    track->SetCurrentFrame(9);
    EXPECT_EQ(TexturePixel(track->SlotAt(2), 3, 3), JpegFrameReader::FlatLevel(11) - 30);
}

TEST(TrackPaletteTest, FlipMirrorsEveryHeldFrameAndTwiceRestoresIt)
{
    EnginePtr engine(GpuframeCreateEngine());
    JpegFrameReader reader(20, 32, 16, Ramp);
    StubImageWnd owner(2, 0);
    TrackPtr track = OpenedTrack(reader, owner, engine.get());
    track->SetCurrentFrame(4);
    const auto rampAt = [&](int index, int x) { return TexturePixel(track->SlotAt(index), x, 7); };
    ASSERT_NEAR(rampAt(0, 0), 10, 2);
    ASSERT_NEAR(rampAt(0, 31), 134, 2);

    // The rows on screen (frames kept ready around them hold no picture).
    track->ToggleFlip();
    EXPECT_EQ(track->GetFlipped(), 1);
    for (int i = 0; i <= 2; ++i) {
        EXPECT_NEAR(rampAt(i, 0), 134, 2) << i;
        EXPECT_NEAR(rampAt(i, 31), 10, 2) << i;
    }
    // Frames loaded while flipped come in mirrored too, and so do frames
    // that were kept ready and come on screen.
    track->SetCurrentFrame(10);
    EXPECT_NEAR(rampAt(2, 0), 134, 2);
    track->SetCurrentFrame(11);
    EXPECT_NEAR(rampAt(2, 0), 134, 2);

    track->ToggleFlip();
    EXPECT_EQ(track->GetFlipped(), 0);
    for (int i = 0; i <= 2; ++i) {
        EXPECT_NEAR(rampAt(i, 0), 10, 2) << i;
        EXPECT_NEAR(rampAt(i, 31), 134, 2) << i;
    }
}

// With the raster engine a frame is kept only at the size it is drawn at;
// the renderer rebuilds it at a smaller zoom from the decoded rows, and only
// a zoom the rows are too coarse for reads the frame again.
TEST(TrackPaletteTest, FramesAreStoredAtTheDrawScaleAndReuploadedWithoutReading)
{
    EnginePtr engine(GpuframeCreateEngine());
    JpegFrameReader reader(20, 32, 16, Ramp);
    StubImageWnd owner(2, 0);
    TrackPtr track = OpenedTrack(reader, owner, engine.get());
    track->SetDrawScale(0.5, 0.5);
    track->SetCurrentFrame(10);
    const auto imageOf = [&](int index) {
        CFrameSlot& slot = track->SlotAt(index);
        std::lock_guard lock(slot.Lock);
        return slot.Texture->GetImage();
    };
    for (int i = 0; i <= 2; ++i)
        ASSERT_EQ(imageOf(i).size(), QSize(16, 8)) << i;
    // Frames kept ready above and below the screen hold only their rows.
    for (int i : {-2, -1, 3})
        EXPECT_TRUE(imageOf(i).isNull()) << i;
    // Columns 0 and 1 (10 and 14) averaged; the mirror keeps the size.
    EXPECT_NEAR(qGray(imageOf(0).pixel(0, 3)), 12, 2);
    track->ToggleFlip();
    EXPECT_EQ(imageOf(0).size(), QSize(16, 8));
    EXPECT_NEAR(qGray(imageOf(0).pixel(15, 3)), 12, 2);

    const int reads = reader.TotalReads();
    const auto reupload = [&](double scale) {
        track->SetDrawScale(scale, scale);
        CFrameSlot& slot = track->SlotAt(1);
        std::lock_guard lock(slot.Lock);
        return track->ReuploadSlot(1);
    };
    ASSERT_TRUE(reupload(0.25));
    EXPECT_EQ(imageOf(1).size(), QSize(8, 4));
    EXPECT_EQ(reader.TotalReads(), reads);
    ASSERT_TRUE(reupload(1.0));
    EXPECT_EQ(imageOf(1).size(), QSize(32, 16));
    EXPECT_NEAR(qGray(imageOf(1).pixel(31, 7)), 10, 2);
    EXPECT_EQ(reader.TotalReads(), reads + 1);
}

TEST(TrackPaletteTest, EngineGivenLaterGetsTheHeldFramesAndTakingItAwayEmptiesTheTrack)
{
    EnginePtr engine(GpuframeCreateEngine());
    JpegFrameReader reader(20, 32, 16);
    StubImageWnd owner(2, 0);
    TrackPtr track = OpenedTrack(reader, owner);
    track->SetCurrentFrame(7);
    EXPECT_EQ(track->GetResources(), nullptr);

    track->SetEngine(engine.get());
    EXPECT_NE(track->GetResources(), nullptr);
    EXPECT_EQ(TexturePixel(track->SlotAt(1), 0, 0), JpegFrameReader::FlatLevel(8));

    track->ResetDevice();
    EXPECT_EQ(TexturePixel(track->SlotAt(1), 0, 0), JpegFrameReader::FlatLevel(8));

    track->SetFaults({_FAULT_{}});
    track->SetEngine(nullptr);
    EXPECT_FALSE(track->HasReader());
    EXPECT_TRUE(track->GetFaults().empty());
    EXPECT_EQ(track->GetRingSize(), 0);
    EXPECT_EQ(track->GetResources(), nullptr);
}

TEST(TrackPaletteTest, LoaderThreadUploadsIntoTheTextures)
{
    EnginePtr engine(GpuframeCreateEngine());
    JpegFrameReader reader(40, 32, 16);
    StubImageWnd owner(4, 1);
    TrackPtr track = OpenedTrack(reader, owner, engine.get());
    for (int frame : {1, 17, 18, 30}) {
        track->SetCurrentFrame(frame);
        ASSERT_TRUE(WaitFor([&] { return WindowLoaded(*track, 4, 40); })) << frame;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(TexturePixel(track->SlotAt(i), 1, 1), JpegFrameReader::FlatLevel(frame + i)) << frame + i;
    }
    track->ToggleFlip();
    track->SetPalette(BuildLinearPalette(0, 20));
    track->CloseTrack();
}

namespace {

// Texture enough that equalising it and decoding it reduced both show.
uint8_t Weave(int frame, int x, int y)
{
    return static_cast<uint8_t>((x * 7 + y * 3 + frame * 11) % 200 + ((x / 9 + y / 7) % 2) * 40);
}

bool SamePalette(const TrackPalette& a, const TrackPalette& b)
{
    return std::memcmp(a.data(), b.data(), sizeof(TrackPalette)) == 0;
}

// One channel drawn at a quarter (its rows decoded reduced, so the clarity
// adjustment must read and decode the frame whole) loading on the calling
// thread and the same channel loading on the pool, both at frame 5.
class ClarityOnBothLoaders : public ::testing::Test
{
protected:
    ClarityOnBothLoaders()
    {
        callerOwner.SetZoom(0.25);
        poolOwner.SetZoom(0.25);
        caller = OpenedTrack(callerReader, callerOwner, engine.get());
        pool = OpenedTrack(poolReader, poolOwner, engine.get());
        caller->SetCurrentFrame(5);
        pool->SetCurrentFrame(5);
    }

    bool SamePictures()
    {
        for (int i = 0; i <= 2; ++i)
            if (TextureImage(*caller, i) != TextureImage(*pool, i))
                return false;
        return true;
    }

    EnginePtr engine{GpuframeCreateEngine()};
    JpegFrameReader callerReader{20, 64, 48, Weave};
    GatedReader poolReader{20, 64, 48, Weave};
    StubImageWnd callerOwner{2, 0};
    StubImageWnd poolOwner{2, 1};
    TrackPtr caller;
    TrackPtr pool;
};

} // namespace

// With loaders the clarity decode runs on the pool, never on the window's
// thread, and gives the palette and pictures the calling thread would.
TEST_F(ClarityOnBothLoaders, PoolMakesTheSamePaletteAndPicturesOffTheCallingThread)
{
    ASSERT_TRUE(WaitFor([&] { return WindowLoaded(*pool, 2, 20) && SamePictures(); }));
    const int readsHere = poolReader.ReadsOn(std::this_thread::get_id());
    const int repaints = poolOwner.RepaintSignals();
    poolReader.Hold(5);
    caller->ApplyClarity(5, 160);
    pool->ApplyClarity(5, 160);
    ASSERT_TRUE(poolReader.WaitUntilHeldAt(5)) << "the frame was not read on the pool";
    EXPECT_TRUE(SamePalette(pool->GetPalette(), IdentityPalette())) << "stored before the frame was read";
    ASSERT_FALSE(SamePalette(caller->GetPalette(), IdentityPalette()));

    poolReader.LetAll();
    EXPECT_TRUE(WaitFor([&] { return SamePalette(pool->GetPalette(), caller->GetPalette()) && SamePictures(); }));
    EXPECT_TRUE(WaitFor([&] { return poolOwner.RepaintSignals() > repaints; }));
    EXPECT_EQ(poolReader.ReadsOn(std::this_thread::get_id()), readsHere);
}

// The user's last word stands: a palette set while the clarity palette is
// being made is not replaced by it, and a later clarity request replaces an
// earlier one still open.
TEST_F(ClarityOnBothLoaders, WhatComesLaterWinsOverAClarityPaletteBeingMade)
{
    ASSERT_TRUE(WaitFor([&] { return WindowLoaded(*pool, 2, 20); }));
    const TrackPalette linear = BuildLinearPalette(40, 20);
    poolReader.Hold(5);
    pool->ApplyClarity(5, 160);
    ASSERT_TRUE(poolReader.WaitUntilHeldAt(5));
    pool->SetPalette(linear);
    poolReader.LetAll();
    pool->CloseTrack(); // waits for the pool's work on the track
    EXPECT_TRUE(SamePalette(pool->GetPalette(), linear));

    ASSERT_EQ(pool->OpenTrack(), 1);
    pool->SetCurrentFrame(5);
    ASSERT_TRUE(WaitFor([&] { return WindowLoaded(*pool, 2, 20); }));
    poolReader.Hold(5);
    pool->ApplyClarity(5, 160);
    ASSERT_TRUE(poolReader.WaitUntilHeldAt(5));
    pool->ApplyClarity(6, 90);
    caller->ApplyClarity(6, 90);
    poolReader.LetAll();
    EXPECT_TRUE(WaitFor([&] { return SamePalette(pool->GetPalette(), caller->GetPalette()); }));
}
