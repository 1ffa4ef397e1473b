#pragma once
// The statistics line under the defect list: the per-type counts with the
// decided count "已审核:decided/listed", which follows every change of the
// rows by itself; a recount, which leaves the rows alone, asks for Update.
// "详细" shows the counts in the statistics dialog. User-interface thread;
// the dialog goes through the modal dialog seam.

#include <QObject>

class CFaultCounter;
class CFaultListModel;
class QLabel;
class QPushButton;

class CFaultStatisticsLine : public QObject
{
    Q_OBJECT
public:
    CFaultStatisticsLine(QLabel& label, QPushButton& detailButton, const CFaultListModel& model, const CFaultCounter& counter,
                         QObject* parent = nullptr);

    void Update();

private:
    void showDetails();

    QLabel& label_;
    const CFaultListModel& model_;
    const CFaultCounter& counter_;
};
