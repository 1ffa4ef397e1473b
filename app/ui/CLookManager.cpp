/*
 * Keeps the program-wide look in a singleton built on first use. ApplyLook stores the id, installs
 * the Fusion style once, sets the palette and style sheet for that look, then emits LookChanged so
 * listeners restyle.
 */
#include "CLookManager.h"

#include <QApplication>
#include <QStyleFactory>

CLookManager& CLookManager::Instance()
{
    static CLookManager manager;
    return manager;
}

void CLookManager::ApplyLook(int look)
{
    look_ = look;
    // Without a QApplication only the id is stored, but the signal still fires.
    if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // One style on every desktop, so the palettes look the same everywhere.
        if (!fusionInstalled_) {
            QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
            fusionInstalled_ = true;
        }
        QApplication::setPalette(VisualStyle::PaletteFor(look));
        application->setStyleSheet(VisualStyle::StyleSheetFor(look));
    }
    emit LookChanged(look);
}
