#pragma once
// How one channel track's frames are read, decoded and uploaded: on the
// calling thread, or, with ThreadLoad at opening, as the track's client of
// the shared loader pool (CLoaderPool), which also makes the clarity
// adjustment's palette so that the window's thread never decodes while
// loaders run. It works on its track's ring of slots, reader, palette, flip
// and drawing scale.
//
// Threads: Start, Stop, Refresh, Reupload, FrameGray and SubmitClarity on the
// track's thread; LoadFrame, Drained and the clarity task on pool workers.
// Every slot is read and written under its lock. Errors: a frame that cannot
// be loaded leaves its slot invalid (logged); nothing is thrown.

#include "CLoaderPool.h"
#include "TrackPalette.h"
#include "TrackWindow.h"

#include <atomic>
#include <vector>

class CTrack;
struct CFrameSlot;

class CTrackLoader : private CLoaderPool::Client
{
public:
    explicit CTrackLoader(CTrack& track);
    ~CTrackLoader() override;
    CTrackLoader(const CTrackLoader&) = delete;
    CTrackLoader& operator=(const CTrackLoader&) = delete;

    // Loads go to the pool from now on; a clarity palette the track still
    // waits for is asked for again.
    void Start();
    // Drops what the pool still holds for the track and waits for the load
    // running; afterwards nothing touches the track from the pool.
    void Stop();
    bool OnPool() const;

    // Fetches the frames the window needs: asks the pool (rows on screen
    // first) or reads and decodes the missing ones here. Slots outside the
    // window give their memory back, frames off screen their pictures.
    void Refresh();
    // Uploads a valid slot's frame again (palette, flip, scale or texture
    // changed); a refused upload leaves it invalid. True while it is valid.
    // A frame kept off screen without a picture stays so unless asked.
    // Rows too coarse for the scale are decoded again here without loaders;
    // with loaders the slot turns invalid and the pool is asked for it.
    bool Reupload(CFrameSlot& slot, bool evenWithoutPicture);
    // GetFrameGray: the slot's rows when the ring holds the frame at full
    // size, otherwise a read and a whole decode on the calling thread.
    bool FrameGray(int frame, FrameRaster& raster);
    // Queues making the clarity palette the track waits for on the pool.
    void SubmitClarity();

private:
    // CLoaderPool::Client, on a pool worker.
    void LoadFrame(int frame) override;
    void Drained() override;
    // On a pool worker: the palette equalising the frame asked for, stored
    // unless a newer palette came meanwhile, and the pictures held made
    // again with it.
    void MakeClarityPalette();
    void RepaintHeldPictures();

    void SubmitWindow();
    void LoadWindowNow(const TrackWindow& window);
    // Window indices in the order a loader pass fetches them: the rows on
    // screen (0 … F), then the frames kept ready above and below.
    static std::vector<int> LoadOrder(int framesPerScreen);
    static bool IsOnScreen(int windowIndex, const TrackWindow& window);
    // A row on screen that the last paint found inside the window: the rows
    // whose picture a load makes (the others are drawn from their decoded
    // rows once they come into the window).
    bool NeedsPicture(int windowIndex, const TrackWindow& window) const;
    // Reads and decodes the slot's frame; its picture is made only when
    // asked (a row on screen), otherwise the texture is emptied.
    bool LoadSlot(CFrameSlot& slot, bool withPicture);
    struct WantedFrame
    {
        const CTrackLoader* Loader;
        int Frame;
    };
    static bool FrameStillWanted(const void* context);
    bool UploadSlot(CFrameSlot& slot);
    // A frame kept ready above or below the screen, or outside the window
    // sideways, holds only its decoded rows; its picture is made once it
    // comes into the window.
    void ShowHeldFrameIfOnScreen(CFrameSlot& slot, int windowIndex, const TrackWindow& window);
    // Gives the held frame a picture with the current palette, flip and
    // scale, decoding it again when the zoom outgrew its rows. Where decoding
    // is allowed: on a worker, or on the calling thread without loaders.
    void ShowHeldFrame(CFrameSlot& slot);
    // Frames kept ready above and below the screen give their pictures back
    // (never waiting for a slot being loaded); their decoded rows stay.
    void DropPicturesOffScreen(const TrackWindow& window);
    // Slots that left the window hand the pages of their rows to slots that
    // came into it empty, before anything is loaded there.
    void LendPagesToNewcomers(const TrackWindow& window);
    // Without waitForLoads a slot whose lock is taken (a load running) is
    // left as it is.
    void GiveBackSlotsOutside(const TrackWindow& window, bool waitForLoads = true);
    bool CopyCachedFrameGray(int frame, FrameRaster& raster);

    CTrack& Track;
    std::atomic<bool> PoolLoading = false;
};
