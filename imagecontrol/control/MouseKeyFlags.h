#pragma once
// The key-state flags of a wheel message as OnMouseWheel takes them (the
// values of the Windows MK_ constants the interface was designed around).

#include <Qt>

enum MouseKeyFlag : unsigned {
    MouseKeyLeftButton = 0x0001,
    MouseKeyRightButton = 0x0002,
    MouseKeyShift = 0x0004,
    MouseKeyControl = 0x0008,
    MouseKeyMiddleButton = 0x0010,
};

// The flags of an event's own buttons and modifiers.
inline unsigned MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    unsigned flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= MouseKeyLeftButton;
    if (buttons & Qt::RightButton)
        flags |= MouseKeyRightButton;
    if (modifiers & Qt::ShiftModifier)
        flags |= MouseKeyShift;
    if (modifiers & Qt::ControlModifier)
        flags |= MouseKeyControl;
    if (buttons & Qt::MiddleButton)
        flags |= MouseKeyMiddleButton;
    return flags;
}
