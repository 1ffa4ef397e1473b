/*
 * The interactive viewer: a main window whose central widget is the control's window, with a
 * status bar showing image, offset, zoom, modes and the keeper's last event. Start opens any named
 * defect file, creates and configures the control, makes this window its notify target and loads
 * the tracks. Control callbacks either update the cached image, offset and zoom or pass defect
 * events to the FaultKeeper, and each refreshes the status line. HandleKey turns keys into control
 * calls.
 */
#include "ViewerWindow.h"

#include "ChannelTrackLoader.h"
#include "CTrackImageDrawObject.h"
#include "ILumetraDrawControlCore.h"

#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>

namespace
{
constexpr QSize InitialSize(1280, 900);
// Added or taken per + or - press; from 0.4, one press asks for 0.5.
constexpr double ZoomStep = 0.1;
}

ViewerWindow::ViewerWindow(const ViewOptions& options, const ChannelTrackLoader& loader, QWidget* parent)
    : QMainWindow(parent)
    , options_(options)
    , loader_(loader)
    , zoom_(options.zoom)
{
    setWindowTitle(QStringLiteral("lumetra-view — %1").arg(options.files.join(QStringLiteral(", "))));
    status_ = new QLabel(this);
    statusBar()->addWidget(status_);
    resize(InitialSize);
}

// The control stops reporting before it lets its tracks go (ViewerControl).
ViewerWindow::~ViewerWindow() = default;

bool ViewerWindow::Start(QString* error)
{
    // The defect file is opened before the control exists, so a bad --faults ends the start before
    // any window is built.
    if (!options_.faultsPath.isEmpty() && !keeper_.OpenDefectFile(options_.faultsPath, error))
        return false;
    if (!control_.Create(options_, this, QRect(QPoint(0, 0), InitialSize), error))
        return false;
    setCentralWidget(control_.Window());
    control_.Core().SetFaultyStandards(faultTypes_);
    // Installed before the tracks are shown, so any callback raised while loading or going to the
    // first image reaches this window.
    control_.Core().SetNotify(this);
    control_.ShowTracks(loader_, options_.image);
    control_.Core().SetFocusToControl();
    ShowStatus();
    return true;
}

QString ViewerWindow::StatusText() const
{
    // Zoom shows with two decimals, so 0.4 reads as 0.40.
    QString text = QStringLiteral("image %1 of %2   offset %3 rows   zoom %4   mode %5")
                       .arg(image_)
                       .arg(loader_.MaxFrameCount())
                       .arg(offsetRows_)
                       .arg(zoom_, 0, 'f', 2)
                       .arg(ModeText());
    // The keeper's last event stays on the line until the next defect event replaces it.
    if (!keeper_.LastEvent().isEmpty())
        text += QStringLiteral("   ") + keeper_.LastEvent();
    return text;
}

QString ViewerWindow::ModeText() const
{
    ILumetraDrawControlCore& core = control_.Core();
    // Mark and browse exclude each other; ruler and read-only are appended, as in
    // "mark+ruler+read-only".
    QStringList modes = {core.GetMarkMode() ? QStringLiteral("mark") : QStringLiteral("browse")};
    if (control_.Object().GetRulerMode())
        modes << QStringLiteral("ruler");
    if (core.GetReadOnly())
        modes << QStringLiteral("read-only");
    return modes.join(QLatin1Char('+'));
}

void ViewerWindow::OnCurrentImageChanged(unsigned image, int offsetRows)
{
    image_ = image;
    offsetRows_ = offsetRows;
    ShowStatus();
}

void ViewerWindow::OnZoomChanged(double zoom)
{
    zoom_ = zoom;
    ShowStatus();
}

int ViewerWindow::OnFaultAdded(_FAULT_* fault)
{
    // The keeper's 1 or 0 goes back to the control as its answer to whether the new box is kept.
    const int kept = keeper_.Add(fault);
    ShowStatus();
    return kept;
}

void ViewerWindow::OnFaultModified(_FAULT_ fault)
{
    keeper_.Modify(fault);
    ShowStatus();
}

void ViewerWindow::OnFaultDeleted(int faultId)
{
    keeper_.Delete(faultId);
    ShowStatus();
}

void ViewerWindow::OnFaultSelected(int trackId, int faultId)
{
    keeper_.Select(trackId, faultId);
    ShowStatus();
}

// The second argument is not used; every request is refused the same way.
void ViewerWindow::OnSaveFaultImage(int faultId, int)
{
    keeper_.RefuseImage(faultId);
    ShowStatus();
}

void ViewerWindow::keyPressEvent(QKeyEvent* event)
{
    // A held key repeats; the control's scrolling runs until its release.
    if (!event->isAutoRepeat() && HandleKey(event->key())) {
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool ViewerWindow::HandleKey(int key)
{
    ILumetraDrawControlCore& core = control_.Core();
    // PageUp and PageDown move by frames per screen. At image 10 with 2 per screen they ask for 8
    // or 12. Values past either end are left to the control's GoToImage.
    const int screen = core.GetFramesPerScreen();
    const int current = control_.Object().GetCurrentImage();
    switch (key) {
    case Qt::Key_Up: core.ScrollVertLoop(0); return true;
    case Qt::Key_Down: core.ScrollVertLoop(1); return true;
    case Qt::Key_Left: core.ScrollHorzLoop(0); return true;
    case Qt::Key_Right: core.ScrollHorzLoop(1); return true;
    case Qt::Key_Space: core.AutoScroll(); return true;
    case Qt::Key_PageUp: GoToImage(current - screen); return true;
    case Qt::Key_PageDown: GoToImage(current + screen); return true;
    case Qt::Key_Home: GoToImage(1); return true;
    case Qt::Key_End: GoToImage(loader_.MaxFrameCount()); return true;
    case Qt::Key_Plus:
    // Equal is taken as plus, so zooming in works without Shift.
    case Qt::Key_Equal: core.SetZoom(core.GetZoom() + ZoomStep); return true;
    case Qt::Key_Minus: core.SetZoom(core.GetZoom() - ZoomStep); return true;
    case Qt::Key_M: ToggleMarkMode(); return true;
    case Qt::Key_R: ToggleRulerMode(); return true;
    case Qt::Key_L: ToggleReadOnly(); return true;
    default: return false;
    }
}

void ViewerWindow::ToggleMarkMode()
{
    // Each toggle reads the state from the control rather than from a copy here, so it flips
    // whatever the control currently holds.
    control_.Core().SetMarkMode(control_.Core().GetMarkMode() ? 0 : 1);
    ShowStatus();
}

void ViewerWindow::ToggleRulerMode()
{
    control_.Core().SetRulerMode(control_.Object().GetRulerMode() ? 0 : 1);
    ShowStatus();
}

void ViewerWindow::ToggleReadOnly()
{
    control_.Core().SetReadOnly(control_.Core().GetReadOnly() ? 0 : 1);
    ShowStatus();
}

void ViewerWindow::GoToImage(int image)
{
    control_.Core().GoToImage(image, 1);
}

void ViewerWindow::ShowStatus()
{
    status_->setText(StatusText());
}
