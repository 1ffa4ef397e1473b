#pragma once
// Whose a key press is: the main window's fixed keys and hotkeys, or the
// widget it is typed into. A key typed into a dialog or an edit belongs
// there: a space or Delete typed into a name must not page the picture or
// delete a defect, a digit typed into the image number must not review one.
// User-interface thread; no cost worth counting.

class QKeyEvent;
class QWidget;

namespace KeyOwnership
{
// False while a modal dialog is up, and for keys that edit the text of the
// edit they go to (characters, space, Delete, Backspace, Home, End, arrows);
// function keys, page keys and Ctrl combinations still reach the window.
bool FixedKeysApplyTo(const QKeyEvent& event, const QWidget* receiver);

// False while a modal dialog is up or when the key goes to a text edit.
bool HotKeysApplyTo(const QWidget* receiver);
}
