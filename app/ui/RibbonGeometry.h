#pragma once
// Where things go inside a ribbon panel, as free functions: the picture of
// the first panel and the columns of a panel's elements. Any thread.

#include <QRect>
#include <QSize>
#include <vector>

namespace RibbonGeometry {

constexpr int PictureInset = 8;
constexpr int RowHeight = 22;
constexpr int RowsPerColumn = 3;
constexpr int ContentHeight = RowHeight * RowsPerColumn;
constexpr int SeparatorWidth = 7;
constexpr int ColumnGap = 3;

// The picture keeps its aspect inside the panel shrunk by PictureInset on
// every side: an area relatively narrower than the picture gets it at full
// width, centred vertically; any other at full height, against the right
// edge. Empty when either is empty.
QRect PanelPictureRect(const QRect& panel, const QSize& picture);

enum class ItemShape { Large, Small, Separator };

struct PanelItem
{
    ItemShape shape = ItemShape::Small;
    int width = 0;
};

struct PanelArrangement
{
    std::vector<QRect> rects; // one per item, in content coordinates
    int width = 0;
};

// Large items take a column of the full content height each; consecutive
// small items share columns of up to RowsPerColumn rows, spread evenly over
// the height; a separator ends the column before it.
PanelArrangement ArrangePanel(const std::vector<PanelItem>& items);

} // namespace RibbonGeometry
