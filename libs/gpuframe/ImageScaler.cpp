#include "ImageScaler.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define LUMETRA_SCALER_X86 1
#endif

namespace {

// Weights are fractions of 2^14; every sum stays inside 32 bits.
constexpr int WeightBits = 14;
constexpr uint32_t WeightOne = 1u << WeightBits;
constexpr int RowSumShift = 6;

// What one axis of the destination reads: for destination index i the source
// indices First[i] … First[i] + Count[i] − 1 with weights summing to WeightOne.
struct AxisTaps
{
    std::vector<int> First;
    std::vector<int> Count;
    std::vector<int> Offset;
    std::vector<uint32_t> Weights;
};

void AddNearestTap(AxisTaps& taps, int sourceLength, int targetLength, int index)
{
    const int64_t centre = (int64_t(2) * index + 1) * sourceLength / (int64_t(2) * targetLength);
    taps.First.push_back(std::min(int(centre), sourceLength - 1));
    taps.Count.push_back(1);
    taps.Weights.push_back(WeightOne);
}

// Destination pixel i covers [i·S, (i+1)·S) and source pixel j covers
// [j·D, (j+1)·D) in units of 1/D source pixels; the overlaps are exact
// integers summing to S. Rounding the running sum keeps the weights' total
// exactly WeightOne, so flat areas keep their value.
void AddAreaTaps(AxisTaps& taps, int sourceLength, int targetLength, int index)
{
    const int64_t begin = int64_t(index) * sourceLength;
    const int64_t end = begin + sourceLength;
    const int firstSource = int(begin / targetLength);
    const int lastSource = int((end - 1) / targetLength);
    int64_t covered = 0;
    uint32_t given = 0;
    for (int j = firstSource; j <= lastSource; ++j) {
        const int64_t overlap = std::min<int64_t>(int64_t(j + 1) * targetLength, end) - std::max<int64_t>(int64_t(j) * targetLength, begin);
        covered += overlap;
        const uint32_t upTo = uint32_t((covered * WeightOne + sourceLength / 2) / sourceLength);
        taps.Weights.push_back(upTo - given);
        given = upTo;
    }
    taps.First.push_back(firstSource);
    taps.Count.push_back(lastSource - firstSource + 1);
}

AxisTaps BuildTaps(int sourceLength, int targetLength)
{
    AxisTaps taps;
    taps.First.reserve(targetLength);
    taps.Count.reserve(targetLength);
    taps.Offset.reserve(targetLength);
    for (int i = 0; i < targetLength; ++i) {
        taps.Offset.push_back(int(taps.Weights.size()));
        if (targetLength >= sourceLength)
            AddNearestTap(taps, sourceLength, targetLength, i);
        else
            AddAreaTaps(taps, sourceLength, targetLength, i);
    }
    return taps;
}

// sums[k] (+)= weight × line[k], in blocks of 16 that the compiler turns
// into vector instructions even at -O2 (16-bit factors widened to 32 bits,
// which plain SSE2 multiplies).
template <bool Accumulate>
void WeighRow(const uint8_t* __restrict line, uint16_t weight, int samples, uint32_t* __restrict sums)
{
    constexpr int Block = 16;
    int k = 0;
    for (; k + Block <= samples; k += Block) {
        for (int i = 0; i < Block; ++i) {
            const uint32_t product = uint32_t(weight) * uint32_t(uint16_t(line[k + i]));
            sums[k + i] = Accumulate ? sums[k + i] + product : product;
        }
    }
    for (; k < samples; ++k) {
        const uint32_t product = uint32_t(weight) * line[k];
        sums[k] = Accumulate ? sums[k] + product : product;
    }
}

// sums[k] (+)= wa × a[k] + wb × b[k]: two source rows in one pass. SSE2's
// multiply-add of 16-bit pairs is exact here (weights at most 2^14, samples
// at most 255) and does eight products an instruction where the widened
// 32-bit multiply above does two.
template <bool Accumulate>
void WeighRowPair(const uint8_t* __restrict a, const uint8_t* __restrict b, uint16_t wa, uint16_t wb, int samples,
                  uint32_t* __restrict sums)
{
    int k = 0;
#if defined(__SSE2__)
    const __m128i weights = _mm_set1_epi32(int(uint32_t(wa) | (uint32_t(wb) << 16)));
    const __m128i zero = _mm_setzero_si128();
    for (; k + 16 <= samples; k += 16) {
        const __m128i rowA = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + k));
        const __m128i rowB = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + k));
        const __m128i low = _mm_unpacklo_epi8(rowA, rowB);   // a0 b0 a1 b1 … a7 b7
        const __m128i high = _mm_unpackhi_epi8(rowA, rowB);
        __m128i parts[4] = {_mm_madd_epi16(_mm_unpacklo_epi8(low, zero), weights),
                            _mm_madd_epi16(_mm_unpackhi_epi8(low, zero), weights),
                            _mm_madd_epi16(_mm_unpacklo_epi8(high, zero), weights),
                            _mm_madd_epi16(_mm_unpackhi_epi8(high, zero), weights)};
        auto* out = reinterpret_cast<__m128i*>(sums + k);
        for (int part = 0; part < 4; ++part) {
            if (Accumulate)
                parts[part] = _mm_add_epi32(parts[part], _mm_loadu_si128(out + part));
            _mm_storeu_si128(out + part, parts[part]);
        }
    }
