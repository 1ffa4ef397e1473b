/*
 * Holds the window-free checks on line and section records: trimming of names and codes, the first
 * failed rule as a message, and a duplicate lookup among listed lines. Positions are compared in
 * metres as 64-bit values, so large kilometre counts cannot overflow the product.
 */
#include "CLineSectionRules.h"

namespace
{
// Both bounds are inclusive: 0 and 999 pass, while -1 and 1000 fail.
bool IsMetres(int metres) { return metres >= 0 && metres <= 999; }
}

CLineSectionRules::Line CLineSectionRules::Trimmed(Line line)
{
    line.LineName = line.LineName.trimmed();
    line.LineCode = line.LineCode.trimmed();
    return line;
}

CLineSectionRules::Section CLineSectionRules::Trimmed(Section section)
{
    section.SectionName = section.SectionName.trimmed();
    section.SectionCode = section.SectionCode.trimmed();
    return section;
}

QString CLineSectionRules::LineProblem(const Line& line)
{
    if (line.LineName.isEmpty())
        return QStringLiteral("线路名称不能为空");
    if (line.LineCode.isEmpty())
        return QStringLiteral("线路代码不能为空");
    if (!IsMetres(line.LineFromM))
        return QStringLiteral("线路起始米数必须在 0 到 999 之间");
    if (!IsMetres(line.LineToM))
        return QStringLiteral("线路结束米数必须在 0 到 999 之间");
    // Equal ends pass: 5 km 200 m to 5 km 200 m gives 5200 against 5200. A kilometre carry also
    // passes: 5 km 900 m to 6 km 0 m gives 6000 against 5900.
    if (PositionInMetres(line.LinetoKM, line.LineToM) < PositionInMetres(line.LineFromKM, line.LineFromM))
        return QStringLiteral("线路结束里程必须大于线路开始里程");
    return QString();
}

QString CLineSectionRules::LineDuplicate(const std::vector<Line>& lines, const Line& line, int ownLineId)
{
    // Name is checked before code, and the first listed line that clashes decides the message.
    for (const Line& other : lines) {
        if (other.LineID == ownLineId)
            continue;
        if (other.LineName.compare(line.LineName, Qt::CaseInsensitive) == 0)
            return QStringLiteral("线路名称已经存在!");
        if (other.LineCode.compare(line.LineCode, Qt::CaseInsensitive) == 0)
            return QStringLiteral("线路代码已经存在!");
    }
    return QString();
}

QString CLineSectionRules::SectionPrefix(SectionAction action)
{
    return action == SectionAction::Add ? QStringLiteral("添加管段，") : QStringLiteral("修改管段，");
}

QString CLineSectionRules::SectionProblem(SectionAction action, const Section& section)
{
    const QString prefix = SectionPrefix(action);
    // Both positions are computed up front but compared only after the name, code and metre checks
    // pass.
    const qint64 from = PositionInMetres(section.SectionFromKM, section.SectionFromM);
    const qint64 to = PositionInMetres(section.SectionToKM, section.SectionToM);
    if (section.SectionName.isEmpty())
        return prefix + QStringLiteral("管段名不能为空或者空格!");
    if (section.SectionCode.isEmpty())
        return prefix + QStringLiteral("管段代码不能为空或者空格!");
    if (!IsMetres(section.SectionFromM))
        return prefix + QStringLiteral("管段起始米数必须在 0 到 999 之间!");
    if (!IsMetres(section.SectionToM))
        return prefix + QStringLiteral("管段结束米数必须在 0 到 999 之间!");
    if (to < from)
        return prefix + QStringLiteral("管段结束里程必须大于管段开始里程!");
    return QString();
}
