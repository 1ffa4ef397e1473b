#include "CTrackLoader.h"
#include "CTrack.h"
#include "FrameSlotLoading.h"

#include "CGpuTexture.h"
#include "IDataReaderInterface.h"
#include "IImageWnd.h"
#include "ImageControlLog.h"
#include "JpegCodec.h"

#include <algorithm>
#include <string>

namespace {

// GetFrameGray resamples frames of another size; this bounds what a damaged
// header can make it allocate.
constexpr int LargestGraySide = 8192;

} // namespace

CTrackLoader::CTrackLoader(CTrack& track) : Track(track) {}

CTrackLoader::~CTrackLoader()
{
    Stop();
}

void CTrackLoader::Start()
{
    PoolLoading = true;
    if (Track.Palettes.IsClarityPending())
        SubmitClarity();
}

void CTrackLoader::Stop()
{
    if (!PoolLoading)
        return;
    CLoaderPool::Shared().Cancel(this);
    PoolLoading = false;
}

bool CTrackLoader::OnPool() const
{
    return PoolLoading;
}

void CTrackLoader::Refresh()
{
    LendPagesToNewcomers(Track.SnapshotWindow());
    if (OnPool()) {
        SubmitWindow();
        // A slot still being filled for a window left behind is skipped
        // here and given back once the pool has caught up (Drained).
        const TrackWindow window = Track.SnapshotWindow();
        GiveBackSlotsOutside(window, false);
        DropPicturesOffScreen(window);
        return;
    }
    const TrackWindow window = Track.SnapshotWindow();
    DropPicturesOffScreen(window);
    LoadWindowNow(window);
    GiveBackSlotsOutside(window);
}

bool CTrackLoader::Reupload(CFrameSlot& slot, bool evenWithoutPicture)
{
    if (!slot.Valid)
        return false;
    // A frame off screen keeps no picture; it gets one when it is shown.
    if (!evenWithoutPicture && slot.Texture && slot.Texture->IsEmpty())
        return true;
    if (SlotHoldsEnoughDetail(slot, Track.DrawScaleX, Track.DrawScaleY)) {
        if (!UploadSlot(slot))
            slot.Valid = 0;
        return slot.Valid != 0;
    }
    // The zoom grew past what the rows hold: decoded again, never on this
    // thread while the pool loads.
    if (OnPool()) {
        slot.Valid = 0;
        SubmitWindow();
        return false;
    }
    slot.Valid = LoadSlot(slot, true) ? 1 : 0;
    return slot.Valid != 0;
}

// ------------------------------------------------------ full-size frames

bool CTrackLoader::FrameGray(int frame, FrameRaster& raster)
{
    const int width = Track.FrameWidth;
    const int height = Track.FrameHeight;
    raster.Width = width;
    raster.Height = height;
    raster.Stride = FrameStride(width);
    raster.Bits.assign(static_cast<size_t>(raster.Stride) * raster.Height, 0);
    if (!Track.Reader || !Track.IsOpen())
        return false;
    if (CopyCachedFrameGray(frame, raster))
        return true;
    std::vector<uint8_t> jpeg(FrameSlotBufferBytes(width, height));
    int bytes = 0;
    const int capacity = static_cast<int>(jpeg.size());
    if (!Track.Reader->ReadFrame(frame, reinterpret_cast<char*>(jpeg.data()), capacity, &bytes, nullptr, nullptr) ||
        bytes < 1 || bytes > capacity)
        return false;
    std::string error;
    const int maxWidth = std::max(width, LargestGraySide);
    const int maxHeight = std::max(height, LargestGraySide);
    FrameRaster decoded = raster;
    if (!DecodeFrameGrayInto(jpeg.data(), static_cast<size_t>(bytes), maxWidth, maxHeight, decoded, &error)) {
        qCDebug(lcImageControl).nospace() << "channel " << Track.TrackID << ": frame " << frame
                                          << " gives no grey image: " << error.c_str();
        return false;
    }
    raster = std::move(decoded);
    return true;
}

// At equal sizes the nearest-neighbour resample is the identity, so the
// decoded rows a slot holds are exactly what a decode would give.
bool CTrackLoader::CopyCachedFrameGray(int frame, FrameRaster& raster)
{
    for (const auto& slot : Track.FrameCache) {
        std::lock_guard lock(slot->Lock);
        if (slot->Valid && slot->FrameNo == frame && CopySlotFrameGray(*slot, raster))
            return true;
    }
    return false;
}

void CTrackLoader::SubmitClarity()
{
    CLoaderPool::Shared().SubmitTask(this, [this] { MakeClarityPalette(); });
}