#endif
    for (; k < samples; ++k) {
        const uint32_t products = uint32_t(wa) * a[k] + uint32_t(wb) * b[k];
        sums[k] = Accumulate ? sums[k] + products : products;
    }
}

// One destination row's weighted sum of source rows, per source sample; the
// rows two at a time (the reader keeps a row readable while the next one is
// asked for).
void SumSourceRows(const SourceRowReader& rowAt, const AxisTaps& rows, int row, int samples, uint32_t* sums)
{
    const uint32_t* weights = &rows.Weights[rows.Offset[row]];
    const int first = rows.First[row];
    const int count = rows.Count[row];
    int t = 0;
    for (; t + 1 < count; t += 2) {
        const uint8_t* a = rowAt(first + t);
        const uint8_t* b = rowAt(first + t + 1);
        if (t == 0)
            WeighRowPair<false>(a, b, uint16_t(weights[t]), uint16_t(weights[t + 1]), samples, sums);
        else
            WeighRowPair<true>(a, b, uint16_t(weights[t]), uint16_t(weights[t + 1]), samples, sums);
    }
    if (t < count) {
        if (t == 0)
            WeighRow<false>(rowAt(first + t), uint16_t(weights[t]), samples, sums);
        else
            WeighRow<true>(rowAt(first + t), uint16_t(weights[t]), samples, sums);
    }
}

// The values of destination column `column`, 0 … 255 per channel. The row
// sums lose their lowest fraction bits first, so that the column sum fits
// 32 bits: 255 × 2^8 per sample times weights summing to 2^14.
template <int Channels>
inline void ColumnValues(const AxisTaps& columns, int column, const uint32_t* sums, uint32_t* values)
{
    const int first = columns.First[column];
    const int count = columns.Count[column];
    const uint32_t* samples = sums + first * Channels;
    if (count == 1) {
        for (int channel = 0; channel < Channels; ++channel)
            values[channel] = (samples[channel] + WeightOne / 2) >> WeightBits;
        return;
    }
    const uint32_t* weights = &columns.Weights[columns.Offset[column]];
    uint32_t totals[Channels];
    for (int channel = 0; channel < Channels; ++channel)
        totals[channel] = 1u << (2 * WeightBits - RowSumShift - 1);
    for (int t = 0; t < count; ++t) {
        for (int channel = 0; channel < Channels; ++channel)
            totals[channel] += weights[t] * (samples[t * Channels + channel] >> RowSumShift);
    }
    for (int channel = 0; channel < Channels; ++channel)
        values[channel] = totals[channel] >> (2 * WeightBits - RowSumShift);
}

// Columns of at most three taps (a shrink by at most 2, the usual case once
// frames are decoded reduced) as a first sample and three weights, for a
// loop without branches. Empty when any column has more. The weights lie
// tap by tap (all first taps, then all second, then all third), so that a
// vector of columns loads its weights in one go.
constexpr int PackedTaps = 3;
struct PackedColumns
{
    std::vector<int> First;
    std::vector<uint32_t> Weights; // [tap × columns + column], zero where unused
};

