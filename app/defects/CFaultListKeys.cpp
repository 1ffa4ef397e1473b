#include "CFaultListKeys.h"

#include "CGlobalObject.h"

#include <QKeyEvent>
#include <QTableView>
#include <algorithm>

CFaultListKeys::CFaultListKeys(CGlobalObject& global, QTableView& view, Actions actions, QObject* parent)
    : QObject(parent), global_(global), view_(view), actions_(std::move(actions))
{
    bindings_ = {
        {Qt::Key_Delete, std::nullopt, [this] { actions_.deleteSelected(); }},
        {Qt::Key_A, Qt::ControlModifier, [this] { view_.selectAll(); }},
        {Qt::Key_P, Qt::ControlModifier, [this] { exportIfFocused(false); }},
        {Qt::Key_Z, Qt::ControlModifier, [this] { exportIfFocused(true); }},
        {Qt::Key_N, Qt::NoModifier, [this] { actions_.nextPending(); }},
    };
    view_.installEventFilter(this);
}

bool CFaultListKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &view_ && event->type() == QEvent::KeyPress && handleKey(*static_cast<QKeyEvent*>(event)))
        return true;
    return QObject::eventFilter(watched, event);
}

bool CFaultListKeys::handleKey(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    // The application's key routing has already run a hotkey on the selected
    // rows; taken as the list's type-ahead search as well, it would move the
    // selection (and the picture) to another defect, which the next hotkey
    // would then change.
    if (global_.MatchHotKey(key.key(), modifiers) >= 0)
        return true;
    const auto binding = std::find_if(bindings_.cbegin(), bindings_.cend(), [&](const Binding& candidate) {
        return candidate.key == key.key() && (!candidate.modifiers || *candidate.modifiers == modifiers);
    });
    if (binding == bindings_.cend())
        return false;
    binding->action();
    return true;
}

void CFaultListKeys::exportIfFocused(bool regions)
{
    if (view_.selectionModel()->currentIndex().isValid())
        actions_.exportSelected(regions);
}
