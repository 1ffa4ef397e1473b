/*
 * Turns the QVariant values that query columns hand out into int, double, text and date-time, and
 * writes date-times back as text. The number readers throw CDatabaseError naming the column when a
 * value is null, of a type they cannot read, or outside the 32-bit range. The Raw readers accept
 * only the stored type itself and read null as 0 or as a null text. Date-times are read first by a
 * hand parser for the fixed-width forms and otherwise by Qt's format parsing, and a time without a
 * date is placed on ZeroDay. The three writers at the end produce exactly the forms the hand
 * parser reads.
 */
#include "ColumnConversions.h"

#include "CDatabaseError.h"

#include <QDate>
#include <QTime>
#include <algorithm>
#include <optional>
#include <cmath>
#include <limits>

namespace
{
bool IsIntegerType(const QVariant& value)
{
    // Bool counts as an integer, so true reads as 1 and false as 0.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

bool IsRealType(const QVariant& value)
{
    return value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
}

[[noreturn]] void Fail(const QString& column, const QString& problem)
{
    throw CDatabaseError(QStringLiteral("column %1: %2").arg(column, problem));
}

int CheckedInt(qlonglong number, const QString& column)
{
    // The check is made in 64 bits, so a value such as 3000000000 fails here instead of being
    // narrowed by the cast.
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        Fail(column, QStringLiteral("%1 does not fit a 32-bit integer").arg(number));
    return static_cast<int>(number);
}

int IntFromReal(double real, const QString& column)
{
    // NaN, the infinities and magnitudes beyond INT_MAX plus one half fail before llround is
    // called. llround rounds halves away from zero, so 2.5 gives 3 and 2147483647.4 gives
    // 2147483647.
    if (!std::isfinite(real) || std::fabs(real) > double(std::numeric_limits<int>::max()) + 0.5)
        Fail(column, QStringLiteral("%1 does not fit a 32-bit integer").arg(real));
    return CheckedInt(std::llround(real), column);
}

int IntFromText(const QString& text, const QString& column)
{
    bool ok = false;
    // Surrounding blanks are dropped, so " 42 " reads as 42. Base 10 with no fraction means text
    // such as "4.0" fails.
    const qlonglong number = text.trimmed().toLongLong(&ok, 10);
    if (!ok)
        Fail(column, QStringLiteral("'%1' is not a whole number").arg(text));
    return CheckedInt(number, column);
}
}

namespace ColumnConversions
{
int ToInt(const QVariant& value, const QString& column)
{
    // Null fails here, while RawInteger is the reader that takes null as 0.
    if (value.isNull())
        Fail(column, QStringLiteral("null where a number is needed"));
    // What SQLite hands out for an integer column, taken without a conversion.
    if (value.typeId() == QMetaType::LongLong)
        return CheckedInt(*static_cast<const qlonglong*>(value.constData()), column);
    // UInt and ULongLong also pass through toLongLong, and CheckedInt then refuses any value too
    // large for an int.
    if (IsIntegerType(value))
        return CheckedInt(value.toLongLong(), column);
    if (IsRealType(value))
        return IntFromReal(value.toDouble(), column);
    if (value.typeId() == QMetaType::QString)
        return IntFromText(value.toString(), column);
    // Dates, byte arrays and every other type end here; Fail never returns, so no value follows.
    Fail(column, QStringLiteral("a %1 is not a number").arg(QString::fromLatin1(value.typeName())));
}

double ToDouble(const QVariant& value, const QString& column)
{
    if (value.isNull())
        Fail(column, QStringLiteral("null where a number is needed"));
    // Integer values, bool among them, widen to double; they are exact up to 2^53 in magnitude.
    if (IsIntegerType(value) || IsRealType(value))
        return value.toDouble();
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        const double number = value.toString().trimmed().toDouble(&ok);
        // The isfinite test also refuses any non-finite result that the parse lets through.
        if (!ok || !std::isfinite(number))
            Fail(column, QStringLiteral("'%1' is not a number").arg(value.toString()));
        return number;
    }
    Fail(column, QStringLiteral("a %1 is not a number").arg(QString::fromLatin1(value.typeName())));
}

QString ToText(const QVariant& value)
{
    // Null gives a null QString, and any other type takes QVariant's own text form, so an int 5
    // becomes "5".
    return value.isNull() ? QString() : value.toString();
}

int RawInteger(const QVariant& value, const QString& column)
{
    // No conversion is tried here: a text "5" or a double fails, while null reads as 0.
    if (value.isNull())
        return 0;
    if (!IsIntegerType(value))
        Fail(column, QStringLiteral("holds a %1, not an integer").arg(QString::fromLatin1(value.typeName())));
    return CheckedInt(value.toLongLong(), column);
}

QString RawText(const QVariant& value, const QString& column)
{
    // Null gives a null QString, and a number fails instead of being turned into text.
    if (value.isNull())
        return QString();
    if (value.typeId() != QMetaType::QString)
        Fail(column, QStringLiteral("holds a %1, not a text").arg(QString::fromLatin1(value.typeName())));
    return value.toString();
}

bool IsNullOrEmpty(const QVariant& value)
{
    // Only a text of length zero counts as empty; "  " does not, and neither does the number 0.
    return value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

QString TrimRight(const QString& text)
{
    qsizetype end = text.size();
    // isSpace also matches tabs and newlines. Leading blanks are kept, so "ab  " becomes "ab" and
    // "   " becomes "".
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}
}

namespace
{
// The day a time without a date belongs to: day zero of the date-time
// values the records were designed around.
const QDate ZeroDay(1899, 12, 30);

QTime TimeFromText(const QString& text)
{
    // The formats are tried in order, so "9:05" is read by "H:mm", and a form without seconds sets
    // them to 0.
    for (const char* format : {"HH:mm:ss", "H:mm:ss", "HH:mm", "H:mm"}) {
        const QTime time = QTime::fromString(text, QLatin1String(format));
        if (time.isValid())
            return time;
    }
    return QTime();
}

QDate DateFromText(const QString& text)
{
    // Both dashes and slashes are read, and the single-digit forms take a month or day written
    // without its leading zero.
    for (const char* format : {"yyyy-MM-dd", "yyyy-M-d", "yyyy/MM/dd", "yyyy/M/d"}) {
        const QDate date = QDate::fromString(text, QLatin1String(format));
        if (date.isValid())
            return date;
    }
    return QDate();
}

// The number written by `count` digits at `at`, or -1 when one is no digit.
int DigitsAt(const QString& text, qsizetype at, int count)
{
    int number = 0;
    // Callers keep at + count inside the text, because StoredDateTime checks the length before any
    // offset is read.
    for (qsizetype i = at; i < at + count; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return -1;
        number = number * 10 + (c - u'0');
    }
    return number;
}

bool SeparatorsAt(const QString& text, std::initializer_list<std::pair<qsizetype, char16_t>> separators)
{
    for (const auto& [at, separator] : separators)
        if (text.at(at).unicode() != separator)
            return false;
    return true;
}

// "yyyy-MM-dd" at `at`; invalid unless it is exactly that.
QDate StoredDateAt(const QString& text, qsizetype at)
{
    if (!SeparatorsAt(text, {{at + 4, u'-'}, {at + 7, u'-'}}))
        return QDate();
    const int year = DigitsAt(text, at, 4), month = DigitsAt(text, at + 5, 2), day = DigitsAt(text, at + 8, 2);
    // Digits that form no real date, such as month 13, give an invalid QDate, and StoredDateTime's
    // isValid check then refuses it.
    return year < 0 || month < 0 || day < 0 ? QDate() : QDate(year, month, day);
}

// "HH:mm:ss" at `at`; invalid unless it is exactly that.
QTime StoredTimeAt(const QString& text, qsizetype at)
{
    if (!SeparatorsAt(text, {{at + 2, u':'}, {at + 5, u':'}}))
        return QTime();
    const int hour = DigitsAt(text, at, 2), minute = DigitsAt(text, at + 3, 2), second = DigitsAt(text, at + 6, 2);
    return hour < 0 || minute < 0 || second < 0 ? QTime() : QTime(hour, minute, second);
}

// The forms the store writes, read without the format parser: thousands of
// them are read whenever the task list is filled. Nothing for any other text,
// which the general reading below takes.
std::optional<QDateTime> StoredDateTime(const QString& text)
{
    // The length selects the form: 19 characters with a blank at index 10 is date and time, 10 is
    // a date alone and 8 is a time alone. A text of the right length with a wrong character
    // returns nullopt.
    if (text.size() == 19 && text.at(10) == u' ') {
        const QDate date = StoredDateAt(text, 0);
        const QTime time = StoredTimeAt(text, 11);
        if (date.isValid() && time.isValid())
            return QDateTime(date, time);
    } else if (text.size() == 10) {
        if (const QDate date = StoredDateAt(text, 0); date.isValid())
            return QDateTime(date, QTime(0, 0));
    } else if (text.size() == 8) {
        if (const QTime time = StoredTimeAt(text, 0); time.isValid())
            return QDateTime(ZeroDay, time);
    }
    return std::nullopt;
}
}

namespace ColumnConversions
{
QDateTime DateTimeFromText(const QString& text)
{
    // Only a text the fast path refuses is trimmed and split below.
    if (std::optional<QDateTime> stored = StoredDateTime(text))
        return *stored;
    const QString trimmed = text.trimmed();
    // The first blank or 'T' splits the date from the time, so "T"-separated texts are read as
    // well.
    const auto separator = std::find_if(trimmed.cbegin(), trimmed.cend(),
                                        [](QChar c) { return c == u' ' || c == u'T'; });
    const qsizetype split = separator == trimmed.cend() ? -1 : separator - trimmed.cbegin();
    // Without a separator the date is tried before the time.
    if (split < 0) {
        if (const QDate date = DateFromText(trimmed); date.isValid())
            return QDateTime(date, QTime(0, 0));
        if (const QTime time = TimeFromText(trimmed); time.isValid())
            return QDateTime(ZeroDay, time);
        return QDateTime();
    }
    const QDate date = DateFromText(trimmed.left(split));
    const QTime time = TimeFromText(trimmed.mid(split + 1).trimmed());
    // Both halves must be valid: a good date with an unreadable time gives an invalid QDateTime,
    // not midnight.
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(date, time);
}

QString TaskTimeText(const QDateTime& time)
{
    // An invalid time is written as a null QString, which ToText and IsNullOrEmpty treat like a
    // null column.
    return time.isValid() ? time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

QString RunDateText(const QDateTime& time)
{
    return time.isValid() ? time.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString RunTimeText(const QDateTime& time)
{
    return time.isValid() ? time.toString(QStringLiteral("HH:mm:ss")) : QString();
}
}
