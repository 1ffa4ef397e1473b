#pragma once
// Grid lines between the cells of a list in report view, as the dialogs'
// lists show them. Selected rows keep the palette's highlight, also while
// the window is inactive (a style sheet on the items alone would drop it).

class QTreeView;

void ShowGridLines(QTreeView* list);
