#pragma once
// A folded pane: a narrow strip on the look's caption colour with the pane's
// caption written downwards. A click on it asks for the pane back. Follows
// the current look. User-interface thread.

#include <QWidget>

class CPaneStrip : public QWidget
{
    Q_OBJECT
public:
    static constexpr int StripWidth = 24;

    explicit CPaneStrip(const QString& caption, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void ExpandRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString caption_;
};
