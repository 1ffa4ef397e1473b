#pragma once
// The current look of the whole program. Applying a look sets the
// application's style, palette and style sheet and tells every window that
// follows the look (skinned dialogs and buttons, later the ribbon, the task
// pane and the tool windows) through LookChanged, so open windows change at
// once. User-interface thread only.

#include "VisualStyle.h"

#include <QObject>

class CLookManager : public QObject
{
    Q_OBJECT
public:
    static CLookManager& Instance();

    int CurrentLook() const { return look_; }
    VisualStyle::LookColours Colours() const { return VisualStyle::ColoursFor(look_); }

    // Any id is stored; ids outside 215..219 are drawn in the classic colours.
    void ApplyLook(int look);

signals:
    void LookChanged(int look);

private:
    CLookManager() = default;

    int look_ = VisualStyle::Default;
    bool fusionInstalled_ = false;
};
