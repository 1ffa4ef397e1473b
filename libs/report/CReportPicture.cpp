#include "CReportPicture.h"

#include <QImageReader>
#include <QPainter>

namespace MLQ
{
CReportPicture::CReportPicture(const QString& path, const QSizeF& box)
{
    if (path.isEmpty() || box.isEmpty())
        return;
    QImageReader reader(path);
    const QSize native = reader.size();
    if (!native.isValid() || native.isEmpty())
        return;
    QSizeF target = QSizeF(native).scaled(box, Qt::KeepAspectRatio);
    // Decoding at the page's size keeps a preview of hundreds of pictures
    // small; a picture smaller than its box stays at its own size and the
    // device scales it when drawing.
    if (target.width() < native.width())
        reader.setScaledSize(target.toSize().expandedTo(QSize(1, 1)));
    image_ = reader.read();
}

QRectF CReportPicture::fitted(const QRectF& box) const
{
    QSizeF size = QSizeF(image_.size()).scaled(box.size(), Qt::KeepAspectRatio);
    return QRectF(box.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

void CReportPicture::paint(QPainter& painter, const QRectF& box) const
{
    if (!isValid()) {
        paintMissing(painter, box);
        return;
    }
    painter.drawImage(fitted(box), image_);
}

void CReportPicture::paintMissing(QPainter& painter, const QRectF& box)
{
    painter.save();
    QPen pen(Qt::gray);
    pen.setWidthF(std::max(1.0, painter.device()->logicalDpiX() / 254.0));
    pen.setStyle(Qt::DashLine);
    painter.setPen(pen);
    const double inset = std::min(box.width(), box.height()) * 0.05;
    painter.drawRect(box.adjusted(inset, inset, -inset, -inset));
    painter.setPen(Qt::black);
    painter.drawText(box, Qt::AlignCenter, QStringLiteral("图片缺失"));
    painter.restore();
}
}
