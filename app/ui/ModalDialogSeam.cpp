#include "ModalDialogSeam.h"

#include "SeamHandler.h"

#include <QDialog>

namespace {
SeamHandler<ModalDialogHandler> modalDialogHandler;
}

int ExecModalDialog(QDialog& dialog)
{
    if (const ModalDialogHandler handler = modalDialogHandler.Current()) {
        // The dialog is shown (not run) so that its controls lay out and
        // take events as they would on the screen.
        dialog.show();
        const int result = handler(dialog);
        dialog.hide();
        return result;
    }
    return dialog.exec();
}

ModalDialogHandler SetModalDialogHandler(ModalDialogHandler handler)
{
    return modalDialogHandler.Replace(std::move(handler));
}
