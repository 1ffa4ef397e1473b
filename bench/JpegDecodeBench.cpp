// Decoding one real 2048 x 2000 greyscale rail frame with LumetraJpeg, the way
// the control decodes every frame it shows, against libjpeg called directly
// in this process (BM_DecodeRailFrameLibjpeg, the reference of the figures
// script), and at the reductions the control decodes at for smaller
// drawings. bench/decode-vs-djpeg.sh times djpeg on the same frame.
#include "JpegCodec.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <jpeglib.h>

#define LUMETRA_BENCH_FRAME LUMETRA_RAIL_FRAMES_DIR "/1456470100032.jpg"

namespace {

std::vector<uint8_t> frameBytes()
{
    const char* path = std::getenv("LUMETRA_BENCH_FRAME");
    std::ifstream file(path ? path : LUMETRA_BENCH_FRAME, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
}

// The frame's header; false (the benchmark skipped) when it is no grey frame.
bool greyFrame(benchmark::State& state, const std::vector<uint8_t>& jpeg, JpegImageInfo& info)
{
    if (ReadJpegHeader(jpeg.data(), jpeg.size(), &info, nullptr) && info.components == 1)
        return true;
    state.SkipWithError("no greyscale frame at LUMETRA_BENCH_FRAME");
    return false;
}

void BM_DecodeRailFrame(benchmark::State& state)
{
    const std::vector<uint8_t> jpeg = frameBytes();
    JpegImageInfo info;
    if (!greyFrame(state, jpeg, info))
        return;
    std::vector<uint8_t> raster(static_cast<size_t>((info.width + 3) & ~3) * info.height);
    for (auto _ : state) {
        std::string error;
        if (!DecodeJpegGray(jpeg.data(), jpeg.size(), raster.data(), (info.width + 3) & ~3,
                            info.width, info.height, nullptr, &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(raster.data());
    }
    state.SetLabel(std::to_string(info.width) + "x" + std::to_string(info.height));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(jpeg.size()));
}
BENCHMARK(BM_DecodeRailFrame)->Unit(benchmark::kMillisecond);

// The plainest full decode libjpeg offers: its own error handler, rows read
// into the same raster. A valid frame is assumed (a broken one ends the run).
void BM_DecodeRailFrameLibjpeg(benchmark::State& state)
{
    const std::vector<uint8_t> jpeg = frameBytes();
    JpegImageInfo info;
    if (!greyFrame(state, jpeg, info))
        return;
    const size_t stride = size_t((info.width + 3) & ~3);
    std::vector<uint8_t> raster(stride * size_t(info.height));
    for (auto _ : state) {
        jpeg_decompress_struct decoder{};
        jpeg_error_mgr errors{};
        decoder.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&decoder);
        jpeg_mem_src(&decoder, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
        jpeg_read_header(&decoder, TRUE);
        decoder.out_color_space = JCS_GRAYSCALE;
        jpeg_start_decompress(&decoder);
        while (decoder.output_scanline < decoder.output_height) {
            JSAMPROW row = raster.data() + decoder.output_scanline * stride;
            jpeg_read_scanlines(&decoder, &row, 1);
        }
        jpeg_finish_decompress(&decoder);
        jpeg_destroy_decompress(&decoder);
        benchmark::DoNotOptimize(raster.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(jpeg.size()));
}
BENCHMARK(BM_DecodeRailFrameLibjpeg)->Unit(benchmark::kMillisecond);

// The frame decoded at 1/2, 1/4 and 1/8, as the control does for drawings
// that small.
void BM_DecodeRailFrameReduced(benchmark::State& state)
{
    const int reduction = int(state.range(0));
    const std::vector<uint8_t> jpeg = frameBytes();
    JpegImageInfo info;
    if (!greyFrame(state, jpeg, info))
        return;
    const int stride = (ReducedJpegSide(info.width, reduction) + 3) & ~3;
    std::vector<uint8_t> raster(size_t(stride) * size_t(ReducedJpegSide(info.height, reduction)));
    for (auto _ : state) {
        std::string error;
        if (!DecodeJpegGrayReduced(jpeg.data(), jpeg.size(), reduction, raster.data(), stride, info.width,
                                   info.height, nullptr, &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(raster.data());
    }
}
BENCHMARK(BM_DecodeRailFrameReduced)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_ReadHeaderRailFrame(benchmark::State& state)
{
    const std::vector<uint8_t> jpeg = frameBytes();
    for (auto _ : state) {
        JpegImageInfo info;
        benchmark::DoNotOptimize(ReadJpegHeader(jpeg.data(), jpeg.size(), &info, nullptr));
    }
}
BENCHMARK(BM_ReadHeaderRailFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
