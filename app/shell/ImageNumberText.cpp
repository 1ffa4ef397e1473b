#include "ImageNumberText.h"

#include <limits>

// Accumulates digits in 64 bits: "12ab" gives 12, "+5" gives 0, and "2147483648" gives 0 once it
// passes int's maximum.
int LeadingImageNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    qint64 number = 0;
    for (const QChar c : trimmed) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        number = number * 10 + (c.unicode() - '0');
        if (number > std::numeric_limits<int>::max())
            return 0;
    }
    return int(number);
}
