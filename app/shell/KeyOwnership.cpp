/*
 * Decides whether a key press goes to the main window or stays with the widget it was typed into.
 * Both checks refuse while any modal widget is active. A receiver counts as text input when it is
 * an editable line, text or plain-text edit, or any spin box.
 */
#include "KeyOwnership.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

bool IsTextInput(const QWidget* receiver)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(receiver))
        return !edit->isReadOnly();
    if (const auto* edit = qobject_cast<const QTextEdit*>(receiver))
        return !edit->isReadOnly();
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(receiver))
        return !edit->isReadOnly();
    // Spin boxes count whatever their read-only state.
    return qobject_cast<const QAbstractSpinBox*>(receiver) != nullptr;
}

bool EditsText(const QKeyEvent& event)
{
    // Ctrl or Alt combinations never count as editing, so they reach the window even from inside
    // an edit.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    switch (event.key()) {
    case Qt::Key_Space:
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    default:
        // Other keys edit only when their text starts with a printable character; F keys and page
        // keys carry no text and pass through.
        return !event.text().isEmpty() && event.text().at(0).isPrint();
    }
}

} // namespace

namespace KeyOwnership
{
bool FixedKeysApplyTo(const QKeyEvent& event, const QWidget* receiver)
{
    if (QApplication::activeModalWidget())
        return false;
    // A space in an editable line edit stays there, while F5 pressed in the same edit still goes
    // to the window.
    return !(IsTextInput(receiver) && EditsText(event));
}

bool HotKeysApplyTo(const QWidget* receiver) { return !QApplication::activeModalWidget() && !IsTextInput(receiver); }
}
