/*
 * Implements the channel column: its identity, reader, defects and position, plus the ring of
 * frame slots and their engine objects. OpenTrack sizes the ring from the reader's frame size and
 * the owner's frames per screen, makes textures when an engine is set, and starts pool loading
 * when ThreadLoad is 1; RefreshFrames then hands the window to CTrackLoader. CurrentFrame and
 * RingStart change together under WindowLock so loaders snapshot a consistent window. Every step
 * that rebuilds or frees slots or textures stops the loader first, and CloseTrack undoes OpenTrack
 * in reverse order.
 */
#include "CTrack.h"
#include "CTrackResources.h"
#include "FrameSlotLoading.h"

#include "CGpuEngine.h"
#include "CGpuTexture.h"
#include "IDataReaderInterface.h"
#include "IImageWnd.h"
#include "ImageControlLog.h"

#include <QAbstractScrollArea>
#include <QWidget>
#include <algorithm>

namespace {

// Frames per screen beyond any the control allows; only guards the ring
// against a nonsense value.
constexpr int LargestFramesPerScreen = 64;

} // namespace

CTrack::CTrack() = default;

CTrack::~CTrack()
{
    CloseTrack();
}

void CTrack::SetTrackInfo(int trackId, const QString& name)
{
    TrackID = trackId;
    TrackName = name;
}

void CTrack::SetReader(IDataReaderInterface* reader)
{
    if (reader == Reader)
        return;
    // Taken before Stop clears it, so pool loading resumes only if it was on and there is a new
    // reader.
    const bool loading = Loader.OnPool();
    // The loader reads through the reader: it must not see it change.
    Loader.Stop();
    Reader = reader;
    // Frames held came from the other reader.
    for (const auto& slot : FrameCache) {
        // Each slot is emptied under its lock, as every reader of a slot takes that lock.
        std::lock_guard lock(slot->Lock);
        GiveBackFrameSlot(*slot);
    }
    if (loading && Reader)
        Loader.Start();
    // Returns at once on a closed track, so there only the reader is swapped.
    RefreshFrames();
}

void CTrack::SetTrackDefine(const _TRACK_DEFINE_STRUCT_& define)
{
    Definition = define;
}

int CTrack::GetTrackId()
{
    return TrackID;
}

void CTrack::SetTag(int tag)
{
    Tag = tag;
}

int CTrack::GetTag()
{
    return Tag;
}

void CTrack::SetFastenSize(int cx, int cy)
{
    FastenCx = cx;
    FastenCy = cy;
}

int CTrack::GetChannelId()
{
    return Definition.Track_ChannelID;
}

int CTrack::OpenTrack()
{
    if (!Reader)
        return 0;
    if (IsOpen())
        CloseTrack();
    const int width = Reader->GetFrameWidth();
    const int height = Reader->GetFrameHeight();
    // A rejected size leaves width, height and the ring as they are after the close, so IsOpen
    // stays false.
    if (!IsUsableFrameSize(width, height)) {
        qCWarning(lcImageControl).nospace() << "channel " << TrackID << ": the reader reports a frame size of "
                                            << width << " x " << height << "; the channel stays closed";
        return 0;
    }
    FrameWidth = width;
    FrameHeight = height;
    // The renderer's figures, so the first frames are stored at the size
    // they will be drawn at rather than rebuilt at the first paint.
    if (Owner)
        SetDrawScale(Owner->GetZoom() * Owner->GetTrackScale(TrackID), Owner->GetZoom());
    const int frames = FramesPerScreenOfOwner();
    WindowFrames = frames;
    // Window indices −2 … F + 1 need F + 4 slots: with 3 frames per screen the ring has 10 slots,
    // with 8 it has 12.
    if (!BuildFrameCache(RequiredRingSize(frames))) {
        qCWarning(lcImageControl).nospace() << "channel " << TrackID << ": no memory for frames of " << width
                                            << " x " << height << "; the channel stays closed";
        // The failed build already emptied the ring; closing also stops the loader and puts
        // CurrentFrame back to 1 and RingStart to 0.
        CloseTrack();
        return 0;
    }
    // Engine objects exist before the loader starts and before the first window is fetched.
    if (Engine)
        CreateEngineObjects();
    if (Owner && Owner->GetThreadLoad() == 1)
        Loader.Start();
    RefreshFrames();
    // Without an engine nothing can be drawn yet, but the frames are cached.
    return Engine ? 1 : 0;
}

void CTrack::SetFaults(const std::vector<_FAULT_>& faults)
{
    Faults = faults;
}

void CTrack::AppendFault(const _FAULT_& fault)
{
    Faults.push_back(fault);
}

