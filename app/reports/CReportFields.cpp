/*
 * Turns the task record, the two names and a date into the named field texts of either report and
 * writes them into the report. For builds the list in setting order and cuts each value with Cut.
 * SetAll passes each pair to the library as UTF-8.
 */
#include "CReportFields.h"

#include "VCReportExport.h"

namespace {

// Zero-pads to two digits: 7 gives "07", while 12 stays "12".
QString TwoDigits(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

// A task without a start time shows zeros (an invalid date answers 0 for its
// parts, an invalid time -1).
QString StartRunText(const QDateTime& start)
{
    const QDate date = start.date();
    // The date parts print as the date gives them, so a task without a start time prints 0-00-00
    // 00:00:00.
    const QTime time = start.time().isValid() ? start.time() : QTime(0, 0);
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(date.year())
        .arg(TwoDigits(date.month()), TwoDigits(date.day()), TwoDigits(time.hour()), TwoDigits(time.minute()),
             TwoDigits(time.second()));
}

} // namespace

QString CReportFields::DirectionWord(const Task& task)
{
    return !task.files.empty() && task.files.front().RunDirection != 0 ? QStringLiteral("下行")
                                                                       : QStringLiteral("上行");
}

QString CReportFields::MileageText(const Task& task)
{
    // The metres are not padded: StartKm 12, StartM 300, EndKm 15, EndM 40 gives K12+300～K15+40.
    return QStringLiteral("K%1+%2～K%3+%4").arg(task.StartKm).arg(task.StartM).arg(task.EndKm).arg(task.EndM);
}

CReportFields::Fields CReportFields::For(const Task& task, const QString& inspector, const QString& reviewer,
                                         const QDate& today, int reportNumber)
{
    const QString direction = DirectionWord(task);
    // Joined rather than formatted: a line name may itself hold "%1".
    const QString lineName = reportNumber == ReviewReport
                                 ? task.LineName + direction
                                 : task.LineName + direction + u'-' + QString::number(reportNumber);
    const QString mileage = MileageText(task);
    // The trailing blank belongs to the date as the template prints it.
    const QString printed =
        QStringLiteral("%1-%2-%3 ").arg(today.year()).arg(TwoDigits(today.month()), TwoDigits(today.day()));
    Fields fields = {
        {QStringLiteral("LineName"), lineName},
        {QStringLiteral("Mileage"), mileage},
        {QStringLiteral("Inspector"), inspector},
        {QStringLiteral("Review"), reviewer},
        {QStringLiteral("StartRunDate"), StartRunText(task.StartTime)},
        {QStringLiteral("PrintfNowDate"), printed},
        {QStringLiteral("LineName2"), QStringLiteral("%1 %2 %3").arg(task.LineName, task.SectionName, mileage)},
    };
    // Each value, the typed names included, is cut after formatting, so the limit holds for the
    // whole text.
    for (auto& field : fields)
        field.second = Cut(field.second);
    return fields;
}

void CReportFields::SetAll(MLQ::VCReportExport& report, const Fields& fields)
{
    for (const auto& [name, value] : fields)
        report.setFieldValue(name.toUtf8().constData(), value.toUtf8().constData(), MLQ::CODE_MULTIBYTE);
}

QString CReportFields::Cut(const QString& text)
{
    if (text.size() <= MaxFieldLength)
        return text;
    qsizetype length = MaxFieldLength;
    // When the last kept unit opens a surrogate pair, one unit fewer is kept: a pair starting at
    // index 1022 leaves 1022 units.
    if (text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length);
}
