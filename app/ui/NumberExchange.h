#pragma once
// Reading numbers typed into a dialog's edits on OK: a text that is not a
// number is told to the user with the framework's own message, the edit
// takes the focus with its text selected, and nothing is answered, so the
// dialog stays open. User-interface thread.

#include <QString>
#include <optional>

class QLineEdit;

namespace NumberExchange
{
std::optional<int> ReadInt(QLineEdit* edit);
std::optional<float> ReadFloat(QLineEdit* edit);
std::optional<double> ReadDouble(QLineEdit* edit);

// How a value is shown in its edit.
QString IntText(int value);
QString FloatText(float value);
}
