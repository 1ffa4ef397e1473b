#include "CNumberEdit.h"

#include <QKeyEvent>

CNumberEdit::CNumberEdit(QWidget* parent) : QLineEdit(parent)
{
    // One more than allowed, so an over-long edit is seen and taken back
    // instead of cut silently.
    setMaxLength(MaxCharacters + 1);
    connect(this, &QLineEdit::textChanged, this, &CNumberEdit::rememberAcceptedText);
    connect(this, &QLineEdit::textEdited, this, &CNumberEdit::takeBackUnacceptableEdit);
}

bool CNumberEdit::IsTypableCharacter(QChar c)
{
    return c.isDigit() || c == u'+' || c == u'-' || c == u'.';
}

bool CNumberEdit::IsAcceptableText(const QString& text)
{
    if (text.size() > MaxCharacters || text.startsWith(u'.') || text.count(u'.') > 1)
        return false;
    if (!std::all_of(text.begin(), text.end(), IsTypableCharacter))
        return false;
    const qsizetype point = text.indexOf(u'.');
    return point < 0 || text.size() - point - 1 <= MaxDecimals;
}

void CNumberEdit::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    const bool printable = typed.size() == 1 && typed[0].isPrint();
    if (printable && !IsTypableCharacter(typed[0])) {
        event->accept();
        return;
    }
    const Snapshot before = snapshot();
    typing_ = true;
    QLineEdit::keyPressEvent(event);
    typing_ = false;
    // Keys that leave the text alone (arrows, Home, Shift+End) are never taken
    // back, even while a text set by the program breaks the rules.
    if (text() != before.text && !IsAcceptableText(text()))
        restore(before);
}

CNumberEdit::Snapshot CNumberEdit::snapshot() const
{
    return {text(), cursorPosition(), selectionStart(), int(selectedText().size())};
}

void CNumberEdit::restore(const Snapshot& before)
{
    const QSignalBlocker blocker(this);
    setText(before.text);
    if (before.selectionStart >= 0)
        setSelection(before.selectionStart, before.selectionLength);
    else
        setCursorPosition(before.cursor);
}

void CNumberEdit::rememberAcceptedText()
{
    if (IsAcceptableText(text()))
        accepted_ = snapshot();
}

void CNumberEdit::takeBackUnacceptableEdit()
{
    // Typed keys are checked against the state just before the key.
    if (!typing_ && !IsAcceptableText(text()))
        restore(accepted_);
}
