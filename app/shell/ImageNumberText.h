#pragma once
// The image number typed into the ribbon's edit: blanks trimmed on both
// sides, then the leading decimal digits. Anything else (no digit first, a
// sign, a number beyond int) gives 0, which callers refuse.

#include <QString>

int LeadingImageNumber(const QString& text);
