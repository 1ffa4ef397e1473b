/*
 * Lays out a caption and a fixed-size line edit for one command. Pressing Return triggers the
 * action, and the whole widget is enabled only while the action exists and is enabled.
 */
#include "CRibbonEdit.h"

#include "RibbonGeometry.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
// Two pixels shorter than a ribbon row.
constexpr int EditHeight = RibbonGeometry::RowHeight - 2;
}

CRibbonEdit::CRibbonEdit(QAction* action, const QString& caption, int editWidth, QWidget* parent)
    : QWidget(parent), action_(action)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 2, 0);
    row->setSpacing(6);
    row->addWidget(new QLabel(caption, this));
    edit_ = new QLineEdit(this);
    edit_->setFixedSize(editWidth, EditHeight);
    edit_->setToolTip(action->toolTip());
    // Typing starts with a click, so the frame keeps the keys it handles.
    edit_->setFocusPolicy(Qt::ClickFocus);
    row->addWidget(edit_);
    connect(edit_, &QLineEdit::returnPressed, this, [this] {
        if (action_)
            action_->trigger();
    });
    const auto follow = [this] { setEnabled(action_ && action_->isEnabled()); };
    connect(action, &QAction::changed, this, follow);
    follow();
}
