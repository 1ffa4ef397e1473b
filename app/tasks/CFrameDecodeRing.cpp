/*
 * Decodes a file's frames in order into a ring of reusable grey pictures. Decoder threads claim
 * frame numbers in sequence, and each frame lands in the slot that slotOf gives for its number.
 * take waits for a frame, and giveBack releases every frame up to the one given. A decoder may run
 * only as far ahead as the ring has slots past the last frame given back. Without decoder threads,
 * take decodes on the caller's thread.
 */
#include "CFrameDecodeRing.h"

#include "GreyRaster.h"
#include "JpegCodec.h"

CFrameDecodeRing::CFrameDecodeRing(RbimfFile& reader, int width, int height, int frames, int threads)
    : reader_(reader), width_(width), height_(height), stride_(GreyRaster::StrideFor(width)), frames_(frames)
{
    // A threads value of 1 or less starts no decoder threads.
    const int decoders = threads > 1 ? threads : 0;
    // Two slots per decoder keep every decoder busy while the examiner works
    // through a frame; one slot suffices without decoders.
    slots_.resize(size_t(decoders > 0 ? 2 * decoders : 1));
    for (Slot& slot : slots_)
        slot.pixels.resize(size_t(stride_) * size_t(height_));
    for (int i = 0; i < decoders; ++i)
        decoders_.emplace_back([this] { decoderLoop(); });
}

CFrameDecodeRing::~CFrameDecodeRing()
{
    {
        std::lock_guard guard(lock_);
        // Set under the lock so that waiting decoders see it when woken; a decoder inside
        // decodeInto finishes its frame first.
        stopping_ = true;
    }
    slotFree_.notify_all();
    for (std::thread& decoder : decoders_)
        decoder.join();
}

CFrameDecodeRing::FrameState CFrameDecodeRing::decodeInto(int number, Slot& slot)
{
    TrackImageJPG_ image{};
    if (!reader_.GetTrackImage(&image, number))
        return FrameState::NotFetched;
    JpegImageInfo info;
    std::string why;
    // The decoder refuses a larger picture before writing; a smaller one is
    // decoded but not used, so nothing is compared against stale rows.
    const bool decoded = DecodeJpegGray(image.pJpgData, size_t(image.JpgSize), slot.pixels.data(), stride_, width_,
                                        height_, &info, &why)
        && info.width == width_ && info.height == height_;
    reader_.ReleaseImage(&image);
    return decoded ? FrameState::Decoded : FrameState::NotDecoded;
}

bool CFrameDecodeRing::claimNext(int* number)
{
    std::unique_lock guard(lock_);
    slotFree_.wait(guard, [this] {
        // With four slots, frame 5 is claimed only once frame 1 has been given back, so no slot is
        // overwritten while its frame is still in use.
        return stopping_ || nextToDecode_ > frames_ || nextToDecode_ - int(slots_.size()) <= givenBack_;
    });
    if (stopping_ || nextToDecode_ > frames_)
        return false;
    *number = nextToDecode_++;
    Slot& slot = slotOf(*number);
    slot.number = *number;
    slot.state = FrameState::Pending;
    return true;
}

void CFrameDecodeRing::decoderLoop()
{
    int number = 0;
    while (claimNext(&number)) {
        Slot& slot = slotOf(number);
        const FrameState state = decodeInto(number, slot);
        {
            std::lock_guard guard(lock_);
            // Written under the lock because take reads it under the same lock.
            slot.state = state;
        }
        decoded_.notify_one();
    }
}

CFrameDecodeRing::Frame CFrameDecodeRing::take(int number)
{
    Slot& slot = slotOf(number);
    if (decoders_.empty()) {
        slot.number = number;
        slot.state = decodeInto(number, slot);
    } else {
        std::unique_lock guard(lock_);
        // The number check is needed because the slot may still hold an older frame that is
        // already decoded.
        decoded_.wait(guard, [&] { return slot.number == number && slot.state != FrameState::Pending; });
    }
    return {slot.state, slot.pixels.data()};
}

void CFrameDecodeRing::giveBack(int number)
{
    {
        std::lock_guard guard(lock_);
        // Records the highest frame released; claimNext compares against it, so frames are
        // expected to be given back in increasing order.
        givenBack_ = number;
    }
    slotFree_.notify_all();
}
