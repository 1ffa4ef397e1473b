/*
 * Fills a property grid with read-only rows for a task and for each of its channel files, and
 * formats the kilometre, length and date texts those rows and the tab's task rows use. Each Add
 * call appends one group to the grid, then its rows in a fixed order through the local addRow
 * helper, and returns that group to the caller.
 */
#include "CTaskInfoGroups.h"

#include "CPropertyGrid.h"

#include <QDateTime>

namespace {

// Every row is added with the final argument true, which keeps every row in these groups
// read-only.
void addRow(CPropertyGrid& grid, CGridProperty* group, const QString& name, const QString& value,
            const QString& description)
{
    grid.AddProperty(group, name, value, description, true);
}

// Stored direction fields are treated as two-way: exactly 0 picks `zero`, and any other value,
// negative ones included, picks `other`.
QString directionText(int value, const QString& zero, const QString& other)
{
    return value == 0 ? zero : other;
}

// Each end combines two stored fields: the date part of the RunDate field and the clock part of
// the separate RunTime field. Every number is zero-padded to a fixed width.
QString runTimesText(const CTaskInfoGroups::TaskFile& file)
{
    const QDate startDate = file.StartRunDate.date();
    const QTime startTime = file.StartRunTime.time();
    const QDate endDate = file.EndRunDate.date();
    const QTime endTime = file.EndRunTime.time();
    return QString::asprintf("开始时间:%04d-%02d-%02d %02d:%02d:%02d  结束时间:%04d-%02d-%02d %02d:%02d:%02d",
                             startDate.year(), startDate.month(), startDate.day(), startTime.hour(),
                             startTime.minute(), startTime.second(), endDate.year(), endDate.month(), endDate.day(),
                             endTime.hour(), endTime.minute(), endTime.second());
}

} // namespace

// For example, km 12 and m 5 give "12 公里 005 米". Metres are padded to three digits but are not
// reduced modulo 1000.
QString CTaskInfoGroups::KilometreText(int km, int m)
{
    return QString::asprintf("%d 公里 %03d 米", km, m);
}

// Same digits as KilometreText, joined by a decimal point: 12 and 5 give "12.005 (KM)".
QString CTaskInfoGroups::KilometreDecimalText(int km, int m)
{
    return QString::asprintf("%d.%03d (KM)", km, m);
}

// mmPerImage is divided by 1000 before the multiplication, all in float. For example, 2000 images
// at 500 give 0.5 × 2000, printed as "1000.000"; very large counts lose digits in single
// precision.
QString CTaskInfoGroups::LengthText(int images, int mmPerImage)
{
    const float kilometresPerImage = float(mmPerImage) / 1000.0f;
    return QString::asprintf("%.3f", double(float(images) * kilometresPerImage));
}

QString CTaskInfoGroups::DateTimeText(const QDateTime& time)
{
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// When a refusal is given, its row comes first and uses the refusal as both value and description.
// The other rows always appear, whatever values are stored.
CGridProperty* CTaskInfoGroups::AddFileGroup(CPropertyGrid& grid, const TaskFile& file, const QString& refusal)
{
    CGridProperty* group = grid.AddGroup(QStringLiteral("任务文件 通道[%1] ").arg(file.TrackName));
    const auto row = [&](const QString& name, const QString& value, const QString& description) {
        addRow(grid, group, name, value, description);
    };
    if (!refusal.isEmpty())
        row(QStringLiteral("读取状态"), refusal, refusal);
    row(QStringLiteral("线路信息"), QStringLiteral("名称:%1   代码:%2").arg(file.LineName, file.LineCode),
        QStringLiteral("显示当前文件的线路名称和代码"));
    row(QStringLiteral("运行方向"), directionText(file.RunDirection, QStringLiteral("上行"), QStringLiteral("下行")),
        QStringLiteral("显示当前文件运行方向"));
    row(QStringLiteral("行车方向"), directionText(file.CarDirection, QStringLiteral("正向"), QStringLiteral("反向")),
        QStringLiteral("显示当前文件行车方向"));
    row(QStringLiteral("里程模式"), directionText(file.KMDirection, QStringLiteral("增里程"), QStringLiteral("减里程")),
        QStringLiteral("显示当前文件里程模式"));
    row(QStringLiteral("轨道标志"), file.RailSide, QStringLiteral("显示当前文件的轨道标志"));
    row(QStringLiteral("车号"), file.TrainNo, QStringLiteral("显示当前文件的车号"));
    row(QStringLiteral("图像总数"), QString::number(file.PhotoNum), QStringLiteral("显示当前文件的图像总数"));
    row(QStringLiteral("采集时间信息"), runTimesText(file), QStringLiteral("显示当前文件的采集开始时间和采集结束时间"));
    row(QStringLiteral("采集里程信息"),
        QString::asprintf("开始里程:%d.%03d (KM) 结束里程:%d.%03d (KM)", file.StartKm, file.StartM, file.EndKM, file.EndM),
        QStringLiteral("显示当前文件开始里程和文件束里程"));
    row(QStringLiteral("适配像素"), QString::asprintf("H:%d  V:%d", file.HResolution, file.VResolution),
        QStringLiteral("显示当前文件适配像素"));
    row(QStringLiteral("实际像素"), QString::asprintf("H:%d  V:%d", file.HPixelNum, file.VPixelNum),
        QStringLiteral("显示当前文件实际像素"));
    row(QStringLiteral("文件路径"), file.FilePath, QStringLiteral("显示当前文件路径"));
    return group;
}

CGridProperty* CTaskInfoGroups::AddTaskGroup(CPropertyGrid& grid, const Task& task)
{
    // The last row counts every entry of task.files, including files that may not open.
    CGridProperty* group = grid.AddGroup(QStringLiteral("任务【%1】基础信息").arg(task.TaskName));
    const auto row = [&](const QString& name, const QString& value, const QString& description) {
        addRow(grid, group, name, value, description);
    };
    row(QStringLiteral("线路名称"), task.LineName, QStringLiteral("显示当前任务线路名称"));
    row(QStringLiteral("线路代码"), task.LineCode, QStringLiteral("显示当前任务线路代码"));
    row(QStringLiteral("区段名称"), task.SectionName, QStringLiteral("显示当前任务区段名称"));
    row(QStringLiteral("任务开始时间"), DateTimeText(task.StartTime), QStringLiteral("显示当前任务开始时间"));
    row(QStringLiteral("任务结束时间"), DateTimeText(task.EndTime), QStringLiteral("显示当前任务结束时间"));
    row(QStringLiteral("行车方向"), directionText(task.CarDirection, QStringLiteral("正向"), QStringLiteral("反向")),
        QStringLiteral("显示当前任务行车方向"));
    row(QStringLiteral("里程模式"), directionText(task.KMDirection, QStringLiteral("增里程"), QStringLiteral("减里程")),
        QStringLiteral("显示当前任务里程模式"));
    row(QStringLiteral("开始里程"), KilometreDecimalText(task.StartKm, task.StartM), QStringLiteral("显示当前任务开始里程"));
    row(QStringLiteral("结束里程"), KilometreDecimalText(task.EndKm, task.EndM), QStringLiteral("显示当前任务结束里程"));
    row(QStringLiteral("有效文件数"), QString::number(task.files.size()), QStringLiteral("显示当前任务有效通道文件数量"));
    return group;
}