// The same grey image and palette as on the window's thread, so the pictures
// do not depend on where they were made.
void CTrackLoader::MakeClarityPalette()
{
    CSharedPalette::ClarityRequest request;
    if (!Track.Palettes.PendingClarity(request))
        return;
    FrameRaster raster;
    // A frame that cannot be read leaves the raster zero-filled, which maps
    // every value below the clarity to white.
    FrameGray(request.Frame, raster);
    if (!Track.Palettes.FulfilClarity(request, BuildEqualisationPalette(raster, request.Levels)))
        return;
    if (Track.Visible != 1)
        return;
    RepaintHeldPictures();
    if (Track.Owner)
        Track.Owner->SignalRepaint();
}

void CTrackLoader::RepaintHeldPictures()
{
    for (const auto& slot : Track.FrameCache) {
        std::lock_guard lock(slot->Lock);
        if (slot->Valid && slot->Texture && !slot->Texture->IsEmpty())
            ShowHeldFrame(*slot);
    }
}

// --------------------------------------------------------- frame loading

void CTrackLoader::SubmitWindow()
{
    const TrackWindow window = Track.SnapshotWindow();
    std::vector<int> frames;
    for (int i : LoadOrder(window.Frames))
        frames.push_back(window.Frame + i);
    CLoaderPool::Shared().Submit(this, frames);
}

void CTrackLoader::LoadWindowNow(const TrackWindow& window)
{
    for (int i = -2; i <= window.Frames + 1; ++i) {
        CFrameSlot& slot = Track.SlotOf(window.RingStart, i);
        std::lock_guard lock(slot.Lock);
        const int frame = window.Frame + i;
        // A frame that failed keeps its number and is not read again until
        // the window moves away and back.
        if (slot.FrameNo == frame) {
            ShowHeldFrameIfOnScreen(slot, i, window);
            continue;
        }
        slot.FrameNo = frame;
        slot.Valid = LoadSlot(slot, NeedsPicture(i, window)) ? 1 : 0;
    }
}

bool CTrackLoader::IsOnScreen(int windowIndex, const TrackWindow& window)
{
    return windowIndex >= 0 && windowIndex <= window.Frames;
}

bool CTrackLoader::NeedsPicture(int windowIndex, const TrackWindow& window) const
{
    return IsOnScreen(windowIndex, window) && Track.IsRowInView(windowIndex);
}

// Its picture is made from rows decoded again when the zoom has outgrown them.
void CTrackLoader::ShowHeldFrameIfOnScreen(CFrameSlot& slot, int windowIndex, const TrackWindow& window)
{
    if (!slot.Valid || !slot.Texture || !slot.Texture->IsEmpty() || !NeedsPicture(windowIndex, window))
        return;
    ShowHeldFrame(slot);
}

void CTrackLoader::ShowHeldFrame(CFrameSlot& slot)
{
    if (!SlotHoldsEnoughDetail(slot, Track.DrawScaleX, Track.DrawScaleY))
        slot.Valid = LoadSlot(slot, true) ? 1 : 0;
    else if (!UploadSlot(slot))
        slot.Valid = 0;
}

void CTrackLoader::DropPicturesOffScreen(const TrackWindow& window)
{
    for (int i : {-2, -1, window.Frames + 1}) {
        CFrameSlot& slot = Track.SlotOf(window.RingStart, i);
        const std::unique_lock lock(slot.Lock, std::try_to_lock);
        if (lock.owns_lock() && slot.Texture)
            slot.Texture->Reset();
    }
}

std::vector<int> CTrackLoader::LoadOrder(int framesPerScreen)
{
    std::vector<int> order;
    for (int i = 0; i <= framesPerScreen; ++i)
        order.push_back(i);
    order.insert(order.end(), {-1, -2, framesPerScreen + 1});
    return order;
}

// A frame keeps its slot while the window moves (the ring turns with it), so
// a load is right for its slot whenever it runs; it only waits for nothing
// when the window has left the frame meanwhile. Invalid slots (frames outside
// the file, unreadable frames) are tried again on every request. A row on
// screen is shown as soon as it is ready.
void CTrackLoader::LoadFrame(int frame)
{
    const TrackWindow window = Track.SnapshotWindow();
    const int index = frame - window.Frame;
    if (index < -2 || index > window.Frames + 1)
        return;
    CFrameSlot& slot = Track.SlotOf(window.RingStart, index);
    {
        std::lock_guard lock(slot.Lock);
        if (slot.Valid && slot.FrameNo == frame && SlotHoldsEnoughDetail(slot, Track.DrawScaleX, Track.DrawScaleY)) {
            ShowHeldFrameIfOnScreen(slot, index, window);
            return;
        }
        slot.FrameNo = frame;
        slot.Valid = LoadSlot(slot, NeedsPicture(index, window)) ? 1 : 0;
    }
    if (IsOnScreen(index, window) && Track.Owner)
        Track.Owner->SignalRepaint();
}

