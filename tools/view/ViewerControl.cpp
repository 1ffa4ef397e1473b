/*
 * Wraps the library's image control. The constructor obtains the core through the factory and
 * keeps the same object cast to CTrackImageDrawObject. Create builds the window and applies the
 * viewer's settings before any track is added. The destructor detaches the notify target, removes
 * the tracks, then destroys the core. Core, Object and Window hand that one object to the window
 * and the snapshot writer.
 */
#include "ViewerControl.h"

#include "ChannelTrackLoader.h"
#include "CTrackImageDrawObject.h"
#include "ILumetraDrawControlCore.h"
#include "LumetraImageExport.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QWidget>

namespace
{
// Scroll bars show or hide with the client size, which changes the client
// size again; a few rounds settle it.
constexpr int FitRounds = 4;
// The program's start-up scrolling speeds.
constexpr int ScrollSpeed = 4;
}

ViewerControl::ViewerControl()
{
    void* created = nullptr;
    // object_ stays null when the core is not a CTrackImageDrawObject, and Create then refuses.
    if (CreateImageCoreInstance(&created) && created) {
        core_ = static_cast<ILumetraDrawControlCore*>(created);
        object_ = dynamic_cast<CTrackImageDrawObject*>(core_);
    }
}

ViewerControl::~ViewerControl()
{
    // Nothing was made, so there is nothing to tear down.
    if (!core_)
        return;
    // Notification is cut first, so no callback reaches the owner while tracks are removed and the
    // core destroyed.
    core_->SetNotify(nullptr);
    core_->RemoveAll();
    core_->Destroy();
}

bool ViewerControl::Create(const ViewOptions& options, QWidget* parent, const QRect& rect, QString* error)
{
    // Both views are needed: Core for settings and tracks, Object for the engine state and the
    // client rect.
    if (!core_ || !object_) {
        if (error)
            *error = QStringLiteral("the image control library made no control");
        return false;
    }
    if (!core_->Create(rect, parent, ControlId, nullptr)) {
        if (error)
            *error = QStringLiteral("the image control's window could not be made at %1 x %2")
                         .arg(rect.width()).arg(rect.height());
        return false;
    }
    // ThreadLoad and the engine reach only the tracks added afterwards.
    core_->SetThreadLoad(options.threadLoad ? 1 : 0);
    core_->SetFramesPerScreen(options.framesPerScreen);
    core_->SetVScrollSpeed(ScrollSpeed);
    core_->SetHScrollSpeed(ScrollSpeed);
    core_->SetBlueBox(1);
    core_->SetDivLine(1);
    core_->SetDropBox(1);
    const _IMAGE_ADJUST_STRUCT_ startUpAdjust{0, 10, 1};
    core_->SetImageAdjust(&startUpAdjust);
    core_->SetPaintMode(options.paintMode);
    core_->SetZoom(options.zoom);
    core_->SetMarkMode(options.markMode ? 1 : 0);
    core_->SetRulerMode(options.rulerMode ? 1 : 0);
    core_->SetReadOnly(options.readOnly ? 1 : 0);
    // Kept for ShowTracks, which passes it to the loader as the box size of each track.
    fastenSize_ = options.fastenSize;
    return true;
}

bool ViewerControl::EngineReady() const
{
    return object_ && object_->IsEngineReady() == 1;
}

void ViewerControl::ShowTracks(const ChannelTrackLoader& loader, int image)
{
    loader.AddTracksTo(*core_, fastenSize_);
    core_->GoToImage(image, 1);
}

bool ViewerControl::FitClientArea(QWidget& host, const QSize& size) const
{
    // Each round changes the host by the gap between the wanted and the actual client size. For
    // example, a host of 800x600 whose client is 783x583 becomes 817x617. Posted events are
    // flushed first, so the client rect reflects the last resize.
    for (int round = 0; round < FitRounds; ++round) {
        QCoreApplication::sendPostedEvents();
        const QSize client = object_->GetClientRect().size();
        if (client == size)
            return true;
        host.resize(host.size() + (size - client));
    }
    // The loop does not measure after its last resize, so one more flush and check decides the
    // answer.
    QCoreApplication::sendPostedEvents();
    return object_->GetClientRect().size() == size;
}

ILumetraDrawControlCore& ViewerControl::Core() const
{
    return *core_;
}

CTrackImageDrawObject& ViewerControl::Object() const
{
    return *object_;
}

QWidget* ViewerControl::Window() const
{
    return core_ ? core_->GetWindowHandle() : nullptr;
}

QWidget* ViewerControl::ClientArea() const
{
    // Null when the control's window is not a scroll area or does not exist.
    auto* area = qobject_cast<QAbstractScrollArea*>(Window());
    return area ? area->viewport() : nullptr;
}
