#pragma once
// The control's own message box (caption "提示", information icon, no owner),
// with a seam so tests can read a message instead of answering a dialog.
// User-interface thread. ShowControlMessage blocks in the dialog until the
// user answers it (or returns at once through the seam).

#include "LumetraImageApi.h"

#include <QString>
#include <functional>

LUMETRAIMAGE_API void ShowControlMessage(const QString& text);
// Replaces the dialog by `handler` (an empty function restores the dialog).
LUMETRAIMAGE_API void SetControlMessageHandler(std::function<void(const QString&)> handler);

// The same box with OK and Cancel: true for OK. Through the seam: the confirm
// handler's answer; without one, a message handler that is set sees the text
// and the answer is Cancel, so nothing is done that nobody agreed to.
LUMETRAIMAGE_API bool ConfirmControlMessage(const QString& text);
LUMETRAIMAGE_API void SetControlConfirmHandler(std::function<bool(const QString&)> handler);
