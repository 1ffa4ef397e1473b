/*
 * Installs itself as the modal-dialog handler for its lifetime and puts the previous handler back
 * on destruction. answer logs each dialog's class name, then hands the dialog to the next queued
 * handler.
 */
#include "CModalDialogRecorder.h"

#include <QDialog>

CModalDialogRecorder::CModalDialogRecorder()
{
    previous_ = SetModalDialogHandler([this](QDialog& dialog) { return answer(dialog); });
}

CModalDialogRecorder::~CModalDialogRecorder() { SetModalDialogHandler(std::move(previous_)); }

int CModalDialogRecorder::answer(QDialog& dialog)
{
    dialogs_.append(QString::fromLatin1(dialog.metaObject()->className()));
    if (answers_.empty())
        return QDialog::Rejected;
    const ModalDialogHandler next = std::move(answers_.front());
    answers_.pop_front();
    return next(dialog);
}
