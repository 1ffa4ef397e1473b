#pragma once
// Pictures of the skin: for one look, a sample dialog made of the shared
// widgets with a message box over it, as the operator would see them; the
// dialog's minimise button is hovered, the box's close button pressed.

#include <QImage>

namespace SkinGallery {
// The look must be applied already; needs a QApplication.
QImage RenderLook(int look);
}
