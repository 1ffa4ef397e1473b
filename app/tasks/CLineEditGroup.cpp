/*
 * Builds one edit group inside a group box owned by the dialog: name and code edits, four integer
 * position edits laid out as kilometre and metre pairs, and three skinned buttons. Show loads a
 * selected row into the edits or clears them, and enables removing and changing only with a
 * selection. ReadPositions copies the four numbers back out for the owning group to check. Object
 * names are the prefix plus a fixed suffix, such as lineFromKM.
 */
#include "CLineEditGroup.h"

#include "CBaseDialog.h"
#include "NumberExchange.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace
{
QLineEdit* TextEdit(QWidget* parent, const QString& objectName)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    return edit;
}

// QIntValidator still lets through intermediate text such as an empty edit or a lone minus sign,
// so an edit can hold text that ReadPositions refuses.
QLineEdit* IntegerEdit(QWidget* parent, const QString& objectName)
{
    QLineEdit* edit = TextEdit(parent, objectName);
    edit->setValidator(new QIntValidator(edit));
    return edit;
}
}

// The initialisers rely on box_ being declared before the edits, so it exists when they are
// parented to it.
CLineEditGroup::CLineEditGroup(CBaseDialog& dialog, const QString& title, const QString& kind,
                               const QString& prefix)
    : box_(new QGroupBox(title, &dialog)),
      name_(TextEdit(box_, prefix + QStringLiteral("Name"))),
      code_(TextEdit(box_, prefix + QStringLiteral("Code"))),
      positions_{IntegerEdit(box_, prefix + QStringLiteral("FromKM")), IntegerEdit(box_, prefix + QStringLiteral("FromM")),
                 IntegerEdit(box_, prefix + QStringLiteral("ToKM")), IntegerEdit(box_, prefix + QStringLiteral("ToM"))}
{
    auto* grid = new QGridLayout(box_);
    grid->addWidget(new QLabel(kind + QStringLiteral("名称:"), box_), 0, 0);
    grid->addWidget(name_, 0, 1, 1, 4);
    grid->addWidget(new QLabel(kind + QStringLiteral("代码:"), box_), 1, 0);
    grid->addWidget(code_, 1, 1, 1, 4);
    addPositionRow(*grid, 2, QStringLiteral("起始里程:"), positions_[0], positions_[1]);
    addPositionRow(*grid, 3, QStringLiteral("结束里程:"), positions_[2], positions_[3]);

    auto* buttons = new QHBoxLayout;
    grid->addLayout(buttons, 4, 0, 1, 5);
    add_ = addButton(dialog, *buttons, QStringLiteral("添加"), prefix + QStringLiteral("Add"));
    remove_ = addButton(dialog, *buttons, QStringLiteral("删除"), prefix + QStringLiteral("Delete"));
    change_ = addButton(dialog, *buttons, QStringLiteral("修改"), prefix + QStringLiteral("Change"));
    remove_->setEnabled(false);
    change_->setEnabled(false);
}

void CLineEditGroup::addPositionRow(QGridLayout& grid, int row, const QString& label, QLineEdit* kilometres,
                                    QLineEdit* metres)
{
    grid.addWidget(new QLabel(label, box_), row, 0);
    grid.addWidget(kilometres, row, 1);
    grid.addWidget(new QLabel(QStringLiteral("公里"), box_), row, 2);
    grid.addWidget(metres, row, 3);
    grid.addWidget(new QLabel(QStringLiteral("米"), box_), row, 4);
}

QPushButton* CLineEditGroup::addButton(CBaseDialog& dialog, QHBoxLayout& row, const QString& text,
                                       const QString& objectName)
{
    auto* button = new QPushButton(text, box_);
    button->setObjectName(objectName);
    dialog.SkinButton(button);
    row.addWidget(button);
    return button;
}

QString CLineEditGroup::Name() const { return name_->text(); }

QString CLineEditGroup::Code() const { return code_->text(); }

void CLineEditGroup::Show(const QString& name, const QString& code, const std::array<int, 4>& positions, bool selected)
{
    // Without a selection every edit is emptied, whatever values are passed, so callers can pass a
    // default record.
    name_->setText(selected ? name : QString());
    code_->setText(selected ? code : QString());
    for (size_t i = 0; i < positions_.size(); ++i)
        positions_[i]->setText(selected ? NumberExchange::IntText(positions[i]) : QString());
    remove_->setEnabled(selected);
    change_->setEnabled(selected);
}

// Stops at the first edit that is not a number, so earlier fields may already be written. For
// example, FromKM 12 with FromM "abc" writes 12 into the first field and returns false, and
// callers then drop the record.
bool CLineEditGroup::ReadPositions(const std::array<int*, 4>& fields) const
{
    for (size_t i = 0; i < positions_.size(); ++i) {
        const std::optional<int> value = NumberExchange::ReadInt(positions_[i]);
        if (!value)
            return false;
        *fields[i] = *value;
    }
    return true;
}
