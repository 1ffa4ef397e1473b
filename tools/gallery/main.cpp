// lumetra-gallery [--ribbon] OUTDIR: writes look-215.png ... look-219.png, a
// skinned dialog with a message box over it in each look, or with --ribbon
// ribbon-215.png ... ribbon-219.png, the main ribbon over an empty window.
// Runs offscreen unless a platform is named; finds the pictures in its
// program directory.

#include "CLookManager.h"
#include "ProgramLocale.h"
#include "RibbonGallery.h"
#include "SkinGallery.h"

#include <QApplication>
#include <QDir>
#include <QSaveFile>
#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    InstallQtTranslations(application);
    InstallFontSubstitutes();
    QStringList arguments = QCoreApplication::arguments();
    const bool ribbon = arguments.removeAll(QStringLiteral("--ribbon")) > 0;
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: lumetra-gallery [--ribbon] OUTDIR\n");
        return 2;
    }
    const QDir out(arguments[1]);
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(out.path()));
        return 1;
    }
    for (const int look : {VisualStyle::Blue, VisualStyle::Black, VisualStyle::Silver, VisualStyle::Aqua,
                           VisualStyle::Classic}) {
        CLookManager::Instance().ApplyLook(look);
        const QString name = QLatin1String(ribbon ? "ribbon-%1.png" : "look-%1.png");
        const QString path = out.filePath(name.arg(look));
        // Written under a temporary name and renamed when complete.
        QSaveFile file(path);
        const QImage picture = ribbon ? RibbonGallery::RenderLook(look) : SkinGallery::RenderLook(look);
        if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "PNG") || !file.commit()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("%s\n", qPrintable(path));
    }
    return 0;
}
