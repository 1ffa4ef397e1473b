#pragma once
// A ribbon button painted in the look's ribbon colours: a large one (icon
// over text, the panel's full height), a small one (icon beside text), a
// glyph ("?", "-", "+"), the application button or a menu button of the tab
// row. It takes everything else from its action or its menu as a tool
// button does. User-interface thread only.

#include <QToolButton>

class QPainter;
struct RibbonColours;

class CRibbonButton : public QToolButton
{
    Q_OBJECT
public:
    enum class Shape { Large, Small, Glyph, Application, MenuText };

    CRibbonButton(Shape shape, QWidget* parent = nullptr);

    Shape ButtonShape() const { return shape_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    // The application button does nothing on a double click: only a single
    // press opens its menu.
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void paintFace(QPainter& painter, const RibbonColours& colours) const;
    void paintLarge(QPainter& painter, const RibbonColours& colours) const;
    void paintSmall(QPainter& painter, const RibbonColours& colours) const;
    void paintGlyph(QPainter& painter, const RibbonColours& colours) const;
    void paintMenuText(QPainter& painter, const RibbonColours& colours) const;
    QColor textColour(const RibbonColours& colours) const;

    Shape shape_;
};
