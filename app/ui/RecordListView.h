#pragma once
// The look of the program's record lists (task list, defect list): whole
// rows selected, several at a time, grid lines, no editing, no row numbers,
// one line per row, header texts on the left. Rows have one fixed height:
// sizing thousands of rows to their contents costs a measurement per row at
// every fill.

class QTableView;

void SetUpRecordListView(QTableView* view);
