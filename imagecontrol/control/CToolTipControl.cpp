/*
 * Keeps tooltip tools in a map keyed by id, each with a text and a rectangle in window
 * coordinates, and shows at most one tip at a time through QToolTip. RelayMouseMove finds the tool
 * under the pointer and arms a single-shot timer. When the timer fires, ShowPending shows that
 * tool's text as rich text built by FormatText. pendingTool_ holds the tool waiting for the timer
 * and shownTool_ the tool on screen; Pop resets both and stops the timer.
 */
#include "CToolTipControl.h"

#include <QFontMetrics>
#include <QToolTip>
#include <QWidget>

namespace {
constexpr int NoTool = -1;
}

CToolTipControl::CToolTipControl(QWidget* window)
    : window_(window)
{
    delayTimer_.setSingleShot(true);
    // Until SetDelay is called the QTimer interval is 0, so a tip shows on the next event-loop
    // turn.
    QObject::connect(&delayTimer_, &QTimer::timeout, [this] { ShowPending(); });
}

void CToolTipControl::AddTool(int id)
{
    // Assignment replaces an existing entry, so adding a known id again empties its text and
    // rectangle.
    tools_[id] = Tool{};
}

void CToolTipControl::SetToolText(int id, const QString& text)
{
    if (auto it = tools_.find(id); it != tools_.end())
        it->second.text = text;
}

void CToolTipControl::SetToolRect(int id, const QRect& rect)
{
    if (auto it = tools_.find(id); it != tools_.end())
        it->second.rect = rect;
}

QString CToolTipControl::ToolText(int id) const
{
    const auto it = tools_.find(id);
    return it != tools_.end() ? it->second.text : QString();
}

QRect CToolTipControl::ToolRect(int id) const
{
    const auto it = tools_.find(id);
    return it != tools_.end() ? it->second.rect : QRect();
}

void CToolTipControl::SetDelay(int milliseconds)
{
    delayTimer_.setInterval(qMax(0, milliseconds));
}

void CToolTipControl::SetMaxTipWidth(int pixels)
{
    maxTipWidth_ = qMax(0, pixels);
}

void CToolTipControl::SetFont(const QFont& font)
{
    font_ = font;
}

void CToolTipControl::RelayMouseMove(const QPoint& position)
{
    lastPosition_ = position;
    const int tool = ToolAt(position);
    // Moves inside the tool already shown keep the tip and do not restart the delay.
    if (tool == shownTool_ && tool != NoTool)
        return;
    // Leaving the shown tool hides its tip; Pop also clears pendingTool_, so the check below
    // restarts the delay for the new tool.
    if (shownTool_ != NoTool)
        Pop();
    if (tool == NoTool) {
        delayTimer_.stop();
        pendingTool_ = NoTool;
        return;
    }
    // A move inside the tool already pending leaves the running timer alone, so small moves do not
    // push the tip back.
    if (tool != pendingTool_) {
        pendingTool_ = tool;
        delayTimer_.start();
    }
}

void CToolTipControl::Pop()
{
    delayTimer_.stop();
    pendingTool_ = NoTool;
    if (shownTool_ != NoTool && QToolTip::isVisible())
        QToolTip::hideText();
    shownTool_ = NoTool;
}

void CToolTipControl::ClearAll()
{
    for (auto& entry : tools_)
        entry.second = Tool{};
    Pop();
}

int CToolTipControl::ToolAt(const QPoint& position) const
{
    // std::map iterates in ascending id order, so where rectangles overlap the lowest id wins;
    // tools with empty text are never hit.
    for (const auto& [id, tool] : tools_) {
        if (!tool.text.isEmpty() && tool.rect.contains(position))
            return id;
    }
    return NoTool;
}

void CToolTipControl::ShowPending()
{
    const auto it = tools_.find(pendingTool_);
    // Cleared before the checks, so a tip that cannot show is not retried until the next relayed
    // move.
    pendingTool_ = NoTool;
    if (it == tools_.end() || it->second.text.isEmpty() || !window_->isVisible())
        return;
    shownTool_ = it->first;
    // Passing the tool's rectangle makes QToolTip hide the tip once the pointer leaves it.
    QToolTip::showText(window_->mapToGlobal(lastPosition_), FormatText(it->second.text), window_, it->second.rect);
}

QString CToolTipControl::FormatText(const QString& text) const
{
    // Rich text lets the tip use the control's font and wrap at the maximum
    // width without changing the application-wide tooltip font.
    const QFontMetrics metrics(font_);
    // Example: with a maximum of 500 and a text 620 pixels wide, the text goes into a 500-wide
    // table and wraps; a maximum of 0 never wraps.
    const bool tooWide = maxTipWidth_ > 0 && metrics.horizontalAdvance(text) > maxTipWidth_;
    const QString style = QStringLiteral("font-family:'%1'; font-size:%2px;")
                              .arg(font_.family())
                              .arg(font_.pixelSize() > 0 ? font_.pixelSize() : metrics.height());
    // Escaping shows markup characters literally; newlines then become explicit breaks.
    QString body = text.toHtmlEscaped();
    body.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    if (tooWide)
        return QStringLiteral("<table width=\"%1\"><tr><td style=\"%2\">%3</td></tr></table>")
            .arg(maxTipWidth_)
            .arg(style, body);
    // white-space:pre keeps runs of spaces and stops a narrow text from wrapping.
    return QStringLiteral("<span style=\"%1 white-space:pre;\">%2</span>").arg(style, body);
}
