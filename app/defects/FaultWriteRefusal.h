#pragma once
// The one message for defect changes the defect file refused, whether they
// came from the defect list or from a box drawn in the picture.

class QString;
class QWidget;

// `what` names the change ("添加", "状态修改", ...); nothing is shown for 0.
void ReportFaultWriteRefused(QWidget* parent, int refused, const QString& what);
