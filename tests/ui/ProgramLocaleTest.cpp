// Qt's own dialogs speak Chinese once the translations are installed.

#include "ProgramLocale.h"

#include <QApplication>
#include <QTranslator>
#include <gtest/gtest.h>

TEST(QtTranslations, LoadsTheChineseCataloguesForQtsDialogs)
{
    const int loaded = InstallQtTranslations(*qApp);
    ASSERT_GE(loaded, 1) << "qt6-translations-l10n is installed by scripts/install-deps.sh";
    const QString open = QCoreApplication::translate("QFileDialog", "&Open");
    EXPECT_NE(open, "&Open");
    EXPECT_TRUE(open.contains(QStringLiteral("打开"))) << open.toStdString();

    // Leave the other tests in the untranslated state they expect.
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    EXPECT_EQ(InstallQtTranslations(*qApp, QStringLiteral("xx_XX")), 0);
}