PackedColumns PackColumns(const AxisTaps& columns, int sourceWidth)
{
    PackedColumns packed;
    const size_t count = columns.First.size();
    if (sourceWidth < PackedTaps)
        return packed;
    for (size_t c = 0; c < count; ++c) {
        if (columns.Count[c] > PackedTaps)
            return packed;
    }
    packed.First.resize(count);
    packed.Weights.assign(count * PackedTaps, 0);
    for (size_t c = 0; c < count; ++c) {
        // Taps near the right edge are read from further left, so that no
        // read passes the row's end.
        const int first = std::min(columns.First[c], sourceWidth - PackedTaps);
        packed.First[c] = first;
        for (int t = 0; t < columns.Count[c]; ++t)
            packed.Weights[size_t(columns.First[c] + t - first) * count + c]
                = columns.Weights[size_t(columns.Offset[c] + t)];
    }
    return packed;
}

constexpr uint32_t PackedRound = 1u << (2 * WeightBits - RowSumShift - 1);
constexpr int PackedShift = 2 * WeightBits - RowSumShift;

// The same values ColumnValues<1> gives: weights summing to WeightOne over
// the row sums with their lowest bits dropped, rounded once.
void WriteGreyColumnsOfPacked(const PackedColumns& packed, const uint32_t* sums, uint32_t* out, int from, int width)
{
    const size_t count = packed.First.size();
    const uint32_t* weights0 = packed.Weights.data();
    const uint32_t* weights1 = weights0 + count;
    const uint32_t* weights2 = weights1 + count;
    for (int c = from; c < width; ++c) {
        const uint32_t* samples = sums + packed.First[c];
        const uint32_t total = PackedRound + weights0[c] * (samples[0] >> RowSumShift)
                               + weights1[c] * (samples[1] >> RowSumShift) + weights2[c] * (samples[2] >> RowSumShift);
        out[c] = 0xFF000000u | ((total >> PackedShift) * 0x010101u);
    }
}

#if defined(LUMETRA_SCALER_X86)
// Sixteen columns at a time on processors with 512-bit word permutes. The
// row sums, their lowest bits dropped, fit 16 bits; less 32768 they fit the
// signed words that the multiply-add takes, and since a column's weights sum
// to WeightOne the bias comes back as one constant: the same totals, the same
// picture. A block takes its samples from one load of 32 words, so its
// columns must read no further than 31 samples from its first.
constexpr int BlockColumns = 16;
constexpr int BlockWords = 32;
constexpr int32_t SampleBias = 32768;

struct PermutedColumns
{
    int Blocks = 0;                    // whole blocks from column 0 that fit; the rest go the plain way
    std::vector<int> Base;             // a block's first sample
    std::vector<uint16_t> Pairs;       // per block and column: taps 0 and 1, from Base
    std::vector<uint16_t> Thirds;      // per block and column: tap 2 twice
    std::vector<int16_t> PairWeights;  // the weights of taps 0 and 1
    std::vector<int16_t> ThirdWeights; // the weight of tap 2, and 0
};

PermutedColumns PermuteColumns(const PackedColumns& packed, int width)
{
    PermutedColumns permuted;
    const size_t count = packed.First.size();
    for (int c = 0; c + BlockColumns <= width; c += BlockColumns) {
        const int base = packed.First[size_t(c)];
        if (packed.First[size_t(c + BlockColumns - 1)] + PackedTaps - 1 - base >= BlockWords)
            break;
        permuted.Base.push_back(base);
        for (int j = 0; j < BlockColumns; ++j) {
            const size_t column = size_t(c + j);
            const auto first = uint16_t(packed.First[column] - base);
            permuted.Pairs.insert(permuted.Pairs.end(), {first, uint16_t(first + 1)});
            permuted.Thirds.insert(permuted.Thirds.end(), {uint16_t(first + 2), uint16_t(first + 2)});
            permuted.PairWeights.insert(permuted.PairWeights.end(),
                                        {int16_t(packed.Weights[column]), int16_t(packed.Weights[count + column])});
            permuted.ThirdWeights.insert(permuted.ThirdWeights.end(),
                                         {int16_t(packed.Weights[2 * count + column]), int16_t(0)});
        }
        ++permuted.Blocks;
    }
    return permuted;
}

