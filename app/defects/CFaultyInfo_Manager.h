#pragma once
// The modal defect type manager "缺陷类型管理": lists the stored defect
// types and adds and deletes them under the rules of CFaultTypeRules. Every
// message goes through ShowPrompt. The caller reads the types again after the
// dialog closes. User-interface thread.

#include "CBaseDialog.h"

#include "BaseDataRecords.h"

#include <QIcon>
#include <vector>

class ILumetraDBInterface;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

class CFaultyInfo_Manager : public CBaseDialog
{
    Q_OBJECT
public:
    enum Column { IdColumn, NameColumn, ClassColumn };

    explicit CFaultyInfo_Manager(ILumetraDBInterface* store, QWidget* parent = nullptr);

    // The rows' records, in list order.
    const std::vector<_FAULTY_STANDER_STRUCT_>& ListedTypes() const { return listed_; }

    QTableWidget* List() const { return list_; }         // 1015
    QLineEdit* IdEdit() const { return idEdit_; }         // 1039
    QLineEdit* NameEdit() const { return nameEdit_; }     // 1012
    QComboBox* ClassCombo() const { return classCombo_; } // 1037
    QPushButton* AddButton() const { return addButton_; } // 1038
    QPushButton* DeleteButton() const { return deleteButton_; } // 1010

    void OnAdd();
    void OnDelete();

private:
    void buildControls();
    void loadRowIcons();
    void fillList();
    void addRow(const _FAULTY_STANDER_STRUCT_& type);
    void showSelection();
    void clearEdits();
    int chosenClass() const;
    int typedId() const;
    const _FAULTY_STANDER_STRUCT_* selectedType() const;
    void tell(const QString& text);

    ILumetraDBInterface* store_;
    std::vector<_FAULTY_STANDER_STRUCT_> listed_;
    QIcon faultIcon_;
    QIcon deviceIcon_;
    QTableWidget* list_ = nullptr;
    QLineEdit* idEdit_ = nullptr;
    QLineEdit* nameEdit_ = nullptr;
    QComboBox* classCombo_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
};
