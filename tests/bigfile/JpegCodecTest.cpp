// LumetraJpeg: greyscale round trips, refusals before any write, and damaged
// streams contained as failures.
#include "JpegCodec.h"
#include "RgbJpeg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <thread>

namespace {

// Fills the first `width` bytes of each row with (3x + 5y) mod 256, so x=2, y=1 gives 11. Every
// byte from `width` up to `stride` stays 0, so a later write into row padding can be seen.
std::vector<uint8_t> gradient(int width, int height, int stride)
{
    std::vector<uint8_t> raster(static_cast<size_t>(stride) * height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            raster[static_cast<size_t>(y) * stride + x] = static_cast<uint8_t>((x * 3 + y * 5) & 0xFF);
    return raster;
}

// The raster is packed tightly, with stride equal to width, and encoded at quality 100. EXPECT is
// used instead of ASSERT because ASSERT cannot return from a function that returns a value. If
// encoding fails, the vector comes back as it is and the caller's own checks fail.
std::vector<uint8_t> encodeGradient(int width, int height)
{
    std::vector<uint8_t> jpeg;
    std::string error;
    const auto raster = gradient(width, height, width);
    EXPECT_TRUE(EncodeJpegGray(raster.data(), width, height, width, 100, &jpeg, &error)) << error;
    return jpeg;
}

} // namespace

TEST(JpegCodec, GreyRoundTripKeepsSizeAndPixelsAtQuality100)
{
    // The stride of 40 leaves three padding bytes after each 37-pixel row. The check at the end
    // reads the first of them.
    const int width = 37, height = 23, stride = 40;
    const auto source = gradient(width, height, stride);
    std::vector<uint8_t> jpeg;
    std::string error;
    ASSERT_TRUE(EncodeJpegGray(source.data(), width, height, stride, 100, &jpeg, &error)) << error;

    JpegImageInfo header;
    ASSERT_TRUE(ReadJpegHeader(jpeg.data(), jpeg.size(), &header, &error)) << error;
    EXPECT_EQ(header.width, width);
    EXPECT_EQ(header.height, height);
    EXPECT_EQ(header.components, 1);

    // The destination starts as all zeros, so the padding check below can tell that the decoder
    // left it alone.
    std::vector<uint8_t> decoded(static_cast<size_t>(stride) * height, 0);
    JpegImageInfo info;
    // The two values after the stride are the largest width and height the caller accepts. Here
    // they equal the image size, so this decode is within its limits.
    ASSERT_TRUE(DecodeJpegGray(jpeg.data(), jpeg.size(), decoded.data(), stride, width, height,
                               &info, &error)) << error;
    EXPECT_EQ(info.width, width);
    int worst = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t at = static_cast<size_t>(y) * stride + x;
            worst = std::max(worst, std::abs(int(decoded[at]) - int(source[at])));
        }
    // Quality 100 is still lossy, so each pixel may differ from its source by up to 3 levels.
    EXPECT_LE(worst, 3);
    // The padding after each row is not the decoder's to touch.
    EXPECT_EQ(decoded[width], 0);
}

