#pragma once
// The rows of the defect list: the list's own copies of the listed defects in
// display order, with the five column texts, the header's sort pictures and
// each channel's shown flag. Whole refills are one model reset, so ten
// thousand rows arrive without a repaint per row. User-interface thread.

#include "ControlRecords.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QString>
#include <unordered_map>
#include <vector>

class CFaultListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { ImageColumn, PositionColumn, ChannelColumn, TypeColumn, StateColumn, ColumnCount };
    enum Role {
        GreyedRole = Qt::UserRole + 1,   // bool: hidden channel or a record with Extra set
        StateRole,                       // FaultState
    };
    static constexpr int ColumnWidths[ColumnCount] = {70, 120, 70, 120, 80};

    explicit CFaultListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void SetFaults(std::vector<_FAULT_> faults);
    void AppendFault(const _FAULT_& fault);
    void RemoveFaultRow(int row);
    // Rows in any order; each run of neighbouring rows goes in one removal,
    // so deleting a whole list does not shift the rest once per row.
    void RemoveFaultRows(std::vector<int> rows);
    void Clear();
    // Replaces the row's record; a change reported by the picture also
    // rewrites the position cell as "%03d.%03d(KM)".
    void ReplaceFault(int row, const _FAULT_& fault, bool changedInPicture = false);

    const _FAULT_& FaultAt(int row) const { return faults_[size_t(row)]; }
    const std::vector<_FAULT_>& Faults() const { return faults_; }
    int RowOfFault(int faultId) const;
    // Listed defects that are valid or invalid.
    int DecidedCount() const;

    // Channel names by Track_ChannelID, type names by StandardID.
    void SetNames(std::unordered_map<int, QString> channelNames, std::unordered_map<int, QString> typeNames);
    QString TypeName(int standardId) const;
    QString ChannelName(int channelId) const;

    // Channels without an entry are shown.
    void SetChannelShown(int trackId, bool shown);
    bool IsChannelShown(int trackId) const;

    // A header click: the sort picture and direction rules of the list, then
    // a stable sort of the rows.
    void ClickHeader(int column);
    void SetSortIcons(const QIcon& ascending, const QIcon& descending);
    int SortPictureColumn() const { return pictureColumn_; }
    static int SortColumn() { return sortColumn_; }
    static bool SortDescending() { return descending_; }
    // Back to the first start's sort state (tests).
    static void ResetSortState();

private:
    QString cellText(int row, int column) const;
    // The order of the shared sort column and direction.
    static bool sortsBefore(const _FAULT_& a, const _FAULT_& b);
    void sortRows();

    std::vector<_FAULT_> faults_;
    std::vector<char> changedInPicture_;   // beside faults_, row for row
    std::unordered_map<int, QString> channelNames_;
    std::unordered_map<int, QString> typeNames_;
    std::unordered_map<int, bool> channelShown_;
    int pictureColumn_ = -1;   // the header item showing a sort picture
    QIcon sortIcons_[2];
    // Shared by every list, as the design keeps it.
    static inline int sortColumn_ = 0;
    static inline bool descending_ = false;
};
