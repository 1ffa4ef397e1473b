#pragma once
// The ribbon's image strips (resource/TASK_LARGE.bmp, TASK_SMALL.bmp): square
// pictures side by side, as high as they are wide, on a 3-D grey that is
// made transparent. Needs a QGuiApplication; user-interface thread.

#include <QImage>
#include <QPixmap>
#include <QString>

namespace RibbonImages {

inline const QString LargeStrip = QStringLiteral("TASK_LARGE.bmp");
inline const QString SmallStrip = QStringLiteral("TASK_SMALL.bmp");

// From the program's resource folder; null when missing or unreadable.
QImage LoadStrip(const QString& fileName);
// Square number index; null when the strip has no such square.
QPixmap Square(const QImage& strip, int index);

} // namespace RibbonImages
