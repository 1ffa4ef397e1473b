#pragma once
// The seven named fields both reports carry, from the task record, the two
// names and today's date, each cut to what the report's field buffer holds.
// Pure text work: any thread, no errors.

#include "ILumetraDBInterface.h"

#include <QDate>
#include <QString>
#include <utility>
#include <vector>

namespace MLQ { class VCReportExport; }

class CReportFields
{
public:
    using Task = ILumetraDBInterface::_DB_TASK_STRUCT_;
    using Fields = std::vector<std::pair<QString, QString>>;

    static constexpr int MaxFieldLength = 1023;
    static constexpr int ReviewReport = 0;

    // "下行" when the task's first file runs in direction other than 0, else
    // "上行" (also for a task without files).
    static QString DirectionWord(const Task& task);
    static QString MileageText(const Task& task);

    // In the order they are set. `reportNumber` counts image-and-text
    // reports from 1 and goes into "LineName"; ReviewReport leaves it out.
    static Fields For(const Task& task, const QString& inspector, const QString& reviewer, const QDate& today,
                      int reportNumber);
    static void SetAll(MLQ::VCReportExport& report, const Fields& fields);

    // At most MaxFieldLength characters, never half a surrogate pair.
    static QString Cut(const QString& text);
};
