#pragma once
// Decodes the frames of one big file ahead of the one who examines them, on
// several threads, into a small ring of rasters; the examiner takes them
// strictly in frame order, so what it computes is the same as decoding one
// frame after the other. With one thread nothing runs in the background: each
// frame is decoded when it is taken. The destructor stops and joins every
// thread, also in the middle of a file. Taking and giving back frames is for
// one thread; the reader must allow fetches from several.

#include "RbimfFile.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

class CFrameDecodeRing
{
public:
    enum class FrameState
    {
        Pending,
        Decoded,     // `pixels` holds the picture at the file's frame size
        NotFetched,  // the reader refused the frame
        NotDecoded,  // the picture is damaged or of another size
    };

    struct Frame
    {
        FrameState state = FrameState::Pending;
        const uint8_t* pixels = nullptr;  // rows `stride` apart
    };

    // `width` x `height` is the file's frame size; frames 1 ... `frames`.
    CFrameDecodeRing(RbimfFile& reader, int width, int height, int frames, int threads);
    ~CFrameDecodeRing();
    CFrameDecodeRing(const CFrameDecodeRing&) = delete;
    CFrameDecodeRing& operator=(const CFrameDecodeRing&) = delete;

    int stride() const { return stride_; }
    // Frame `number`, taken in ascending order from 1; waits for its decoder.
    Frame take(int number);
    // Gives the last taken frame back, so its slot can hold a later one.
    void giveBack(int number);

private:
    struct Slot
    {
        int number = 0;
        FrameState state = FrameState::Pending;
        std::vector<uint8_t> pixels;
    };

    Slot& slotOf(int number) { return slots_[size_t(number - 1) % slots_.size()]; }
    FrameState decodeInto(int number, Slot& slot);
    void decoderLoop();
    bool claimNext(int* number);

    RbimfFile& reader_;
    const int width_;
    const int height_;
    const int stride_;
    const int frames_;
    std::vector<Slot> slots_;
    std::vector<std::thread> decoders_;

    std::mutex lock_;
    std::condition_variable decoded_;   // the examiner waits for its frame
    std::condition_variable slotFree_;  // decoders wait for a slot
    int nextToDecode_ = 1;
    int givenBack_ = 0;
    bool stopping_ = false;
};
