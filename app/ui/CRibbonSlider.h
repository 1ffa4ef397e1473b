#pragma once
// A ribbon slider with its zoom buttons ("-" left, "+" right). The action
// is triggered whenever the user moves the slider and after a zoom button
// has moved it by one increment (the slider's single step); a value set by
// the program triggers nothing. Follows the action's enabled state.
// User-interface thread only.

#include <QPointer>
#include <QWidget>

class CRibbonButton;
class QAction;
class QSlider;
struct RibbonElement;

class CRibbonSlider : public QWidget
{
    Q_OBJECT
public:
    CRibbonSlider(QAction* action, const RibbonElement& element, QWidget* parent = nullptr);

    QSlider* Slider() const { return slider_; }
    CRibbonButton* ZoomOutButton() const { return zoomOut_; }
    CRibbonButton* ZoomInButton() const { return zoomIn_; }

private:
    void zoomBy(int steps);
    void trigger();

    QPointer<QAction> action_;
    QSlider* slider_ = nullptr;
    CRibbonButton* zoomOut_ = nullptr;
    CRibbonButton* zoomIn_ = nullptr;
    bool userMove_ = false;
};
