/*
 * Limits a line edit to one digit or upper-case letter. keyPressEvent filters typed keys and sets
 * the single character itself. Edits that arrive another way reach takeBackUnacceptableEdit
 * through textEdited, which reverts them to the last acceptable text recorded by the textChanged
 * handler.
 */
#include "COneCharEdit.h"

#include <QKeyEvent>

COneCharEdit::COneCharEdit(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.isEmpty() || (text.size() == 1 && IsKeyCharacter(text[0])))
            acceptedText_ = text;
    });
    connect(this, &QLineEdit::textEdited, this, &COneCharEdit::takeBackUnacceptableEdit);
}

bool COneCharEdit::IsKeyCharacter(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z');
}

void COneCharEdit::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    if (event->key() == Qt::Key_Backspace) {
        event->accept();
        return;
    }
    if (typed.size() == 1 && typed[0].isPrint()) {
        const QChar upper = typed[0].toUpper();
        if (IsKeyCharacter(upper)) {
            setText(QString(upper));
            // setText does not emit textEdited, so it is emitted here to report the keystroke as a
            // user edit.
            emit textEdited(text());
        }
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void COneCharEdit::takeBackUnacceptableEdit()
{
    const QString current = text();
    if (current.isEmpty() || (current.size() == 1 && IsKeyCharacter(current[0])))
        return;
    const QSignalBlocker blocker(this);
    setText(acceptedText_);
}
