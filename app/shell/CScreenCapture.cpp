/*
 * Asks for a bitmap file name, grabs the view's rectangle of the main window and writes it there,
 * answering true only when the file was written.
 */
#include "CScreenCapture.h"

#include "BmpFileWriter.h"
#include "CGlobalObject.h"
#include "CLumetraView.h"
#include "CMainFrame.h"
#include "CommonDialogs.h"

#include <QLoggingCategory>
#include <QPixmap>

Q_LOGGING_CATEGORY(lcCapture, "lumetra.capture")

bool CScreenCapture::Capture()
{
    const QString proposed = QStringLiteral("第%1张图.bmp").arg(frame_.Global().GetCurrentImageNo());
    const QString path = AskSaveFileName(&frame_, QString(), proposed,
                                         QStringLiteral("bmp 图像文件 (*.bmp)|*.bmp|所有文件 (*.*)|*.*||"),
                                         QStringLiteral("bmp"));
    if (path.isEmpty())
        return false;
    frame_.repaint();
    // The view's origin is mapped into frame coordinates: a view at (0, 120) sized 800 by 600
    // yields exactly that rectangle of the frame.
    const QRect area(frame_.View()->mapTo(&frame_, QPoint(0, 0)), frame_.View()->size());
    const QImage picture = frame_.grab(area).toImage();
    if (BmpFileWriter::Write(picture, path))
        return true;
    qCWarning(lcCapture) << "the capture could not be written to" << path;
    return false;
}
