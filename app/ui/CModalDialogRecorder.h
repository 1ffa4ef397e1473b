#pragma once
// Answers every modal dialog run through ExecModalDialog while it lives:
// each dialog goes to the next queued answer, which may work the dialog's
// controls and returns its result; with nothing queued the dialog is
// rejected. Records the class name of each dialog in order.

#include "ModalDialogSeam.h"

#include <QStringList>
#include <deque>

class CModalDialogRecorder
{
public:
    CModalDialogRecorder();
    ~CModalDialogRecorder();
    CModalDialogRecorder(const CModalDialogRecorder&) = delete;
    CModalDialogRecorder& operator=(const CModalDialogRecorder&) = delete;

    void QueueAnswer(ModalDialogHandler answer) { answers_.push_back(std::move(answer)); }

    // Class names (QMetaObject) of the dialogs run, in order.
    const QStringList& Dialogs() const { return dialogs_; }

private:
    int answer(QDialog& dialog);

    ModalDialogHandler previous_;
    std::deque<ModalDialogHandler> answers_;
    QStringList dialogs_;
};