TEST(JpegCodec, RefusesBeforeWritingAnything)
{
    const auto grey = encodeGradient(16, 8);
    const auto colour = MakeRgbJpeg(16, 8);
    struct Case
    {
        const char* name;
        const std::vector<uint8_t>* jpeg;
        int stride, maxWidth, maxHeight;
    } cases[] = {
        {"three components", &colour, 64, 64, 64},
        {"wider than the limit", &grey, 64, 15, 64},
        {"taller than the limit", &grey, 64, 64, 7},
        {"stride below the width", &grey, 15, 64, 64},
    };
    for (const Case& c : cases) {
        // A 64-wide stride times 8 rows needs 512 bytes, and this buffer holds 1024. The 0xAB fill
        // is a sentinel that any write would disturb.
        std::vector<uint8_t> dest(64 * 16, 0xAB);
        std::string error;
        EXPECT_FALSE(DecodeJpegGray(c.jpeg->data(), c.jpeg->size(), dest.data(), c.stride,
                                    c.maxWidth, c.maxHeight, nullptr, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        // The count of 0xAB bytes must still equal the buffer size, which proves the refusal came
        // before any byte was written.
        EXPECT_EQ(std::count(dest.begin(), dest.end(), 0xAB), long(dest.size())) << c.name;
    }
}

TEST(JpegCodec, DamagedStreamsFailWithAReason)
{
    const auto good = encodeGradient(64, 64);
    // The fixed seed makes the noise, and therefore any failure, repeat from run to run.
    std::mt19937 random(7);
    std::vector<uint8_t> noise(2000);
    for (auto& byte : noise)
        byte = static_cast<uint8_t>(random());
    std::vector<uint8_t> noiseAfterMarker = noise;
    // The stream starts with the JPEG start-of-image marker, so the random bytes are rejected
    // after that marker is seen rather than at the very first byte.
    noiseAfterMarker[0] = 0xFF;
    noiseAfterMarker[1] = 0xD8;
    const std::vector<uint8_t> truncated(good.begin(), good.begin() + good.size() / 2);
    const std::vector<uint8_t> headerOnly(good.begin(), good.begin() + 20);
    std::vector<uint8_t> scrambledScan = good;
    // Every seventh byte of the second half becomes 0xFF. The loop stops two bytes short, so the
    // last two bytes stay as the encoder wrote them.
    for (size_t i = good.size() / 2; i < good.size() - 2; i += 7)
        scrambledScan[i] = 0xFF;

    const std::vector<uint8_t>* streams[] = {&noise, &noiseAfterMarker, &truncated, &headerOnly,
                                             &scrambledScan};
    for (const auto* stream : streams) {
        std::vector<uint8_t> dest(64 * 64);
        std::string error;
        EXPECT_FALSE(DecodeJpegGray(stream->data(), stream->size(), dest.data(), 64, 64, 64,
                                    nullptr, &error));
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    EXPECT_FALSE(ReadJpegHeader(noise.data(), noise.size(), nullptr, &error));
    EXPECT_FALSE(ReadJpegHeader(nullptr, 0, nullptr, &error));
    EXPECT_EQ(error, "no JPEG data");
    // The header of a truncated stream is still readable: only decoding fails.
    JpegImageInfo info;
    EXPECT_TRUE(ReadJpegHeader(truncated.data(), truncated.size(), &info, &error));
    EXPECT_EQ(info.width, 64);
}

TEST(JpegCodec, EncoderRejectsBadArguments)
{
    std::vector<uint8_t> raster(16, 0);
    std::vector<uint8_t> out = {1, 2, 3};
    std::string error;
    EXPECT_FALSE(EncodeJpegGray(raster.data(), 0, 4, 4, 100, &out, &error));
    EXPECT_FALSE(EncodeJpegGray(raster.data(), 4, 4, 3, 100, &out, &error));
    EXPECT_FALSE(EncodeJpegGray(raster.data(), 4, 4, 4, 0, &out, &error));
    EXPECT_FALSE(EncodeJpegGray(nullptr, 4, 4, 4, 100, &out, &error));
    EXPECT_EQ(out, (std::vector<uint8_t>{1, 2, 3}));
}

TEST(JpegCodec, ThreadsDecodeAndEncodeAtOnce)
{
    const auto good = encodeGradient(128, 64);
    std::vector<uint8_t> bad(good.begin(), good.begin() + good.size() / 3);
    // The counter is atomic because four threads increment it at the same time.
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            std::vector<uint8_t> dest(128 * 64);
            for (int i = 0; i < 50; ++i) {
                // The choice alternates each iteration, and the thread index shifts it. At i=0,
                // thread 0 starts on the bad stream and thread 1 on the good one, so good and bad
                // decodes overlap.
                const auto& stream = (i + t) % 2 ? good : bad;
                const bool ok = DecodeJpegGray(stream.data(), stream.size(), dest.data(), 128, 128,
                                               64, nullptr, nullptr);
                // `stream` is a reference to one of the two vectors, so comparing addresses tells
                // which one it is. Success is expected exactly for the good stream.
                if (ok != (&stream == &good))
                    ++failures;
                std::vector<uint8_t> out;
                // The encoder takes whatever `dest` holds, even after a failed decode, so encoding
                // runs alongside other threads' decoding. A null error pointer is accepted.
                if (!EncodeJpegGray(dest.data(), 128, 64, 128, 90, &out, nullptr))
                    ++failures;
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(failures.load(), 0);
}

// A decode asked between block rows: one still wanted gives the same rows as
// one without the question; one no longer wanted ends early and fails.
TEST(JpegCodec, ADecodeNoLongerWantedStopsBetweenBlockRows)
{
    constexpr int Width = 64, Height = 96;
    const std::vector<uint8_t> jpeg = encodeGradient(Width, Height);
    std::vector<uint8_t> plain(Width * Height), asked(Width * Height);
    // This decode has no stop callback and gives the reference rows. All three decodes pass the
    // same third argument, so their outputs can be compared.
    ASSERT_TRUE(DecodeJpegGrayReduced(jpeg.data(), jpeg.size(), 2, plain.data(), Width, Width, Height, nullptr,
                                      nullptr));

    struct Asking
    {
        int questions = 0;
        int wantedFor = 0;
    };
    // The context comes back as const and is cast to mutable so the count can change. Each call
    // adds one and answers true while the count is at most `wantedFor`. With `wantedFor` 1, the
    // first call returns 1 ≤ 1 (true) and the second returns 2 ≤ 1 (false).
    const auto answer = [](const void* context) {
        auto& asking = *const_cast<Asking*>(static_cast<const Asking*>(context));
        return ++asking.questions <= asking.wantedFor;
    };
    // With a limit of 1000 the callback never says stop for an image of this size, so the result
    // must match `plain`.
    Asking always{0, 1000};
    const JpegDecodeStop wanted{answer, &always};
    ASSERT_TRUE(DecodeJpegGrayReduced(jpeg.data(), jpeg.size(), 2, asked.data(), Width, Width, Height, nullptr,
                                      nullptr, &wanted));
    EXPECT_EQ(asked, plain);
    EXPECT_GE(always.questions, 2) << "asked once per block row";

    Asking once{0, 1};
    const JpegDecodeStop leaving{answer, &once};
    std::string error;
    EXPECT_FALSE(DecodeJpegGrayReduced(jpeg.data(), jpeg.size(), 2, asked.data(), Width, Width, Height, nullptr,
                                       &error, &leaving));
    EXPECT_EQ(error, JpegDecodeStoppedMessage);
    // Exactly two calls show the decode stops at the first false answer and asks nothing more.
    EXPECT_EQ(once.questions, 2);
}
