/*
 * Builds the defect type manager window: a three-column list, ID and name edits, a class combo,
 * and add, delete and exit buttons. The rows and listed_ are kept in step, so row i shows
 * listed_[i]. fillList rebuilds both from the store, and OnDelete removes one of each. Selecting a
 * row copies its record into the edits. OnAdd and OnDelete ask CFaultTypeRules first, then the
 * store, and tell the operator the outcome through tell. When the store pointer is null, no store
 * call is made and a result of 0 is reported.
 */
#include "CFaultyInfo_Manager.h"

#include "CFaultTypeRules.h"
#include "CMessageBoxStyle.h"
#include "ILumetraDBInterface.h"
#include "ProgramDirectory.h"
#include "ShowPrompt.h"

#include <QBitmap>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int ColumnWidth = 200;
constexpr int IconSide = 16;

} // namespace

// The icons are loaded before fillList because addRow sets them on each row. buildControls must
// run before the combo and the list are touched. Combo index 0 is the empty NoClass entry.
CFaultyInfo_Manager::CFaultyInfo_Manager(ILumetraDBInterface* store, QWidget* parent)
    : CBaseDialog(parent, WindowStyle::Dialog), store_(store)
{
    setObjectName(QStringLiteral("CFaultyInfo_Manager"));
    setWindowTitle(QStringLiteral("缺陷类型管理"));
    loadRowIcons();
    buildControls();
    classCombo_->setCurrentIndex(0);
    fillList();
}

