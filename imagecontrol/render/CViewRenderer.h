#pragma once
// Draws the whole view of the control with its engine, once per engine
// frame: the status line, the right-aligned activity text, and every visible
// channel (header, frames from the slot textures, dividers, placeholders,
// defect outlines and marks, the box being drawn, the measuring line).
// User-interface thread, inside the engine's Render call; reads the control
// through its getters and each slot under the slot's lock, so loader threads
// may go on filling other slots meanwhile. Cost: one texture blit per row
// and a few outlines per defect in view; no allocation but the texts. After
// a zoom change (raster engine) each frame in view is first rebuilt once from
// its decoded rows at the new size (CTrack::ReuploadSlot): a rescale per row,
// never a decode.
//
// Rectangles come in two forms. The scissor is an area: the design's
// (l, t, r, b), right and bottom exclusive, is QRect(l, t, r - l, b - t).
// Shapes mapped by a primitive take corners: (l, t, r, b) is
// QRect(QPoint(l, t), QPoint(r, b)), so right() is r; the channel's Box, the
// selection box and the ruler line come in that form too.

#include "ColumnPlace.h"

#include <QRect>
#include <QRegion>
#include <QString>

class CGpuEngine;
class QPainter;
class CGpuPrimitive;
class CRenderEngineHost;
class CTrack;
class CTrackImageDrawObject;
class CTrackResources;
struct _FAULT_;

class CViewRenderer
{
public:
    CViewRenderer(CTrackImageDrawObject& control, CRenderEngineHost& host);

    // `expectedWhole`: what ClearAroundFrames answered for this paint; a
    // frame there that is not drawn after all (its loader took it meanwhile)
    // is cleared where it stands.
    void Render(const QRegion& expectedWhole);
    // Raster engine, before Render(0): fills the background everywhere but
    // where a frame will be drawn whole (slot ready, picture at its drawing
    // size), so a paint does not first clear the window it then covers.
    // Answers that area.
    QRegion ClearAroundFrames(QPainter& painter);

private:
    // Where one channel's column and rows fall in the window this frame.
    struct Column
    {
        double zoom = 0;
        double scaleX = 0;      // zoom × the channel's scale
        int framesPerScreen = 0;
        int x = 0;              // left edge, after horizontal scrolling
        int top = 0;            // the track's Y
        int width = 0;          // int(scaleX × FrameWidth)
        int rowHeight = 0;      // int(zoom × FrameHeight)
        int firstRowY = 0;      // top of row 0, moved up by the current offset
        int rows = 0;           // F, or F + 1 while a frame is partly scrolled out
        ColumnPlace place;      // the same place the pointer is mapped with
    };

    void DrawStatusLine();
    void DrawActivityText();
    QString ActivityText() const;
    void DrawTrack(CTrack& track);
    Column ColumnOf(CTrack& track);
    QRect ColumnArea(const Column& column) const;
    // The part of the column a ready slot's frame will cover; empty when it
    // will not be drawn as it stands. The slot's lock is held.
    QRect OpaqueRowArea(CTrack& track, const Column& column, int row);
    QRegion OpaqueFrameArea();
    void DrawHeader(CTrack& track, const Column& column);
    void DrawRows(CTrack& track, CTrackResources& resources, const Column& column);
    // Window index k's frame in rowArea, or what stands for it while it is not loaded.
    void DrawRow(CTrack& track, CTrackResources& resources, const Column& column, int k, const QRect& rowArea);
    void DrawFaults(CTrack& track, CTrackResources& resources, const Column& column);
    void DrawFault(const _FAULT_& fault, CTrackResources& resources, const Column& column, int rowY);
    CGpuPrimitive& OutlineOf(const _FAULT_& fault, CTrackResources& resources);
    void DrawFaultMark(const _FAULT_& fault, CTrackResources& resources, const Column& column, int rowY);
    void DrawActiveChannelShapes(CTrack& track, CTrackResources& resources, const Column& column);

    CTrackImageDrawObject& control_;
    CRenderEngineHost& host_;
    QRegion expectedWhole_;
};
