/*
 * Reads numbers from line edits in the C locale and writes them as text. Unreadable input shows a
 * warning, refocuses and selects the edit, and gives no value.
 */
#include "NumberExchange.h"

#include "CMessageBoxStyle.h"
#include "ShowPrompt.h"

#include <QLineEdit>
#include <QLocale>
#include <cmath>

namespace
{
template <typename T>
std::optional<T> Refuse(QLineEdit* edit, const QString& message)
{
    // The warning is parented to the edit's window; focusing and selecting the text lets the user
    // type over the bad entry at once.
    ShowPrompt(edit->window(), message, QStringLiteral("提示"), MessageBoxCodes::TypeWarning);
    edit->setFocus();
    edit->selectAll();
    return std::nullopt;
}

template <typename T>
std::optional<T> ReadReal(QLineEdit* edit, T (QLocale::*convert)(QStringView, bool*) const)
{
    bool ok = false;
    // The C locale always means a dot decimal separator whatever the system locale, and
    // surrounding spaces are trimmed.
    const T value = (QLocale::c().*convert)(QStringView(edit->text()).trimmed(), &ok);
    // Text that parses to infinity or NaN is refused like text that does not parse.
    if (!ok || !std::isfinite(value))
        return Refuse<T>(edit, QStringLiteral("请输入一个数字。"));
    return value;
}
}

namespace NumberExchange
{
std::optional<int> ReadInt(QLineEdit* edit)
{
    bool ok = false;
    const int value = QLocale::c().toInt(edit->text().trimmed(), &ok);
    if (!ok)
        return Refuse<int>(edit, QStringLiteral("请输入一个整数。"));
    return value;
}

std::optional<float> ReadFloat(QLineEdit* edit) { return ReadReal<float>(edit, &QLocale::toFloat); }

std::optional<double> ReadDouble(QLineEdit* edit) { return ReadReal<double>(edit, &QLocale::toDouble); }

QString IntText(int value) { return QString::number(value); }

// Six significant digits: 0.1f becomes "0.1" rather than its full double expansion.
QString FloatText(float value) { return QString::number(double(value), 'g', 6); }
}
