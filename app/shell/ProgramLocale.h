#pragma once
// The program speaks Chinese everywhere: Qt's own dialogs (file, colour,
// print preview) through Qt's zh_CN translations from the system's
// translations folder (package qt6-translations-l10n), and the designed face
// "微软雅黑" through the installed CJK fonts. Call once after the QApplication
// exists, on the user-interface thread.

#include <QStringList>

class QCoreApplication;

// The catalogues tried, in order.
QStringList QtTranslationCatalogues();
// Installs every catalogue found for the locale; answers how many were
// loaded (0 when the package is missing: Qt then speaks English).
int InstallQtTranslations(QCoreApplication& application, const QString& locale = QStringLiteral("zh_CN"));
// The designed face falls back to the installed CJK fonts.
void InstallFontSubstitutes();
