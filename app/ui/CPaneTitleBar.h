#pragma once
// The caption band of a docked pane: its caption on the look's caption colour,
// a pin button that asks for the pane to be folded away to a strip (the
// nearest Qt has to auto-hide) and a close button. The band neither drags nor
// floats the pane: it takes the mouse itself. Follows the current look.
// User-interface thread.

#include <QWidget>

class QToolButton;

class CPaneTitleBar : public QWidget
{
    Q_OBJECT
public:
    explicit CPaneTitleBar(const QString& caption, QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    QToolButton* PinButton() const { return pin_; }
    QToolButton* CloseButton() const { return close_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void CollapseRequested();
    void CloseRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    // Pressing and dragging the band starts nothing.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void applyLook();

    QString caption_;
    QToolButton* pin_ = nullptr;
    QToolButton* close_ = nullptr;
};
