/*
 * Lays out, sizes and paints one ribbon panel. AddElement, Clear and LayoutRequest events all end
 * in elementsChanged, which places the children, tells the parent that the size hint changed and
 * repaints. Placement and painting both use placedRects, which offsets RibbonGeometry's
 * arrangement by the margins, so separators are drawn exactly where the layout left room for them.
 * The items_ list keeps separators and deleted widgets as entries, so item indexes stay parallel
 * to the arranged rectangles.
 */
#include "CRibbonPanelWidget.h"

#include "CLookManager.h"
#include "RibbonColours.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>

CRibbonPanelWidget::CRibbonPanelWidget(const QString& title, QWidget* parent) : QWidget(parent), title_(title)
{
    // Fixed in both directions, so the category row gives the panel exactly its sizeHint.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void CRibbonPanelWidget::AddElement(QWidget* element, RibbonGeometry::ItemShape shape)
{
    if (element) {
        element->setParent(this);
        // Placed below before anything paints, so it never shows at the corner.
        element->setVisible(true);
    }
    items_.push_back({element, shape});
    elementsChanged();
}

void CRibbonPanelWidget::Clear()
{
    // QPointer yields null for a widget already destroyed elsewhere, and deleting null does
    // nothing.
    for (const Item& item : items_)
        delete item.widget.data();
    items_.clear();
    elementsChanged();
}

std::vector<QWidget*> CRibbonPanelWidget::Elements() const
{
    std::vector<QWidget*> elements;
    for (const Item& item : items_) {
        // Skips separators (null from the start) and widgets that were deleted while still listed.
        if (item.widget)
            elements.push_back(item.widget);
    }
    return elements;
}

void CRibbonPanelWidget::SetCarriesPicture(bool carries)
{
    carriesPicture_ = carries;
    update();
}

void CRibbonPanelWidget::SetPicture(const QImage& picture)
{
    picture_ = picture;
    update();
}

QRect CRibbonPanelWidget::PictureRect() const
{
    return RibbonGeometry::PanelPictureRect(rect(), picture_.size());
}

RibbonGeometry::PanelArrangement CRibbonPanelWidget::arrangement() const
{
    std::vector<RibbonGeometry::PanelItem> sizes;
    sizes.reserve(items_.size());
    for (const Item& item : items_) {
        // The width is the larger of the size hint and the minimum size. A separator or a deleted
        // widget counts as 0, but its entry is kept so that rectangle i still belongs to item i.
        const int width = item.widget ? item.widget->sizeHint().expandedTo(item.widget->minimumSize()).width() : 0;
        sizes.push_back({item.shape, width});
    }
    return RibbonGeometry::ArrangePanel(sizes);
}

QSize CRibbonPanelWidget::sizeHint() const
{
    // The caption needs its text advance plus both side margins and 8 more pixels. For example, a
    // 40-pixel title needs 56, and elements 100 wide need 100 + 8 + 1 = 109, so the width is 109.
    // The height never varies.
    const int titleWidth = fontMetrics().horizontalAdvance(title_) + 2 * SideMargin + 8;
    return {std::max(arrangement().width + 2 * SideMargin + 1, titleWidth), PanelHeight};
}

void CRibbonPanelWidget::arrange()
{
    const std::vector<QRect> rects = placedRects();
    for (size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].widget)
            items_[i].widget->setGeometry(rects[i]);
    }
}

std::vector<QRect> CRibbonPanelWidget::placedRects() const
{
    RibbonGeometry::PanelArrangement placed = arrangement();
    // Centred when the caption is wider than the elements.
    const int left = std::max(SideMargin, (width() - placed.width) / 2);
    for (QRect& rect : placed.rects)
        rect.translate(left, TopMargin);
    return placed.rects;
}

void CRibbonPanelWidget::elementsChanged()
{
    // arrange moves the children, updateGeometry lets the parent layout ask for the new size hint,
    // and update repaints the separators and picture at their new places.
    arrange();
    updateGeometry();
    update();
}

bool CRibbonPanelWidget::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::LayoutRequest:
        // An element's size hint changed (a label's new text).
        elementsChanged();
        // Handled here without passing it to QWidget, so the panel rearranges itself rather than
        // relying on a layout manager.
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        if (carriesPicture_) {
            // Only mouse events delivered to the panel itself stop here; they are accepted so they
            // do not propagate to the parent.
            event->accept();
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

// A resize changes the centring offset in placedRects, so the children are placed again.
void CRibbonPanelWidget::resizeEvent(QResizeEvent*) { arrange(); }

void CRibbonPanelWidget::paintEvent(QPaintEvent*)
{
    const RibbonColours colours = RibbonColoursFor(CLookManager::Instance().Colours());
    QPainter painter(this);
    // The caption strip runs along the bottom edge, one pixel short of the right edge, which holds
    // the separator line.
    const QRect band(0, height() - TitleHeight, width() - 1, TitleHeight);
    painter.fillRect(band, colours.titleBand);
    painter.setPen(colours.titleText);
    painter.drawText(band, Qt::AlignCenter | Qt::TextSingleLine, title_);
    painter.setPen(colours.separator);
    painter.drawLine(width() - 1, 2, width() - 1, height() - 3);
    const std::vector<QRect> rects = placedRects();
    for (size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].shape == RibbonGeometry::ItemShape::Separator)
            painter.drawLine(rects[i].center().x(), rects[i].top() + 2, rects[i].center().x(), rects[i].bottom() - 2);
    }
    if (carriesPicture_ && !picture_.isNull()) {
        // The picture is scaled into PictureRect, so smooth transformation avoids blocky scaling.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(PictureRect(), picture_);
    }
}
