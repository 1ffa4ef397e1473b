/*
 * Turns a stored task into the six text cells of the task list and decides whether it passes the
 * year and month filter. Cells gets its length and direction cells from LengthText and
 * DirectionText, in the same column order as Headers.
 */
#include "TaskListRow.h"

#include <cstdlib>

namespace TaskListRow {

QStringList Headers()
{
    return {QStringLiteral("任务名称"), QStringLiteral("检测时间"), QStringLiteral("线路"),
            QStringLiteral("区段"),     QStringLiteral("里程"),     QStringLiteral("运行方向")};
}

QStringList Cells(const Task& task)
{
    return {task.TaskName,
            task.StartTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
            task.LineName,
            task.SectionName,
            LengthText(task),
            DirectionText(task)};
}

QString LengthText(const Task& task)
{
    // In 64 bits: kilometre posts far apart must not overflow the difference.
    const long long start = static_cast<long long>(task.StartKm) * 1000 + task.StartM;
    const long long end = static_cast<long long>(task.EndKm) * 1000 + task.EndM;
    // The order of the two posts does not matter. For example, start 12 km 345 m gives 12345, end
    // 10 km 0 m gives 10000, and |10000 - 12345| = 2345 becomes "2.345".
    const long long metres = std::llabs(end - start);
    return QStringLiteral("%1.%2").arg(metres / 1000).arg(metres % 1000, 3, 10, QLatin1Char('0'));
}

QString DirectionText(const Task& task)
{
    const bool down = !task.files.empty() && task.files.front().RunDirection != 0;
    return down ? QStringLiteral("下行") : QStringLiteral("上行");
}

bool PassesFilter(const Task& task, int year, int month)
{
    // With year 0 the month is ignored too, so (0, 5) passes every task.
    if (year == 0)
        return true;
    const QDate day = task.StartTime.date();
    if (day.year() != year)
        return false;
    return month == 0 || day.month() == month;
}

} // namespace TaskListRow
