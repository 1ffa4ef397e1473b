// The loader pool shared by all channels: the rows on screen of every channel
// before the frames around them, the newest request first, stale loads
// dropped, and tracks of several channels filled after a jump, with the same
// pictures as loading on the calling thread, and closed cleanly mid-load.
#include "CGpuEngine.h"
#include "CGpuTexture.h"
#include "CLoaderPool.h"
#include "JpegFrameReader.h"
#include "TrackTestSupport.h"

#include <gtest/gtest.h>
#include <condition_variable>
#include <random>

namespace {

// Records the loads it is given; the first one waits until the test lets it
// go, so that every later request is queued behind it.
class RecordingClient : public CLoaderPool::Client
{
public:
    explicit RecordingClient(std::string name, std::vector<std::string>& log, std::mutex& logMutex)
        : name_(std::move(name)), log_(log), logMutex_(logMutex)
    {
    }

    void HoldFirstLoad() { holding_ = true; }
    void Let()
    {
        std::lock_guard lock(gate_);
        holding_ = false;
        changed_.notify_all();
    }
    bool WaitUntilHeld()
    {
        std::unique_lock lock(gate_);
        return changed_.wait_for(lock, std::chrono::seconds(5), [&] { return held_; });
    }
    int Drains() const { return drains_; }

    void LoadFrame(int frame) override
    {
        {
            std::unique_lock lock(gate_);
            if (holding_) {
                held_ = true;
                changed_.notify_all();
                changed_.wait(lock, [&] { return !holding_; });
            }
        }
        std::lock_guard lock(logMutex_);
        log_.push_back(name_ + std::to_string(frame));
    }
    void Drained() override { ++drains_; }

private:
    std::string name_;
    std::vector<std::string>& log_;
    std::mutex& logMutex_;
    std::mutex gate_;
    std::condition_variable changed_;
    bool holding_ = false;
    bool held_ = false;
    std::atomic<int> drains_ = 0;
};

// A textured frame, so that scaling and decoding differences show.
uint8_t Texture(int frame, int x, int y)
{
    return static_cast<uint8_t>((x * 7 + y * 3 + frame * 11) % 200 + ((x / 9 + y / 7) % 2) * 40);
}

} // namespace

TEST(LoaderPoolTest, RowsOnScreenComeFirstNewestRequestFirstAndStaleLoadsAreDropped)
{
    std::vector<std::string> log;
    std::mutex logMutex;
    RecordingClient blocker("x", log, logMutex);
    RecordingClient a("a", log, logMutex);
    RecordingClient b("b", log, logMutex);
    {
        CLoaderPool pool(1);
        blocker.HoldFirstLoad();
        pool.Submit(&blocker, {0});
        ASSERT_TRUE(blocker.WaitUntilHeld());
        pool.Submit(&a, {1, 2, 3});
        pool.Submit(&b, {1, 2, 3});
        // a moved on: its old loads are never started.
        pool.Submit(&a, {11, 12, 13});
        blocker.Let();
        ASSERT_TRUE(WaitFor([&] {
            std::lock_guard lock(logMutex);
            return log.size() == 7;
        }));
    }
    EXPECT_EQ(log, (std::vector<std::string>{"x0", "a11", "b1", "a12", "b2", "a13", "b3"}));
    EXPECT_EQ(a.Drains(), 1);
    EXPECT_EQ(b.Drains(), 1);
}

TEST(LoaderPoolTest, CancelDropsQueuedLoadsAndWaitsForTheRunningOne)
{
    std::vector<std::string> log;
    std::mutex logMutex;
    RecordingClient a("a", log, logMutex);
    CLoaderPool pool(1);
    a.HoldFirstLoad();
    pool.Submit(&a, {1, 2, 3});
    ASSERT_TRUE(a.WaitUntilHeld());
    std::thread letGo([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        a.Let();
    });
    pool.Cancel(&a);
    // Cancel returned: the running load has ended and nothing else ran.
    {
        std::lock_guard lock(logMutex);
        EXPECT_EQ(log, std::vector<std::string>{"a1"});
    }
    letGo.join();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::lock_guard lock(logMutex);
    EXPECT_EQ(log.size(), 1u);
}