// GCC 12's own intrinsics leave a don't-care operand unset and warn of it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
__attribute__((target("avx512f,avx512bw"))) void WriteGreyRowPermuted(const PermutedColumns& permuted,
                                                                      const PackedColumns& packed,
                                                                      const uint32_t* sums, int samples,
                                                                      int16_t* biased, uint32_t* out, int width)
{
    int k = 0;
    const __m512i bias = _mm512_set1_epi32(SampleBias);
    for (; k + 16 <= samples; k += 16) {
        const __m512i shifted = _mm512_srli_epi32(_mm512_loadu_si512(sums + k), RowSumShift);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(biased + k),
                            _mm512_cvtepi32_epi16(_mm512_sub_epi32(shifted, bias)));
    }
    for (; k < samples; ++k)
        biased[k] = int16_t(int32_t(sums[k] >> RowSumShift) - SampleBias);
    const __m512i constant = _mm512_set1_epi32(int32_t(PackedRound + (uint32_t(SampleBias) << WeightBits)));
    const __m512i opaque = _mm512_set1_epi32(int32_t(0xFF000000u));
    for (int block = 0; block < permuted.Blocks; ++block) {
        const size_t word = size_t(block) * BlockWords;
        const __m512i blockSamples = _mm512_loadu_si512(biased + permuted.Base[size_t(block)]);
        const __m512i pairs = _mm512_permutexvar_epi16(_mm512_loadu_si512(&permuted.Pairs[word]), blockSamples);
        const __m512i thirds = _mm512_permutexvar_epi16(_mm512_loadu_si512(&permuted.Thirds[word]), blockSamples);
        __m512i total = _mm512_add_epi32(constant, _mm512_madd_epi16(pairs, _mm512_loadu_si512(&permuted.PairWeights[word])));
        total = _mm512_add_epi32(total, _mm512_madd_epi16(thirds, _mm512_loadu_si512(&permuted.ThirdWeights[word])));
        const __m512i grey = _mm512_srli_epi32(total, PackedShift);
        const __m512i pixels = _mm512_or_si512(_mm512_or_si512(grey, _mm512_slli_epi32(grey, 8)),
                                               _mm512_or_si512(_mm512_slli_epi32(grey, 16), opaque));
        _mm512_storeu_si512(out + size_t(block) * BlockColumns, pixels);
    }
    WriteGreyColumnsOfPacked(packed, sums, out, permuted.Blocks * BlockColumns, width);
}
#pragma GCC diagnostic pop

bool HasWordPermutes()
{
    static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
    return has;
}
#endif

void WriteGreyRow(const AxisTaps& columns, const uint32_t* sums, uint32_t* out, int width)
{
    uint32_t grey = 0;
    for (int c = 0; c < width; ++c) {
        ColumnValues<1>(columns, c, sums, &grey);
        out[c] = 0xFF000000u | (grey * 0x010101u);
    }
}

// Four byte channels in memory order; averaging each byte on its own is the
// same on either byte order and right for premultiplied pixels.
void WriteFourChannelRow(const AxisTaps& columns, const uint32_t* sums, uint8_t* out, int width)
{
    uint32_t values[4];
    for (int c = 0; c < width; ++c) {
        ColumnValues<4>(columns, c, sums, values);
        for (int channel = 0; channel < 4; ++channel)
            out[4 * c + channel] = uint8_t(values[channel]);
    }
}

bool RepeatsPreviousRow(const AxisTaps& rows, int row)
{
    return row > 0 && rows.Count[row] == 1 && rows.Count[row - 1] == 1 && rows.First[row] == rows.First[row - 1];
}

