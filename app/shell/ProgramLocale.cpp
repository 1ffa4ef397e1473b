#include "ProgramLocale.h"

#include <QCoreApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QTranslator>

Q_LOGGING_CATEGORY(lcTranslations, "lumetra.translations")

QStringList QtTranslationCatalogues()
{
    // qt_ is a meta catalogue naming qtbase_ and the other modules; loading
    // qtbase_ as well keeps the dialogs translated where qt_ is incomplete.
    return {QStringLiteral("qtbase"), QStringLiteral("qt")};
}

int InstallQtTranslations(QCoreApplication& application, const QString& locale)
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    int loaded = 0;
    for (const QString& catalogue : QtTranslationCatalogues()) {
        auto* translator = new QTranslator(&application);
        if (translator->load(catalogue + u'_' + locale, folder) && QCoreApplication::installTranslator(translator)) {
            ++loaded;
            continue;
        }
        qCDebug(lcTranslations) << "no Qt translation" << catalogue << locale << "in" << folder;
        delete translator;
    }
    return loaded;
}

void InstallFontSubstitutes()
{
    QFont::insertSubstitutions(QStringLiteral("微软雅黑"),
                               {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")});
}
