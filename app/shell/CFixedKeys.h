#pragma once
// The keys every open task answers, before the configured hotkeys: one table
// of key and action. An action answers whether it consumed the key; the
// arrows, Delete and Ctrl+P/Z act only while the picture has the focus.
// User-interface thread only.

#include <QKeyEvent>

#include <functional>
#include <map>

class CMainFrame;

class CFixedKeys
{
public:
    explicit CFixedKeys(CMainFrame& frame);

    bool Handle(const QKeyEvent& event);

private:
    using Action = std::function<bool(const QKeyEvent&)>;

    void add(std::initializer_list<int> keys, Action action);
    // Runs a ribbon command and consumes the key.
    Action command(int commandId);
    bool controlHasFocus() const;
    bool requestFaultDelete();
    bool saveSelectedFaultImage(int mode);

    CMainFrame& frame_;
    std::map<int, Action> actions_;
};
