#pragma once
// The fonts of a report. A template names the office's usual face; where it
// is not installed the first installed face that writes Chinese stands in, so
// the texts never come out as empty boxes.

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
