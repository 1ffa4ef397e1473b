/*
 * Computes pixel rectangles for a ribbon panel's contents. PanelPictureRect fits a picture into a
 * panel. ArrangePanel walks the items left to right, giving each large item or separator its own
 * full-height column and grouping runs of small items into columns through placeColumn. All
 * rectangles start from x 0, y 0 of the content area.
 */
#include "RibbonGeometry.h"

#include <algorithm>

namespace RibbonGeometry {

QRect PanelPictureRect(const QRect& panel, const QSize& picture)
{
    const QRect area = panel.adjusted(PictureInset, PictureInset, -PictureInset, -PictureInset);
    if (area.isEmpty() || picture.isEmpty())
        return {};
    // Compared crosswise so that no ratio is rounded.
    const qint64 areaByPicture = qint64(area.width()) * picture.height();
    // Products are taken in 64 bits so large sizes cannot overflow. For example, area 100x50 and
    // picture 40x10 give 1000 < 2000, so the height is 100*10/40 = 25 and the top is moved down by
    // (50-25)/2 = 12.
    const qint64 pictureByArea = qint64(picture.width()) * area.height();
    if (areaByPicture < pictureByArea) {
        const int height = int(qint64(area.width()) * picture.height() / picture.width());
        return {area.left(), area.top() + (area.height() - height) / 2, area.width(), height};
    }
    // Area 100x50 and picture 10x10 give 1000 >= 500, so the width is 50. Because QRect's right()
    // is left + width - 1, right() + 1 - width puts the picture flush with the right edge.
    const int width = int(qint64(area.height()) * picture.width() / picture.height());
    return {area.right() + 1 - width, area.top(), width, area.height()};
}

namespace {

// Places the small items [first, last) as one column at x; returns its width.
int placeColumn(const std::vector<PanelItem>& items, size_t first, size_t last, int x, std::vector<QRect>& rects)
{
    // The column is as wide as its widest item, but each rect keeps its item's own width.
    int width = 0;
    for (size_t i = first; i < last; ++i)
        width = std::max(width, items[i].width);
    const int count = int(last - first);
    // Callers always pass at least one item, so count is at least 1. With count 1 the pitch is 66
    // and y is 22; with count 2 the pitch is 33 and y is 5 and 38; with count 3 the pitch is 22
    // and y is 0, 22 and 44.
    const int pitch = ContentHeight / count;
    for (size_t i = first; i < last; ++i) {
        const int y = int(i - first) * pitch + (pitch - RowHeight) / 2;
        rects[i] = QRect(x, y, items[i].width, RowHeight);
    }
    return width;
}

} // namespace

PanelArrangement ArrangePanel(const std::vector<PanelItem>& items)
{
    PanelArrangement arrangement;
    arrangement.rects.resize(items.size());
    int x = 0;
    // Every column, separators included, is followed by ColumnGap. The trailing gap is taken off
    // the width at the end.
    const auto advance = [&x](int width) { x += width + ColumnGap; };
    size_t i = 0;
    while (i < items.size()) {
        const PanelItem& item = items[i];
        if (item.shape != ItemShape::Small) {
            const int width = item.shape == ItemShape::Separator ? SeparatorWidth : item.width;
            arrangement.rects[i] = QRect(x, 0, width, ContentHeight);
            advance(width);
            ++i;
            continue;
        }
        size_t last = i;
        // Takes at most RowsPerColumn consecutive small items, so a fourth starts a new column,
        // and a large item or separator stops the run. items[i] is small, so at least one item is
        // always taken.
        while (last < items.size() && last - i < RowsPerColumn && items[last].shape == ItemShape::Small)
            ++last;
        advance(placeColumn(items, i, last, x, arrangement.rects));
        i = last;
    }
    // Widths 40 and 7 give x = 40+3+7+3 = 53 and width 50. An empty list leaves x at 0, and the
    // max with 0 keeps the width at 0.
    arrangement.width = std::max(0, x - ColumnGap);
    return arrangement;
}

} // namespace RibbonGeometry
