#pragma once
// One picture cell: the JPEG at the row's path decoded at no more than the
// size the page needs (never enlarged in memory, grey stays grey) and drawn
// centred in its box with its aspect ratio; a missing or unreadable file
// draws a framed "图片缺失" instead.
// Decodes at construction, one picture at a time; any thread that may use
// QImage; nothing fails.

#include <QImage>
#include <QRectF>
#include <QString>

class QPainter;

namespace MLQ
{
class CReportPicture
{
public:
    // `box` in device pixels: the decoded size is bounded by it.
    CReportPicture(const QString& path, const QSizeF& box);

    bool isValid() const { return !image_.isNull(); }
    const QImage& image() const { return image_; }
    // The picture's rectangle inside `box`, aspect ratio kept.
    QRectF fitted(const QRectF& box) const;
    void paint(QPainter& painter, const QRectF& box) const;

    static void paintMissing(QPainter& painter, const QRectF& box);

private:
    QImage image_;
};
}