// The grey shrink's columns: in blocks of sixteen where the processor
// permutes words, else one by one.
class PackedRowWriter
{
public:
    PackedRowWriter(const AxisTaps& columns, int sourceWidth, int width)
        : width_(width), packed_(PackColumns(columns, sourceWidth))
    {
#if defined(LUMETRA_SCALER_X86)
        if (!packed_.First.empty() && HasWordPermutes()) {
            permuted_ = PermuteColumns(packed_, width);
            biased_.assign(size_t(sourceWidth) + BlockWords, 0);
        }
#endif
    }

    bool Usable() const { return !packed_.First.empty(); }

    void Write(const uint32_t* sums, uint32_t* out)
    {
#if defined(LUMETRA_SCALER_X86)
        if (permuted_.Blocks > 0) {
            WriteGreyRowPermuted(permuted_, packed_, sums, int(biased_.size()) - BlockWords, biased_.data(), out,
                                 width_);
            return;
        }
#endif
        WriteGreyColumnsOfPacked(packed_, sums, out, 0, width_);
    }

private:
    int width_ = 0;
    PackedColumns packed_;
#if defined(LUMETRA_SCALER_X86)
    PermutedColumns permuted_;
    std::vector<int16_t> biased_;
#endif
};

void ScaleInto(QSize sourceSize, int channels, const SourceRowReader& rowAt, QImage& into)
{
    const AxisTaps columns = BuildTaps(sourceSize.width(), into.width());
    const AxisTaps rows = BuildTaps(sourceSize.height(), into.height());
    const int samples = sourceSize.width() * channels;
    std::vector<uint32_t> sums(static_cast<size_t>(samples));
    const size_t rowBytes = size_t(into.width()) * 4;
    std::optional<PackedRowWriter> packed;
    if (channels == 1 && into.width() < sourceSize.width()) {
        packed.emplace(columns, sourceSize.width(), into.width());
        if (!packed->Usable())
            packed.reset();
    }
    for (int row = 0; row < into.height(); ++row) {
        uint8_t* out = into.scanLine(row);
        if (RepeatsPreviousRow(rows, row)) {
            std::memcpy(out, into.constScanLine(row - 1), rowBytes);
            continue;
        }
        SumSourceRows(rowAt, rows, row, samples, sums.data());
        if (packed)
            packed->Write(sums.data(), reinterpret_cast<uint32_t*>(out));
        else if (channels == 1)
            WriteGreyRow(columns, sums.data(), reinterpret_cast<uint32_t*>(out), into.width());
        else
            WriteFourChannelRow(columns, sums.data(), out, into.width());
    }
}

} // namespace

QImage::Format ScaledImageFormat(QImage::Format format)
{
    return format == QImage::Format_Grayscale8 || format == QImage::Format_RGB32 ? QImage::Format_RGB32
                                                                                : QImage::Format_ARGB32_Premultiplied;
}

void ScaleImage(const QImage& source, QSize size, QImage& into)
{
    if (source.isNull() || size.isEmpty()) {
        into = QImage();
        return;
    }
    const QImage::Format format = ScaledImageFormat(source.format());
    QImage converted;
    const QImage* input = &source;
    if (format == QImage::Format_ARGB32_Premultiplied && source.format() != format) {
        converted = source.convertToFormat(format);
        input = &converted;
    }
    if (into.size() != size || into.format() != format)
        into = QImage(size, format);
    if (into.isNull())
        return;
    ScaleInto(input->size(), input->format() == QImage::Format_Grayscale8 ? 1 : 4,
              [input](int y) { return input->constScanLine(y); }, into);
}

void ScaleRows(QSize sourceSize, QImage::Format sourceFormat, const SourceRowReader& rowAt, QSize size, QImage& into)
{
    const bool readable = sourceFormat == QImage::Format_Grayscale8 || sourceFormat == QImage::Format_RGB32;
    if (!readable || sourceSize.isEmpty() || size.isEmpty() || !rowAt) {
        into = QImage();
        return;
    }
    if (into.size() != size || into.format() != QImage::Format_RGB32)
        into = QImage(size, QImage::Format_RGB32);
    if (into.isNull())
        return;
    ScaleInto(sourceSize, sourceFormat == QImage::Format_Grayscale8 ? 1 : 4, rowAt, into);
}
