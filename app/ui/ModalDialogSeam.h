#pragma once
// The program's modal dialogs. ExecModalDialog runs the dialog and answers
// its result code. While a handler is installed (tests, headless runs) the
// handler gets the dialog instead: it may fill and press the dialog's own
// controls and answers the result, and nothing modal runs, as with the prompt
// and popup menu seams. User-interface thread.

#include <functional>

class QDialog;

using ModalDialogHandler = std::function<int(QDialog& dialog)>;

int ExecModalDialog(QDialog& dialog);

// Replaces the handler for the whole process; returns the previous one.
ModalDialogHandler SetModalDialogHandler(ModalDialogHandler handler);