// The pool's pictures are the ones loading on the calling thread gives: the
// same decode at the same reduction, the same palette, flip and scaling.
TEST(LoaderPoolTest, PicturesEqualThoseLoadedOnTheCallingThread)
{
    EnginePtr engine(GpuframeCreateEngine());
    JpegFrameReader reader(60, 160, 120, Texture);
    for (double zoom : {1.0, 0.4, 0.2}) {
        SCOPED_TRACE(zoom);
        StubImageWnd synchronous(3, 0);
        StubImageWnd threaded(3, 1);
        synchronous.SetZoom(zoom);
        threaded.SetZoom(zoom);
        TrackPtr direct = OpenedTrack(reader, synchronous, engine.get());
        TrackPtr pooled = OpenedTrack(reader, threaded, engine.get());
        direct->ToggleFlip();
        pooled->ToggleFlip();
        direct->SetCurrentFrame(30);
        pooled->SetCurrentFrame(30);
        ASSERT_TRUE(WaitFor([&] { return WindowLoaded(*pooled, 3, 60); }));
        for (int i = 0; i <= 3; ++i) {
            const QImage expected = TextureImage(*direct, i);
            ASSERT_FALSE(expected.isNull()) << i;
            EXPECT_EQ(TextureImage(*pooled, i), expected) << "window index " << i;
        }
    }
}

TEST(LoaderPoolTest, AJumpAcrossSixChannelsFillsEveryVisibleSlot)
{
    EnginePtr engine(GpuframeCreateEngine());
    std::vector<std::unique_ptr<JpegFrameReader>> readers;
    // The owner outlives its tracks, as the control outlives its channels:
    // a pool worker finishing a track's load still tells the owner.
    StubImageWnd owner(3, 1);
    std::vector<TrackPtr> tracks;
    owner.SetZoom(0.4);
    for (int channel = 0; channel < 6; ++channel) {
        readers.push_back(std::make_unique<JpegFrameReader>(400, 128, 96, Texture));
        tracks.push_back(OpenedTrack(*readers.back(), owner, engine.get()));
    }
    for (int frame : {300, 7, 301, 150}) {
        for (TrackPtr& track : tracks)
            track->SetCurrentFrame(frame);
        for (size_t channel = 0; channel < tracks.size(); ++channel)
            ASSERT_TRUE(WaitFor([&] { return WindowLoaded(*tracks[channel], 3, 400); }))
                << "channel " << channel << " at " << frame;
    }
}

// Tracks closed in every way while the pool is loading their frames: each
// one waits for its running load, and nothing reads a reader once its track
// has let go.
TEST(LoaderPoolTest, ClosingTracksMidLoadIsClean)
{
    EnginePtr engine(GpuframeCreateEngine());
    std::mt19937 random(11);
    for (int round = 0; round < 15; ++round) {
        std::vector<std::unique_ptr<SlowReader>> readers;
        StubImageWnd owner(4, 1);
        std::vector<TrackPtr> tracks;
        for (int channel = 0; channel < 6; ++channel) {
            readers.push_back(std::make_unique<SlowReader>(300, 64, 48));
            tracks.push_back(OpenedTrack(*readers.back(), owner, engine.get()));
            tracks.back()->SetCurrentFrame(1 + static_cast<int>(random() % 290));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        for (size_t channel = 0; channel < tracks.size(); ++channel) {
            switch ((round + channel) % 3) {
            case 0: tracks[channel]->CloseTrack(); break;
            case 1: tracks[channel]->SetEngine(nullptr); break;
            default: tracks[channel].reset(); break;
            }
        }
        int reads = 0;
        for (const auto& reader : readers)
            reads += reader->TotalReads();
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        int readsLater = 0;
        for (const auto& reader : readers)
            readsLater += reader->TotalReads();
        EXPECT_EQ(readsLater, reads) << "round " << round;
    }
}

// A client's task goes before every load, outlives a new request for its
// loads and is replaced only by its next task.
TEST(LoaderPoolTest, ATaskGoesFirstAndSurvivesANewRequestForLoads)
{
    std::vector<std::string> log;
    std::mutex logMutex;
    RecordingClient blocker("x", log, logMutex);
    RecordingClient a("a", log, logMutex);
    const auto task = [&](const char* name) {
        return [&log, &logMutex, name] {
            std::lock_guard lock(logMutex);
            log.push_back(name);
        };
    };
    {
        CLoaderPool pool(1);
        blocker.HoldFirstLoad();
        pool.Submit(&blocker, {0});
        ASSERT_TRUE(blocker.WaitUntilHeld());
        pool.Submit(&a, {1, 2});
        pool.SubmitTask(&a, task("old task"));
        pool.SubmitTask(&a, task("task"));
        pool.Submit(&a, {5, 6});
        blocker.Let();
        ASSERT_TRUE(WaitFor([&] {
            std::lock_guard lock(logMutex);
            return log.size() == 4;
        }));
        pool.Cancel(&a);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"x0", "task", "a5", "a6"}));
}
