#pragma once
// A ribbon check box that mirrors its action: enabled, ticked, text and
// tooltip all come from the action, and a click triggers the action instead
// of ticking the box, so whoever handles the command decides the tick.
// User-interface thread only.

#include <QCheckBox>
#include <QPointer>

class QAction;

class CRibbonCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    CRibbonCheckBox(QAction* action, QWidget* parent = nullptr);

    QAction* Action() const { return action_; }

protected:
    void nextCheckState() override;

private:
    void followAction();

    QPointer<QAction> action_;
};
