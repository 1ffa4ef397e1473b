// Lumetra: a viewer for railway track inspection imagery.

#include "CGlobalObject.h"
#include "CLumetraApp.h"
#include "ProgramLocale.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    InstallQtTranslations(application);
    InstallFontSubstitutes();

    // A false InitInstance ends the program with 0 before the event loop starts, and ExitInstance
    // is then not called.
    CLumetraApp app(theGlobal());
    if (!app.InitInstance())
        return 0;
    const int result = application.exec();
    app.ExitInstance();
    return result;
}
