#pragma once
// The defect list's keys while the list has the focus: Delete, Ctrl+A,
// Ctrl+P and Ctrl+Z (the picture exports, with a row in focus) and N (the
// next pending defect). They work in read-only mode too, as the design has
// them. A key the operator made a hotkey is the hotkey's: the list takes it
// neither as one of these keys nor as its type-ahead search. Installed as
// the view's event filter. User-interface thread.

#include <QObject>
#include <functional>
#include <optional>
#include <vector>

class CGlobalObject;
class QKeyEvent;
class QTableView;

class CFaultListKeys : public QObject
{
    Q_OBJECT
public:
    struct Actions
    {
        std::function<void()> deleteSelected;
        std::function<void(bool regions)> exportSelected;
        std::function<void()> nextPending;
    };

    CFaultListKeys(CGlobalObject& global, QTableView& view, Actions actions, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Binding
    {
        int key;
        std::optional<Qt::KeyboardModifiers> modifiers;   // none: any modifiers
        std::function<void()> action;
    };

    bool handleKey(const QKeyEvent& key);
    void exportIfFocused(bool regions);

    CGlobalObject& global_;
    QTableView& view_;
    Actions actions_;
    std::vector<Binding> bindings_;
};