int CTrack::ClearFaults()
{
    Faults.clear();
    InvalidateOwner();
    return 1;
}

void CTrack::CloseTrack()
{
    // The loader uses the slots and their textures: it goes first.
    Loader.Stop();
    ReleaseEngineObjects();
    FreeFrameCache();
    FrameHeight = 0;
    FrameWidth = 0;
    // Both values are reset under the lock so a snapshot never sees one without the other.
    std::lock_guard lock(WindowLock);
    CurrentFrame = 1;
    RingStart = 0;
}

void CTrack::Release()
{
    Loader.Stop();
    Reader = nullptr;
    Faults.clear();
    CloseTrack();
    // The track is gone after this; the caller must not use the pointer again.
    delete this;
}

void CTrack::SetOwner(IImageWnd* owner)
{
    Owner = owner;
}

IImageWnd* CTrack::GetOwner() const
{
    return Owner;
}

void CTrack::SetCurrentFrame(int frame)
{
    {
        std::lock_guard lock(WindowLock);
        const int old = CurrentFrame;
        CurrentFrame = frame;
        const int size = GetRingSize();
        // The ring turns with the window, so a frame keeps its slot.
        if (size > 0)
            RingStart = (RingStart + (frame - old) % size + size) % size;
    }
    // Called after the lock is released: RefreshFrames snapshots the window under the same
    // non-recursive mutex.
    RefreshFrames();
}

int CTrack::GetCurrentFrame() const
{
    return CurrentFrame;
}

void CTrack::RefreshFrames()
{
    if (!Reader || !IsOpen())
        return;
    const int frames = FramesPerScreenOfOwner();
    // False means the ring could not grow and the track closed.
    if (!GrowRingIfNeeded(frames))
        return;
    // Stored only once the ring is large enough, so no snapshot describes a window wider than the
    // ring.
    WindowFrames = frames;
    Loader.Refresh();
}

int CTrack::GetFrameCount() const
{
    return Reader ? Reader->GetFrameCount() : 0;
}

bool CTrack::HasReader() const
{
    return Reader != nullptr;
}

IDataReaderInterface* CTrack::GetReader() const
{
    return Reader;
}

bool CTrack::ReadFramePosition(int frame, int& km, int& m) const
{
    int bytes = 0;
    int frameKm = 0;
    int frameM = 0;
    // With no buffer and 0 capacity only the position is asked for; on failure km and m keep their
    // values.
    if (!Reader || !Reader->ReadFrame(frame, nullptr, 0, &bytes, &frameKm, &frameM))
        return false;
    km = frameKm;
    m = frameM;
    return true;
}

QString CTrack::GetTrackName() const
{
    return TrackName;
}

const _TRACK_DEFINE_STRUCT_& CTrack::GetTrackDefine() const
{
    return Definition;
}

int CTrack::GetVisible() const
{
    return Visible;
}

void CTrack::SetVisible(int visible)
{
    Visible = visible;
}

int CTrack::GetFastenCx() const
{
    return FastenCx;
}

int CTrack::GetFastenCy() const
{
    return FastenCy;
}

int CTrack::GetFrameWidth() const
{
    return FrameWidth;
}

int CTrack::GetFrameHeight() const
{
    return FrameHeight;
}

void CTrack::SetPosition(int x, int y)
{
    X = x;
    Y = y;
}

int CTrack::GetX() const
{
    return X;
}

int CTrack::GetY() const
{
    return Y;
}

const std::vector<_FAULT_>& CTrack::GetFaults() const
{
    return Faults;
}

_FAULT_* CTrack::FindFault(int faultId)
{
    const auto it = std::find_if(Faults.begin(), Faults.end(),
                                 [faultId](const _FAULT_& fault) { return fault.FaultID == faultId; });
    return it != Faults.end() ? &*it : nullptr;
}

bool CTrack::RemoveFault(int faultId)
{
    const _FAULT_* found = FindFault(faultId);
    if (!found)
        return false;
    // The pointer difference turns the found element back into an index for erase.
    Faults.erase(Faults.begin() + (found - Faults.data()));
    InvalidateOwner();
    return true;
}

bool CTrack::UpdateFault(const _FAULT_& fault)
{
    _FAULT_* stored = FindFault(fault.FaultID);
    if (!stored)
        return false;
    // These three fields of the stored defect survive the copy; every other field comes from
    // `fault`.
    const int32_t trackId = stored->TrackID;
    const int32_t channelId = stored->FaultChannelID;
    const int32_t extra = stored->Extra;
    *stored = fault;
    stored->TrackID = trackId;
    stored->FaultChannelID = channelId;
    stored->Extra = extra;
    InvalidateOwner();
    return true;
}