// Judged by where the window is now: while the view keeps moving, slots left
// behind give their memory back once the pool has caught up.
void CTrackLoader::Drained()
{
    GiveBackSlotsOutside(Track.SnapshotWindow());
    if (Track.Owner)
        Track.Owner->SignalRepaint();
}

// A worker's decode stops once the window has left its frame: after a jump
// both workers would otherwise finish frames of the old place first.
bool CTrackLoader::FrameStillWanted(const void* context)
{
    const auto& wanted = *static_cast<const WantedFrame*>(context);
    const TrackWindow window = wanted.Loader->Track.SnapshotWindow();
    const int index = wanted.Frame - window.Frame;
    return index >= -2 && index <= window.Frames + 1;
}

bool CTrackLoader::LoadSlot(CFrameSlot& slot, bool withPicture)
{
    std::string error;
    const WantedFrame wanted{this, slot.FrameNo};
    const JpegDecodeStop stop{FrameStillWanted, &wanted};
    const bool loaded =
        ReadSlotFrame(slot, *Track.Reader, &error) &&
        DecodeSlotFrame(slot, Track.FrameWidth, Track.FrameHeight, Track.DrawScaleX, Track.DrawScaleY, &error,
                        OnPool() ? &stop : nullptr);
    // Decoded rows are all that is kept of a frame.
    slot.Jpeg.Discard();
    if (loaded && !withPicture && slot.Texture)
        slot.Texture->Reset();
    if (loaded && (!withPicture || UploadSlot(slot)))
        return true;
    if (!error.empty() && error != JpegDecodeStoppedMessage && slot.FrameNo >= 1 &&
        slot.FrameNo <= Track.Reader->GetFrameCount())
        qCDebug(lcImageControl).nospace() << "channel " << Track.TrackID << ": frame " << slot.FrameNo
                                          << " not loaded: " << error.c_str();
    return false;
}

bool CTrackLoader::UploadSlot(CFrameSlot& slot)
{
    // A copy per build: a palette being replaced is never read half-written.
    const TrackPalette palette = Track.GetPalette();
    if (slot.Texture)
        slot.Texture->SetScale(Track.DrawScaleX, Track.DrawScaleY);
    std::string error;
    if (UploadSlotFrame(slot, palette, Track.Flipped != 0, &error))
        return true;
    qCWarning(lcImageControl).nospace() << "channel " << Track.TrackID << ": frame " << slot.FrameNo
                                        << " not shown: " << error.c_str();
    return false;
}

// A slot comes into the window empty when it was given back outside it; the
// frame loaded there would fault in and zero fresh pages (about a tenth of a
// load), while a slot just left behind still holds pages it is about to give
// back. Handing them over keeps the memory the same and saves the faults. A
// slot being loaded is passed by: its lock is only tried.
void CTrackLoader::LendPagesToNewcomers(const TrackWindow& window)
{
    const int size = Track.GetRingSize();
    int newcomer = -2;
    for (int i = window.Frames + 2; i <= size - 3; ++i) {
        CFrameSlot& leaving = Track.SlotOf(window.RingStart, i);
        const std::unique_lock leavingLock(leaving.Lock, std::try_to_lock);
        if (!leavingLock.owns_lock() || leaving.FrameNo == 0)
            continue;
        for (; newcomer <= window.Frames + 1; ++newcomer) {
            CFrameSlot& empty = Track.SlotOf(window.RingStart, newcomer);
            const std::unique_lock emptyLock(empty.Lock, std::try_to_lock);
            if (emptyLock.owns_lock() && empty.FrameNo == 0) {
                empty.Pixels.Swap(leaving.Pixels);
                GiveBackFrameSlot(leaving);
                ++newcomer;
                break;
            }
        }
    }
}

void CTrackLoader::GiveBackSlotsOutside(const TrackWindow& window, bool waitForLoads)
{
    // The ring may hold more slots than the window spans; the rest keep no
    // memory until the window reaches them.
    const int size = Track.GetRingSize();
    for (int i = window.Frames + 2; i <= size - 3; ++i) {
        CFrameSlot& slot = Track.SlotOf(window.RingStart, i);
        std::unique_lock lock(slot.Lock, std::defer_lock);
        if (waitForLoads)
            lock.lock();
        else if (!lock.try_lock())
            continue;
        GiveBackFrameSlot(slot);
    }
}
