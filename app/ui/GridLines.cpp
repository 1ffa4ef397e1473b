/*
 * Gives each report-list cell light grey right and bottom borders, and puts the palette's
 * highlight colours back on selected items.
 */
#include "GridLines.h"

#include <QTreeView>

void ShowGridLines(QTreeView* list)
{
    list->setStyleSheet(QStringLiteral(
        "QTreeView::item { border-right: 1px solid #d0d0d0; border-bottom: 1px solid #d0d0d0; }"
        "QTreeView::item:selected { background: palette(highlight); color: palette(highlighted-text); }"));
}