void CTrack::InvalidateOwner() const
{
    if (!Owner)
        return;
    QWidget* window = Owner->GetWindowHandle();
    // The control draws into the viewport of its scroll area; updating only
    // the frame around it would leave the picture as it was.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(window))
        area->viewport()->update();
    else if (window)
        window->update();
}

void CTrack::OffsetPosition(int dx, int dy)
{
    X += dx;
    Y += dy;
}

QRect CTrack::GetBox() const
{
    return Box;
}

void CTrack::SetBox(const QRect& box)
{
    Box = box;
}

QLine CTrack::GetRulerLine() const
{
    return RulerLine;
}

void CTrack::SetRulerLine(const QLine& line)
{
    RulerLine = line;
}

// ------------------------------------------------------------ frame ring

int CTrack::GetRingSize() const
{
    return static_cast<int>(FrameCache.size());
}

int CTrack::GetRingStart() const
{
    return RingStart;
}

CFrameSlot& CTrack::SlotAt(int windowIndex)
{
    // On an empty ring SlotOf would take a modulus by zero.
    return IsOpen() ? SlotOf(RingStart, windowIndex) : ClosedSlot;
}

CFrameSlot& CTrack::SlotOf(int ringStart, int windowIndex)
{
    const int size = GetRingSize();
    // Window index −2 with RingStart 0 and 10 slots: (−2 % 10 + 10) % 10 = 8.
    return *FrameCache[((windowIndex + ringStart) % size + size) % size];
}

int CTrack::GetCurrentKm()
{
    ReadCurrentPosition();
    return ShownKm;
}

int CTrack::GetCurrentM()
{
    ReadCurrentPosition();
    return ShownM;
}

void CTrack::ReadCurrentPosition()
{
    // The status line is drawn while loaders fill slots: a slot being filled
    // is not waited for, and the position read last stands in for it.
    CFrameSlot& slot = SlotAt(0);
    const std::unique_lock lock(slot.Lock, std::try_to_lock);
    if (!lock.owns_lock())
        return;
    ShownKm = slot.FrameKm;
    ShownM = slot.FrameM;
}

bool CTrack::IsOpen() const
{
    return !FrameCache.empty();
}

int CTrack::RequiredRingSize(int framesPerScreen) const
{
    return std::max(MinimumRingSize, framesPerScreen + 4);
}

int CTrack::FramesPerScreenOfOwner() const
{
    // Before the settings arrive the control answers 0; a window of one
    // frame still loads what the first row shows.
    const int frames = Owner ? Owner->GetFramesPerScreen() : 1;
    // Values above 64 become 64; 0 or less becomes 1.
    return std::clamp(frames, 1, LargestFramesPerScreen);
}

TrackWindow CTrack::SnapshotWindow() const
{
    std::lock_guard lock(WindowLock);
    return TrackWindow{CurrentFrame, RingStart, WindowFrames};
}

bool CTrack::BuildFrameCache(int ringSize)
{
    // The old slots and their buffers go before new ones are reserved.
    FrameCache.clear();
    for (int i = 0; i < ringSize; ++i) {
        auto slot = std::make_unique<CFrameSlot>();
        if (!ReserveFrameSlot(*slot, FrameWidth, FrameHeight)) {
            // A partly built ring is dropped whole, leaving the track closed.
            FrameCache.clear();
            return false;
        }
        FrameCache.push_back(std::move(slot));
    }
    std::lock_guard lock(WindowLock);
    // The new slots are empty, so the ring starts over at 0; under the lock for snapshots.
    RingStart = 0;
    return true;
}

void CTrack::FreeFrameCache()
{
    // Slots free their buffers as they go; textures were released before.
    FrameCache.clear();
}

bool CTrack::GrowRingIfNeeded(int framesPerScreen)
{
    const int size = RequiredRingSize(framesPerScreen);
    // The ring never shrinks: fewer frames per screen keep the larger ring.
    if (size <= GetRingSize())
        return true;
    // The loader and textures refer to the slots about to be destroyed, so both go first.
    const bool loading = Loader.OnPool();
    Loader.Stop();
    ReleaseEngineObjects();
    if (!BuildFrameCache(size)) {
        qCWarning(lcImageControl).nospace() << "channel " << TrackID << ": no memory for " << size
                                            << " frames; the channel closes";
        CloseTrack();
        return false;
    }
    if (Engine)
        CreateEngineObjects();
    if (loading)
        Loader.Start();
    return true;
}

// ------------------------------------------------------- engine objects

