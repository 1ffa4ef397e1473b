#pragma once
// The fonts of a report. A template names the office's usual face; where it
// is not installed the first installed face that writes Chinese stands in, so
// the texts never come out as empty boxes.
// User-interface thread (the chosen face is looked up once per family and
// kept); nothing fails: without any Chinese face the default font is used.

#include <QFont>

namespace MLQ
{
class CReportFont
{
public:
    static QFont make(const QString& family, double pointSize, bool bold = false);
    // The installed family used for `family`.
    static QString resolveFamily(const QString& family);
};
}
