/*
 * Builds a horizontal row of an optional "-" button, a slider and an optional "+" button, all from
 * a RibbonElement. It triggers the action only for user moves and zoom clicks. actionTriggered
 * marks a user move before valueChanged arrives, and a value set by the program never passes
 * through actionTriggered, so it is ignored. The widget's enabled state follows the action's
 * changed signal.
 */
#include "CRibbonSlider.h"

#include "CRibbonButton.h"
#include "RibbonLayout.h"

#include <QAction>
#include <QHBoxLayout>
#include <QSlider>

CRibbonSlider::CRibbonSlider(QAction* action, const RibbonElement& element, QWidget* parent)
    : QWidget(parent), action_(action)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 0, 2, 0);
    row->setSpacing(2);
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setRange(element.low, element.high);
    slider_->setValue(element.position);
    // A width of zero or less leaves the slider at its natural width.
    if (element.width > 0)
        slider_->setFixedWidth(element.width);
    slider_->setToolTip(action->toolTip());
    // The slider never takes keyboard focus, so only the mouse or the zoom buttons move it.
    slider_->setFocusPolicy(Qt::NoFocus);
    if (element.zoomButtons) {
        zoomOut_ = new CRibbonButton(CRibbonButton::Shape::Glyph, this);
        zoomOut_->setText(QStringLiteral("-"));
        zoomIn_ = new CRibbonButton(CRibbonButton::Shape::Glyph, this);
        zoomIn_->setText(QStringLiteral("+"));
        connect(zoomOut_, &QToolButton::clicked, this, [this] { zoomBy(-1); });
        connect(zoomIn_, &QToolButton::clicked, this, [this] { zoomBy(1); });
        zoomOut_->setToolTip(action->toolTip());
        zoomIn_->setToolTip(action->toolTip());
    }
    if (zoomOut_)
        row->addWidget(zoomOut_);
    row->addWidget(slider_);
    if (zoomIn_)
        row->addWidget(zoomIn_);

    // A user's action moves the position first and the value right after;
    // only a value that follows such a move is the user's.
    connect(slider_, &QSlider::actionTriggered, this,
            [this] { userMove_ = slider_->sliderPosition() != slider_->value(); });
    connect(slider_, &QSlider::valueChanged, this, [this] {
        // A setValue from the program reaches here with userMove_ still false and is ignored.
        if (!userMove_)
            return;
        // Cleared first, so the next programmatic change is not mistaken for the user's.
        userMove_ = false;
        trigger();
    });
    const auto follow = [this] { setEnabled(action_ && action_->isEnabled()); };
    connect(action, &QAction::changed, this, follow);
    // Called once so that the initial state matches the action before any changed signal arrives.
    follow();
}

void CRibbonSlider::zoomBy(int steps)
{
    // Example: value 50 and single step 1, zoomBy(-1) gives 49; QSlider clamps to the range.
    // Because this is a programmatic setValue, valueChanged ignores it, and the action is
    // triggered explicitly below.
    slider_->setValue(slider_->value() + steps * slider_->singleStep());
    trigger();
}

void CRibbonSlider::trigger()
{
    if (action_)
        action_->trigger();
}