void CTrack::SetEngine(CGpuEngine* engine)
{
    if (!engine) {
        Loader.Stop();
        Reader = nullptr;
        Faults.clear();
        CloseTrack();
        // Cleared only after the close, so ReleaseEngineObjects still returns textures to the old
        // engine.
        Engine = nullptr;
        return;
    }
    if (engine == Engine)
        return;
    // Objects of another engine belong to it and go back there first.
    ReleaseEngineObjects();
    Engine = engine;
    if (IsOpen())
        CreateEngineObjects();
}

CGpuEngine* CTrack::GetEngine() const
{
    return Engine;
}

CTrackResources* CTrack::GetResources() const
{
    return Resources.get();
}

void CTrack::CreateEngineObjects()
{
    Resources = std::make_unique<CTrackResources>(*Engine);
    for (const auto& slot : FrameCache) {
        std::lock_guard lock(slot->Lock);
        CreateSlotTexture(*slot);
    }
}

void CTrack::CreateSlotTexture(CFrameSlot& slot)
{
    // A texture already there goes back to the engine before a new one replaces it.
    if (slot.Texture)
        Engine->ReleaseObject(slot.Texture);
    slot.Texture = Engine->CreateTexture();
    slot.Texture->Create(FrameWidth, FrameHeight);
    // true makes Reupload upload even when the texture holds no picture yet; a slot not yet valid
    // uploads nothing.
    Loader.Reupload(slot, true);
}

void CTrack::ReleaseEngineObjects()
{
    Resources.reset();
    // Without an engine no slot holds a texture to return.
    if (!Engine)
        return;
    for (const auto& slot : FrameCache) {
        std::lock_guard lock(slot->Lock);
        if (slot->Texture)
            Engine->ReleaseObject(slot->Texture);
        slot->Texture = nullptr;
    }
}

void CTrack::ResetDevice()
{
    if (!Engine)
        return;
    if (Resources)
        Resources->ResetDevice();
    for (const auto& slot : FrameCache) {
        std::lock_guard lock(slot->Lock);
        if (!slot->Texture)
            continue;
        slot->Texture->Reset();
        // The reset texture holds no picture, so true is needed to refill it.
        Loader.Reupload(*slot, true);
    }
}

void CTrack::SetDrawScale(double sx, double sy)
{
    DrawScaleX = sx;
    DrawScaleY = sy;
}

void CTrack::SetRowsInView(uint32_t rows)
{
    RowsInView = rows;
}

bool CTrack::IsRowInView(int windowIndex) const
{
    // Bit k stands for window index k; indices outside 0 … 31 count as out of view. Rows 0b101
    // means indices 0 and 2; the default ~0u means all.
    return windowIndex >= 0 && windowIndex < 32 && (RowsInView >> windowIndex & 1u) != 0;
}

bool CTrack::ReuploadSlot(int windowIndex)
{
    CFrameSlot& slot = SlotAt(windowIndex);
    return slot.Texture && Loader.Reupload(slot, true);
}

// ------------------------------------------------------- palette, flip

void CTrack::SetPalette(const TrackPalette& palette)
{
    // Set also closes an open clarity request, so a late worker cannot overwrite this palette.
    Palettes.Set(palette);
    if (!Reader || Visible != 1)
        return;
    for (const auto& slot : FrameCache) {
        std::lock_guard lock(slot->Lock);
        if (slot->Texture)
            Loader.Reupload(*slot, false);
    }
}

TrackPalette CTrack::GetPalette() const
{
    return Palettes.Get();
}

void CTrack::ToggleFlip()
{
    Flipped = Flipped ? 0 : 1;
    for (const auto& slot : FrameCache) {
        std::lock_guard lock(slot->Lock);
        // Unlike SetPalette, applied whatever the reader and visibility.
        Loader.Reupload(*slot, false);
    }
}

int CTrack::GetFlipped() const
{
    return Flipped;
}

bool CTrack::GetFrameGray(int frame, FrameRaster& raster)
{
    return Loader.FrameGray(frame, raster);
}

void CTrack::ApplyClarity(int frame, int levels)
{
    // Without pool loading the palette is made and applied on this thread.
    if (!Loader.OnPool()) {
        FrameRaster raster;
        // A frame that cannot be read leaves the raster zero-filled, which
        // maps every value below the clarity to white.
        GetFrameGray(frame, raster);
        SetPalette(BuildEqualisationPalette(raster, levels));
        return;
    }
    // The request is opened before the task is queued so the task finds it; a later call replaces
    // it and the earlier task's palette is refused.
    Palettes.RequestClarity(frame, levels);
    Loader.SubmitClarity();
}
