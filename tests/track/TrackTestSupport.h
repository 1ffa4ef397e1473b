#pragma once
// What the channel track tests share: a track that is released however a
// test ends, opening it over a reader and a stub control, reading a slot
// under its lock, and waiting for the loader thread; an engine that is
// destroyed however a test ends, and a reader the test holds frames in.

#include "CGpuEngine.h"
#include "CGpuTexture.h"
#include "CTrack.h"
#include "JpegFrameReader.h"
#include "StubImageWnd.h"

#include <QElapsedTimer>
#include <QImage>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

// Reads take a while, so that closing finds the loaders mid-load.
class SlowReader : public JpegFrameReader
{
public:
    using JpegFrameReader::JpegFrameReader;

    int ReadFrame(int frame, char* buffer, int capacity, int* byteCount, int* km, int* m) override
    {
        std::this_thread::sleep_for(std::chrono::microseconds(700));
        return JpegFrameReader::ReadFrame(frame, buffer, capacity, byteCount, km, m);
    }
};

struct EngineDeleter
{
    void operator()(CGpuEngine* engine) const { GpuframeDestroyEngine(engine); }
};
using EnginePtr = std::unique_ptr<CGpuEngine, EngineDeleter>;

// Holds the loader inside ReadFrame of chosen frames until the test lets it
// go, so a test decides when a pass ends; counts the reads of each thread.
class GatedReader : public JpegFrameReader
{
public:
    using JpegFrameReader::JpegFrameReader;

    int ReadFrame(int frame, char* buffer, int capacity, int* byteCount, int* km, int* m) override
    {
        {
            std::lock_guard lock(gateMutex_);
            ++readsByThread_[std::this_thread::get_id()];
        }
        {
            std::unique_lock lock(gateMutex_);
            // The test's own thread is never held: it would wait for itself.
            if (held_.count(frame) && std::this_thread::get_id() != holder_) {
                waitingAt_ = frame;
                changed_.notify_all();
                changed_.wait(lock, [&] { return !held_.count(frame); });
                waitingAt_ = 0;
            }
        }
        return JpegFrameReader::ReadFrame(frame, buffer, capacity, byteCount, km, m);
    }

    void Hold(int frame)
    {
        std::lock_guard lock(gateMutex_);
        held_.insert(frame);
        holder_ = std::this_thread::get_id();
    }
    void Let(int frame)
    {
        std::lock_guard lock(gateMutex_);
        held_.erase(frame);
        changed_.notify_all();
    }
    void LetAll()
    {
        std::lock_guard lock(gateMutex_);
        held_.clear();
        changed_.notify_all();
    }
    int ReadsOn(std::thread::id thread)
    {
        std::lock_guard lock(gateMutex_);
        return readsByThread_[thread];
    }
    bool WaitUntilHeldAt(int frame)
    {
        std::unique_lock lock(gateMutex_);
        return changed_.wait_for(lock, std::chrono::seconds(5), [&] { return waitingAt_ == frame; });
    }

private:
    std::mutex gateMutex_;
    std::condition_variable changed_;
    std::set<int> held_;
    int waitingAt_ = 0;
    std::thread::id holder_;
    std::map<std::thread::id, int> readsByThread_;
};

struct TrackReleaser
{
    void operator()(CTrack* track) const { track->Release(); }
};
using TrackPtr = std::unique_ptr<CTrack, TrackReleaser>;

inline TrackPtr OpenedTrack(IDataReaderInterface& reader, IImageWnd& owner, CGpuEngine* engine = nullptr)
{
    TrackPtr track(new CTrack);
    track->SetOwner(&owner);
    if (engine)
        track->SetEngine(engine);
    track->SetReader(&reader);
    track->OpenTrack();
    return track;
}

// What a slot holds, read under its lock.
struct SlotState
{
    int Valid = 0;
    int FrameNo = 0;
};

inline SlotState ReadSlot(CTrack& track, int windowIndex)
{
    CFrameSlot& slot = track.SlotAt(windowIndex);
    std::lock_guard lock(slot.Lock);
    return SlotState{slot.Valid, slot.FrameNo};
}

// Grey value at (x, y), y counted from the top, of a slot's bottom-up rows.
inline int PixelOf(CFrameSlot& slot, int x, int y)
{
    std::lock_guard lock(slot.Lock);
    const int stride = FrameStride(slot.DecodedWidth);
    return slot.Pixels.Data()[static_cast<size_t>(slot.DecodedHeight - 1 - y) * stride + x];
}

// Polls `condition` until it holds or five seconds pass.
inline bool WaitFor(const std::function<bool()>& condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > 5000)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// True when every window slot whose frame lies in 1 … frameCount is valid.
inline bool WindowLoaded(CTrack& track, int framesPerScreen, int frameCount)
{
    for (int i = -2; i <= framesPerScreen + 1; ++i) {
        const int frame = track.GetCurrentFrame() + i;
        const SlotState state = ReadSlot(track, i);
        if (frame >= 1 && frame <= frameCount && (!state.Valid || state.FrameNo != frame))
            return false;
    }
    return true;
}

// The picture of window index i's texture, read under the slot's lock.
inline QImage TextureImage(CTrack& track, int windowIndex)
{
    CFrameSlot& slot = track.SlotAt(windowIndex);
    std::lock_guard lock(slot.Lock);
    return slot.Texture ? slot.Texture->GetImage() : QImage();
}
