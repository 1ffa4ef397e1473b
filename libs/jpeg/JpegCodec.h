#pragma once
// JPEG decoding and encoding over libjpeg, with its fatal errors contained: a
// corrupt stream fails the call with a reason and never ends the process.
// Each call builds and destroys its own codec, so any thread may call them.
// Cost: one pass over the stream; nothing is cached between calls. libjpeg's
// warnings are never printed; they become the error text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct JpegImageInfo
{
    int width = 0;
    int height = 0;
    int components = 0;
};

// Reads only the header. false with `error` set when it cannot be read.
bool ReadJpegHeader(const uint8_t* data, size_t size, JpegImageInfo* info, std::string* error);

// Decodes a single-component image into `dest` (rows `destStride` apart; a
// negative stride writes the rows upwards from `dest`, as a bottom-up bitmap
// stores them).
// Refuses (false) an image with more than one component or larger than
// maxWidth x maxHeight, before writing anything. `info` may be null.
// A truncated or damaged stream (libjpeg pads it and only warns) also fails;
// `dest` may then hold partly decoded rows.
bool DecodeJpegGray(const uint8_t* data, size_t size, uint8_t* dest, int destStride,
                    int maxWidth, int maxHeight, JpegImageInfo* info, std::string* error);

// The reductions the decoder applies in the DCT itself, which costs a fraction
// of a full decode followed by scaling: 1 (full size), 2, 4 or 8.
constexpr int JpegReductions[] = {8, 4, 2, 1};
// A side of `side` pixels decoded at 1/`reduction`.
inline int ReducedJpegSide(int side, int reduction) { return (side + reduction - 1) / reduction; }
// The largest reduction whose picture is still at least drawWidth x drawHeight
// for an image of width x height; 1 when it is drawn at full size or larger.
int LargestJpegReduction(int width, int height, int drawWidth, int drawHeight);

// Asked between block rows while a frame decodes: false stops the decode,
// which then fails (with JpegDecodeStoppedMessage). Plain data, since it is
// carried across the decoder's error jump.
struct JpegDecodeStop
{
    bool (*stillWanted)(const void* context) = nullptr;
    const void* context = nullptr;
};
constexpr const char* JpegDecodeStoppedMessage = "decoding stopped: the image is no longer wanted";

// DecodeJpegGray at 1/`reduction` (one of JpegReductions): `dest` receives
// ReducedJpegSide(width, reduction) x ReducedJpegSide(height, reduction)
// samples; `info` reports the full image. The limits apply to the full image.
// With `stop`, a decode no longer wanted ends early; `dest` then holds part
// of the image.
bool DecodeJpegGrayReduced(const uint8_t* data, size_t size, int reduction, uint8_t* dest, int destStride,
                           int maxWidth, int maxHeight, JpegImageInfo* info, std::string* error,
                           const JpegDecodeStop* stop = nullptr);

// Encodes a grey raster (rows `stride` apart) as a baseline greyscale JPEG.
// `quality` is 1 to 100; `out` is replaced only on success.
bool EncodeJpegGray(const uint8_t* source, int width, int height, int stride, int quality,
                    std::vector<uint8_t>* out, std::string* error);
