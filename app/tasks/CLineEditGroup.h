#pragma once
// One edit group of the line and section editor ("线路信息" or "管段信息"):
// name, code, the from and to positions in kilometres and metres, and
// "添加", "删除", "修改". "删除" and "修改" work on a selected row only.
// User-interface thread.

#include <QString>
#include <array>

class CBaseDialog;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;

class CLineEditGroup
{
public:
    // kind names the edits' labels ("线路名称:"); object names start with objectPrefix.
    CLineEditGroup(CBaseDialog& dialog, const QString& title, const QString& kind, const QString& objectPrefix);

    QGroupBox* Box() const { return box_; }
    QPushButton* AddButton() const { return add_; }
    QPushButton* RemoveButton() const { return remove_; }
    QPushButton* ChangeButton() const { return change_; }
    QString Name() const;
    QString Code() const;

    // The selected row's values (from kilometres, from metres, to
    // kilometres, to metres), or empty edits without a selection.
    void Show(const QString& name, const QString& code, const std::array<int, 4>& positions, bool selected);
    // Reads the four position edits into their fields; false when one is not
    // a whole number (already told).
    bool ReadPositions(const std::array<int*, 4>& fields) const;

private:
    void addPositionRow(QGridLayout& grid, int row, const QString& label, QLineEdit* kilometres, QLineEdit* metres);
    QPushButton* addButton(CBaseDialog& dialog, QHBoxLayout& row, const QString& text, const QString& objectName);

    QGroupBox* box_;
    QLineEdit* name_;
    QLineEdit* code_;
    std::array<QLineEdit*, 4> positions_;
    QPushButton* add_ = nullptr;
    QPushButton* remove_ = nullptr;
    QPushButton* change_ = nullptr;
};
