#pragma once
// The viewer's way of failing with one line of text: the line goes to
// `error` when the caller wants it, and the answer is false.

#include <QString>

inline bool Fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}