void CFaultyInfo_Manager::buildControls()
{
    list_ = new QTableWidget(0, 3, this);
    list_->setObjectName(QStringLiteral("list1015"));
    list_->setHorizontalHeaderLabels({QStringLiteral("缺陷ID"), QStringLiteral("缺陷名称"), QStringLiteral("缺陷类型")});
    // IdColumn through ClassColumn are the three columns, each 200 pixels wide.
    for (int column = IdColumn; column <= ClassColumn; ++column)
        list_->setColumnWidth(column, ColumnWidth);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setShowGrid(true);
    list_->verticalHeader()->hide();
    // Room for the three columns plus 24 pixels: 3 * 200 + 24 = 624 wide.
    list_->setMinimumSize(3 * ColumnWidth + 24, 260);
    // Every change of selection, including its clearing, refills the edits through showSelection.
    connect(list_, &QTableWidget::itemSelectionChanged, this, &CFaultyInfo_Manager::showSelection);

    idEdit_ = new QLineEdit(this);
    idEdit_->setObjectName(QStringLiteral("edit1039"));
    // Digits only, as the ID edit of the design; a minus sign is never typed.
    idEdit_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), idEdit_));
    nameEdit_ = new QLineEdit(this);
    nameEdit_->setObjectName(QStringLiteral("edit1012"));
    classCombo_ = new QComboBox(this);
    classCombo_->setObjectName(QStringLiteral("combo1037"));
    // Each entry carries its class as item data, which chosenClass reads back: index 0 gives
    // NoClass (-1), 1 gives FaultClass (0), 2 gives DeviceClass (1).
    classCombo_->addItem(QString(), CFaultTypeRules::NoClass);
    classCombo_->addItem(QStringLiteral("故障"), CFaultTypeRules::FaultClass);
    classCombo_->addItem(QStringLiteral("设备"), CFaultTypeRules::DeviceClass);

    addButton_ = new QPushButton(QStringLiteral("增加"), this);
    addButton_->setObjectName(QStringLiteral("button1038"));
    deleteButton_ = new QPushButton(QStringLiteral("删除"), this);
    deleteButton_->setObjectName(QStringLiteral("button1010"));
    auto* exitButton = new QPushButton(QStringLiteral("退出"), this);
    exitButton->setObjectName(QStringLiteral("button2"));
    // With autoDefault off, pressing Enter in an edit does not press add or delete.
    for (QPushButton* button : {addButton_, deleteButton_, exitButton}) {
        button->setAutoDefault(false);
        SkinButton(button);
    }
    connect(addButton_, &QPushButton::clicked, this, &CFaultyInfo_Manager::OnAdd);
    connect(deleteButton_, &QPushButton::clicked, this, &CFaultyInfo_Manager::OnDelete);
    // Exit only rejects the dialog; closing it writes nothing.
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("缺陷ID:"), idEdit_);
    fields->addRow(QStringLiteral("缺陷名称:"), nameEdit_);
    fields->addRow(QStringLiteral("缺陷类型:"), classCombo_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(addButton_);
    buttons->addWidget(deleteButton_);
    buttons->addWidget(exitButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(fields);
    layout->addLayout(buttons);
}

void CFaultyInfo_Manager::loadRowIcons()
{
    // Two 16x16 pictures side by side; black is transparent.
    const QImage strip(ProgramPath(QStringLiteral("resource/任务总览/waring_button.bmp")));
    // A missing or too small picture leaves both icons null (an unreadable file gives a null image
    // of width 0), so rows are listed without icons.
    if (strip.width() < 2 * IconSide || strip.height() < IconSide)
        return;
    // Index 0 copies x 0..15 and index 1 copies x 16..31 of the top 16 rows.
    auto picture = [&strip](int index) {
        QPixmap pixmap = QPixmap::fromImage(strip.copy(index * IconSide, 0, IconSide, IconSide));
        pixmap.setMask(pixmap.createMaskFromColor(Qt::black));
        return QIcon(pixmap);
    };
    // The left picture marks device types and the right one marks fault types.
    deviceIcon_ = picture(0);
    faultIcon_ = picture(1);
}

void CFaultyInfo_Manager::fillList()
{
    // Rows and listed_ are emptied together first, so a failed read leaves an empty list rather
    // than stale rows.
    list_->setRowCount(0);
    listed_.clear();
    std::vector<_FAULTY_STANDER_STRUCT_> types;
    // Only a result of 1 counts as success; any other result leaves the list empty.
    if (!store_ || store_->GetFaultyStandards(types) != 1)
        return;
    for (const auto& type : types)
        addRow(type);
}

// Appends one row at the bottom and its record at the end of listed_, so row numbers and indexes
// stay equal. Any class other than FaultClass gets the device icon.
void CFaultyInfo_Manager::addRow(const _FAULTY_STANDER_STRUCT_& type)
{
    const int row = list_->rowCount();
    list_->insertRow(row);
    auto* id = new QTableWidgetItem(QString::number(type.StandardID));
    id->setIcon(type.StandardClass == CFaultTypeRules::FaultClass ? faultIcon_ : deviceIcon_);
    list_->setItem(row, IdColumn, id);
    list_->setItem(row, NameColumn, new QTableWidgetItem(type.StandardName));
    list_->setItem(row, ClassColumn, new QTableWidgetItem(CFaultTypeRules::ClassText(type.StandardClass)));
    listed_.push_back(type);
}

// Returns a pointer into listed_, which stays valid only until listed_ changes (fillList, addRow
// or the erase in OnDelete). A selected row with no record yields null.
const _FAULTY_STANDER_STRUCT_* CFaultyInfo_Manager::selectedType() const
{
    const QList<QTableWidgetSelectionRange> ranges = list_->selectedRanges();
    if (ranges.isEmpty())
        return nullptr;
    const int row = ranges.first().topRow();
    return row >= 0 && row < int(listed_.size()) ? &listed_[size_t(row)] : nullptr;
}

void CFaultyInfo_Manager::showSelection()
{
    const _FAULTY_STANDER_STRUCT_* type = selectedType();
    if (!type) {
        clearEdits();
        return;
    }
    idEdit_->setText(QString::number(type->StandardID));
    nameEdit_->setText(type->StandardName);
    // Any class other than FaultClass shows as the device entry, matching how ClassText names it.
    classCombo_->setCurrentIndex(type->StandardClass == CFaultTypeRules::FaultClass ? 1 : 2);
}

void CFaultyInfo_Manager::clearEdits()
{
    // With nothing selected, the ID edit shows -1. setText does not go through the digits-only
    // validator.
    idEdit_->setText(QStringLiteral("-1"));
    nameEdit_->clear();
    classCombo_->setCurrentIndex(0);
}

int CFaultyInfo_Manager::chosenClass() const { return classCombo_->currentData().toInt(); }

int CFaultyInfo_Manager::typedId() const
{
    bool isNumber = false;
    // For example, " 42 " gives 42 after trimming, and an empty edit gives 0.
    const int id = idEdit_->text().trimmed().toInt(&isNumber);
    // Text that is no number (or too long for one) counts as out of range.
    return isNumber ? id : 0;
}

void CFaultyInfo_Manager::tell(const QString& text) { ShowPrompt(this, text, QStringLiteral("提示"), MessageBoxCodes::TypeInformation); }

void CFaultyInfo_Manager::OnAdd()
{
    // The refusal is judged against listed_, which holds the types as last read from the store.
    const int id = typedId();
    const QString name = nameEdit_->text();
    const int typeClass = chosenClass();
    const QString refusal = CFaultTypeRules::RefusalForNewType(id, name, typeClass, listed_);
    if (!refusal.isEmpty()) {
        tell(refusal);
        return;
    }
    // With no store, the result is 0 and the error text is empty, and AddResultText words that
    // outcome.
    const int result = store_ ? store_->AddFaultyStandard(CFaultTypeRules::NewType(id, name, typeClass)) : 0;
    tell(CFaultTypeRules::AddResultText(result, store_ ? store_->GetLastErrorText() : QString()));
    // The list is read again whatever the result, so it shows what the store now holds; the
    // selection is lost with the old rows.
    fillList();
}

void CFaultyInfo_Manager::OnDelete()
{
    const _FAULTY_STANDER_STRUCT_* selected = selectedType();
    const QString refusal = CFaultTypeRules::RefusalForDeletion(selected);
    if (!refusal.isEmpty()) {
        tell(refusal);
        return;
    }
    // The record is copied before the modal question, so the ID and texts used below no longer
    // depend on the pointer.
    const _FAULTY_STANDER_STRUCT_ type = *selected;
    if (ShowPrompt(this, CFaultTypeRules::DeleteQuestion(type), QStringLiteral("提示"),
                   MessageBoxCodes::TypeYesNo | MessageBoxCodes::TypeInformation) != MessageBoxCodes::IdYes)
        return;
    const int result = store_ ? store_->DeleteFaultyStandard(type.StandardID) : 0;
    // Only a stored deletion removes the row, and the list is not read again. listed_ has not
    // changed since selectedType, so the pointer difference is the row index: the third record
    // gives 2.
    if (result == 1) {
        const int row = int(selected - listed_.data());
        listed_.erase(listed_.begin() + row);
        list_->removeRow(row);
        list_->clearSelection();
        clearEdits();
    }
    // The result is told even when the deletion failed, together with the store's last error text.
    tell(CFaultTypeRules::DeleteResultText(result, store_ ? store_->GetLastErrorText() : QString()));
}
