#pragma once
// Draws the cells of the defect list: one line, vertically centred, 5 pixels
// in from the cell's left edge. Rows of a hidden channel (or whose record has
// Extra set) are drawn greyed in the button colours; a selected row white on
// the highlight; any other row on the base colour with its text coloured by
// its state. User-interface thread.

#include <QColor>
#include <QPalette>
#include <QStyledItemDelegate>

class CFaultRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int TextIndent = 5;

    struct RowColours
    {
        QColor background;
        QColor text;
    };
    static RowColours ColoursOf(const QPalette& palette, int state, bool greyed, bool selected);

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
