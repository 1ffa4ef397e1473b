/*
 * Validates channel and template editor input without a window and answers the texts to display.
 * Channel problems accumulate as indented lines ending in CRLF; an empty answer means the input
 * may be stored.
 */
#include "CChannelEditRules.h"

QString CChannelEditRules::ChannelProblems(const ChannelDialogInput& input)
{
    QString lines;
    // Every failed check appends its line, so all failures are listed in check order. An empty
    // rail side gives only 轨道字符, and two characters give only the one-character line.
    const auto check = [&lines](bool failed, const char* line) {
        if (failed)
            lines += QString::fromUtf8(line);
    };
    check(!input.definitionChosen, "    通道名称\r\n");
    // "not above 0" also holds for a number that is not one (NaN).
    check(!(input.scale > 0), "    缩放参数 必须>0\r\n");
    check(input.subDirectory.isEmpty(), "    轨道标志字符\r\n");
    check(input.railSide.isEmpty(), "    轨道字符\r\n");
    check(input.railSide.size() > 1, "    轨道字符仅允许使用一个字符\r\n");
    check(!(input.vertResolution > 0), "    垂直比例 必须>0\r\n");
    check(!(input.horzResolution > 0), "    水平比例 必须>0\r\n");
    check(input.goBack.isEmpty(), "    翻转名称\r\n");
    return lines;
}

QString CChannelEditRules::ChannelProblemsMessage(const QString& problems)
{
    return QStringLiteral("请按要求设置以下参数!\r\n") + problems;
}

QString CChannelEditRules::TemplateProblem(const QString& name, int checkedChannels)
{
    // A name of blanks only would show as an empty row in the template list.
    if (name.trimmed().isEmpty())
        return QStringLiteral("模板名称不能为空");
    if (checkedChannels <= 0)
        return QStringLiteral("模板没有选择任何可用通道!");
    // With MaxTemplateChannels at 6, seven checked channels gives the message with 7 and 6.
    if (checkedChannels > MaxTemplateChannels)
        return QStringLiteral("模板选择的通道数量（%1）超过允许的最大通道数（%2）！")
            .arg(checkedChannels)
            .arg(MaxTemplateChannels);
    return QString();
}

bool CChannelEditRules::IsModified(const _TRACK_DEFINE_STRUCT_& before, const _TRACK_DEFINE_STRUCT_& after)
{
    // The comparisons are exact, so a scale re-entered as 1.0000001 instead of 1.0 counts as
    // modified.
    return before.TrackName != after.TrackName || before.TrackScale != after.TrackScale
           || before.TrackSubDirectory != after.TrackSubDirectory || before.TrackRailSide != after.TrackRailSide
           || before.TrackVertResolution != after.TrackVertResolution
           || before.TrackHorzResolution != after.TrackHorzResolution || before.TrackGoBack != after.TrackGoBack;
}
