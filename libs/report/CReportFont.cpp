/*
 * Maps a template's family to an installed one and builds fonts from it. Each answer is kept in a
 * static map, so the font database is queried once per family. The answer is an empty family when
 * no Simplified Chinese face exists.
 */
#include "CReportFont.h"

#include <QFontDatabase>
#include <QStringList>
#include <map>

namespace MLQ
{
QString CReportFont::resolveFamily(const QString& family)
{
    static std::map<QString, QString> resolved;
    const auto known = resolved.find(family);
    if (known != resolved.end())
        return known->second;
    QString chosen = family;
    if (!QFontDatabase::hasFamily(family)) {
        const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
        // A proportional face reads better than a fixed-pitch one.
        chosen = chinese.isEmpty() ? QString() : chinese.first();
        for (const QString& candidate : chinese)
            if (!QFontDatabase::isFixedPitch(candidate)) {
                chosen = candidate;
                break;
            }
    }
    resolved[family] = chosen;
    return chosen;
}

QFont CReportFont::make(const QString& family, double pointSize, bool bold)
{
    QFont font(resolveFamily(family));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}
}
