/*
 * Renders one picture of the control off screen and writes it as a PNG. A hidden host widget holds
 * the control without margins, the control is created at the snapshot size, tracks are added, and
 * the host is resized until the client area matches. The client area is grabbed once the frames on
 * screen have loaded or the wait has ended. Unloaded frames and an unsettled size are only
 * reported on stderr; a file is still written.
 */
#include "SnapshotWriter.h"

#include "ChannelTrackLoader.h"
#include "CTrackImageDrawObject.h"
#include "FailWith.h"
#include "ViewerControl.h"
#include "ViewOptions.h"
#include "VisibleFrames.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>

namespace
{
// The grabbed client area on a canvas of exactly `size`, should the scroll
// bars have kept the client area from settling there.
QImage OnCanvas(const QImage& picture, const QSize& size)
{
    // Example: asked for 800x600 and grabbed at 783x600, the picture is drawn at the top left and
    // the 17 columns on the right stay white.
    if (picture.size() == size)
        return picture;
    QImage canvas(size, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.drawImage(0, 0, picture);
    return canvas;
}
}

bool SnapshotWriter::Write(const ViewOptions& options, const ChannelTrackLoader& loader, QString* error)
{
    QWidget host;
    // Lets the host be shown, so layout and painting run, without a window appearing.
    host.setAttribute(Qt::WA_DontShowOnScreen);
    auto* layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);

    ViewerControl control;
    if (!control.Create(options, &host, QRect(QPoint(0, 0), options.snapshotSize), error))
        return false;
    if (!control.EngineReady())
        return Fail(error, QStringLiteral("the rendering engine of paint mode %1 did not start").arg(options.paintMode));
    layout->addWidget(control.Window());
    host.resize(options.snapshotSize);
    host.show();
    // A first fit before any track exists; the second fit after ShowTracks is the one that counts.
    control.FitClientArea(host, options.snapshotSize);

    control.ShowTracks(loader, options.image);
    // The vertical bar appears with the tracks.
    const bool fitted = control.FitClientArea(host, options.snapshotSize);
    // Without thread loading, ShowTracks loaded the first screen on this thread, so the wait gets
    // a zero timeout.
    const int timeout = options.threadLoad ? LoadTimeoutMs : 0;
    if (!VisibleFrames::WaitUntilLoaded(control.Object(), timeout))
        std::fprintf(stderr, "lumetra-view: some frames on screen were not loaded; they show as not loaded\n");
    if (!fitted)
        std::fprintf(stderr, "lumetra-view: the client area did not settle at the asked size\n");

    const QImage picture = OnCanvas(control.ClientArea()->grab().toImage(), options.snapshotSize);
    if (!picture.save(options.snapshotPath, "PNG"))
        return Fail(error, QStringLiteral("cannot write \"%1\"").arg(options.snapshotPath));
    return true;
}
