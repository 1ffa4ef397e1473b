/*
 * Paints each defect-list cell by hand. paint reads the greyed flag and the state from the model's
 * own roles and the selection from the style option. It asks ColoursOf for a background and a text
 * colour, fills the cell, then draws the display text cut to fit. ColoursOf checks greyed before
 * selected, so a greyed row keeps the button colours even while selected.
 */
#include "CFaultRowDelegate.h"

#include "CFaultListModel.h"

#include <QPainter>

CFaultRowDelegate::RowColours CFaultRowDelegate::ColoursOf(const QPalette& palette, int state, bool greyed,
                                                           bool selected)
{
    if (greyed)
        return {palette.color(QPalette::Button), palette.color(QPalette::ButtonText)};
    if (selected)
        return {palette.color(QPalette::Highlight), QColor(255, 255, 255)};
    // Only states 0 and 2 have text colours of their own; every other state value, negative ones
    // included, falls to the default colour.
    switch (state) {
    case 0:
        return {palette.color(QPalette::Base), QColor(0, 160, 0)};
    case 2:
        return {palette.color(QPalette::Base), QColor(0, 128, 160)};
    default:
        return {palette.color(QPalette::Base), QColor(160, 192, 0)};
    }
}

void CFaultRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const bool greyed = index.data(CFaultListModel::GreyedRole).toBool();
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const RowColours colours = ColoursOf(option.palette, index.data(CFaultListModel::StateRole).toInt(), greyed, selected);
    painter->save();
    painter->fillRect(option.rect, colours.background);
    painter->setPen(colours.text);
    painter->setFont(option.font);
    // Indenting only the left edge keeps the full right edge for the elided text, so the ellipsis
    // lands at the cell's border.
    const QRect textRect = option.rect.adjusted(TextIndent, 0, 0, 0);
    const QString text = option.fontMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight,
                                                       textRect.width());
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter->restore();
}
