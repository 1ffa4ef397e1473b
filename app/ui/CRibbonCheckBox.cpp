/*
 * Keeps the check box a mirror of its action: followAction copies text, tooltip, enabled and
 * checked state on every change, and a click triggers the action instead of toggling the box.
 */
#include "CRibbonCheckBox.h"

#include <QAction>

CRibbonCheckBox::CRibbonCheckBox(QAction* action, QWidget* parent) : QCheckBox(parent), action_(action)
{
    setFocusPolicy(Qt::NoFocus);
    connect(action, &QAction::changed, this, &CRibbonCheckBox::followAction);
    followAction();
}

void CRibbonCheckBox::nextCheckState()
{
    if (action_)
        action_->trigger();
    followAction();
}

void CRibbonCheckBox::followAction()
{
    if (!action_)
        return;
    setText(action_->text());
    setToolTip(action_->toolTip());
    setEnabled(action_->isEnabled());
    setChecked(action_->isChecked());
}
