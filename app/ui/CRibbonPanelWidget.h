#pragma once
// One ribbon panel: its elements arranged in columns above a caption strip
// and a separator line at its right edge. The panel that carries the ribbon
// picture draws it over the panel and swallows the mouse. Elements are added
// and removed at any time; the panel arranges them again and tells its
// category row, without repainting in between. User-interface thread only.

#include "RibbonGeometry.h"

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <vector>

class CRibbonPanelWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int TopMargin = 3;
    static constexpr int SideMargin = 4;
    static constexpr int TitleHeight = 18;
    static constexpr int PanelHeight = TopMargin + RibbonGeometry::ContentHeight + 3 + TitleHeight;

    CRibbonPanelWidget(const QString& title, QWidget* parent = nullptr);

    QString Title() const { return title_; }
    // The panel takes the widget as its child; null adds a separator.
    void AddElement(QWidget* element, RibbonGeometry::ItemShape shape);
    // Deletes every element.
    void Clear();
    std::vector<QWidget*> Elements() const;

    void SetCarriesPicture(bool carries);
    bool CarriesPicture() const { return carriesPicture_; }
    void SetPicture(const QImage& picture);
    QRect PictureRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Item
    {
        QPointer<QWidget> widget;
        RibbonGeometry::ItemShape shape;
    };

    RibbonGeometry::PanelArrangement arrangement() const;
    // The items' rectangles in the panel.
    std::vector<QRect> placedRects() const;
    void arrange();
    void elementsChanged();

    QString title_;
    std::vector<Item> items_;
    bool carriesPicture_ = false;
    QImage picture_;
};
