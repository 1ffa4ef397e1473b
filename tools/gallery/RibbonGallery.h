#pragma once
// Pictures of the main ribbon: for one look, a window with the ribbon over
// an empty area, as the operator sees it with a task of four channels open:
// mark mode ticked, the previous-defect button disabled and the capture
// button under the mouse.

#include <QImage>

namespace RibbonGallery {
// The look must be applied already; needs a QApplication and the program's
// resource pictures.
QImage RenderLook(int look);
}
