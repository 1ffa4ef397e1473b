#pragma once
// The filters above the defect list: type, state and channel drop-downs, the
// kilometre range with its switch and edits, "过滤" and "类型管理". A changed
// drop-down or "过滤" asks for a refill; switching the range off asks for one
// too; the range edits and "过滤" are only enabled with the range switched
// on. User-interface thread.

#include "CKmRange.h"

#include <QString>
#include <QWidget>
#include <optional>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CFaultFilterBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int AllEntry = -1;

    explicit CFaultFilterBar(QWidget* parent = nullptr);

    // "全部" then one entry per channel (name, Track_ChannelID).
    void SetChannels(const std::vector<std::pair<QString, int>>& channels);
    // Adds an entry for the type unless one carries its StandardID.
    void AddTypeEntry(int standardId, const QString& name);
    // Every drop-down on its first entry, without asking for a refill.
    void SelectFirstEntries();
    // SelectFirstEntries and the range switched off, quietly.
    void Reset();

    int ChannelFilter() const;
    int StateFilter() const;
    int TypeFilter() const;
    // The range when it is switched on.
    std::optional<CKmRange> Range() const;

    QComboBox* TypeCombo() const { return typeCombo_; }
    QComboBox* StateCombo() const { return stateCombo_; }
    QComboBox* ChannelCombo() const { return channelCombo_; }
    QCheckBox* RangeCheck() const { return rangeCheck_; }
    QLineEdit* RangeStartEdit() const { return startEdit_; }
    QLineEdit* RangeEndEdit() const { return endEdit_; }
    QPushButton* FilterButton() const { return filterButton_; }
    QPushButton* TypeManageButton() const { return typeManageButton_; }

signals:
    void RefillRequested();
    void TypeManagementRequested();

private:
    void buildLayout();
    void enableRange(bool on);

    QComboBox* typeCombo_ = nullptr;
    QComboBox* stateCombo_ = nullptr;
    QComboBox* channelCombo_ = nullptr;
    QCheckBox* rangeCheck_ = nullptr;
    QLineEdit* startEdit_ = nullptr;
    QLineEdit* endEdit_ = nullptr;
    QLabel* toLabel_ = nullptr;
    QLabel* kmLabel_ = nullptr;
    QPushButton* filterButton_ = nullptr;
    QPushButton* typeManageButton_ = nullptr;
};
