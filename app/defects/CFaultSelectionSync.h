#pragma once
// Keeps the image control and the defect list's selection together: a
// single selected row of a shown channel posts 1037 so the picture goes to
// that defect, while a selection the control asked for (1026) is made
// without that echo. User-interface thread.

#include <QObject>
#include <vector>

class CFaultListModel;
class CFaultMessagePoster;
class QTableView;

class CFaultSelectionSync : public QObject
{
    Q_OBJECT
public:
    CFaultSelectionSync(QTableView& view, CFaultListModel& model, const CFaultMessagePoster& poster,
                        QObject* parent = nullptr);

    // Selects the defect's row, if listed, without posting 1037.
    void SelectQuietly(int faultId);
    void SelectRow(int row);
    // Ascending.
    std::vector<int> SelectedRows() const;
    // -1 when nothing is selected.
    int FirstSelectedRow() const;

private:
    void onSelectionChanged();

    QTableView& view_;
    CFaultListModel& model_;
    const CFaultMessagePoster& poster_;
    bool quiet_ = false;
};
