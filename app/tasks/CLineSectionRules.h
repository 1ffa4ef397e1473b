#pragma once
// The checks of the line and section editor, without a window. Positions
// are kilometres x 1000 + metres; metres lie in 0 ... 999, an end may equal
// its start but not lie before it, kilometres are not range-checked.

#include "ILumetraDBInterface.h"

#include <QString>
#include <vector>

class CLineSectionRules
{
public:
    using Line = ILumetraDBInterface::_LINE_INFO_STRUCT_;
    using Section = ILumetraDBInterface::_SECTION_INFO_STRUCT_;
    enum class SectionAction { Add, Change };

    static qint64 PositionInMetres(int kilometres, int metres) { return qint64(kilometres) * 1000 + metres; }

    // Name and code trimmed of white space at both ends.
    static Line Trimmed(Line line);
    static Section Trimmed(Section section);

    // The first failed check of a trimmed line, or empty.
    static QString LineProblem(const Line& line);
    // The text refusing a line whose name or code another listed line has
    // (ignoring letter case, the line `ownLineId` itself excepted), or empty.
    static QString LineDuplicate(const std::vector<Line>& lines, const Line& line, int ownLineId);

    // The first failed check of a trimmed section, or empty. Like a line's
    // kilometres, a section's are not held to its line's: chainage breaks put
    // real sections beyond a line's nominal ends.
    static QString SectionProblem(SectionAction action, const Section& section);
    // "添加管段，" or "修改管段，".
    static QString SectionPrefix(SectionAction action);
};
