/*
 * Builds the filter bar's widgets and wires their signals. Each drop-down starts with the all
 * entry, whose data is AllEntry, so the filter getters answer AllEntry for all and for an empty
 * combo. Changes made in code block the widgets' signals, so only user actions emit
 * RefillRequested. The range edits are read only while the range box is checked.
 */
#include "CFaultFilterBar.h"

#include "OverlayTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace
{
const QString AllText = QStringLiteral("全部");

QComboBox* NewCombo(const char* name, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->addItem(AllText, CFaultFilterBar::AllEntry);
    return combo;
}

int SelectedData(const QComboBox* combo)
{
    // An index of -1 counts as all; its invalid data would otherwise read as 0.
    return combo->currentIndex() < 0 ? CFaultFilterBar::AllEntry : combo->currentData().toInt();
}

void SelectFirst(QComboBox* combo)
{
    // Blocked so the index change does not emit currentIndexChanged and ask for a refill.
    const QSignalBlocker quiet(combo);
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}
}

CFaultFilterBar::CFaultFilterBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FaultFilterBar"));
    buildLayout();
    // The range starts switched off, so its edits and the filter button start disabled.
    enableRange(false);
}

void CFaultFilterBar::buildLayout()
{
    typeCombo_ = NewCombo("FaultTypeFilter", this);
    stateCombo_ = NewCombo("FaultStateFilter", this);
    for (int state : {FaultStateValid, FaultStateInvalid, FaultStatePending})
        stateCombo_->addItem(FaultStateName(state), state);
    channelCombo_ = NewCombo("FaultChannelFilter", this);
    rangeCheck_ = new QCheckBox(QStringLiteral("里程范围"), this);
    rangeCheck_->setObjectName(QStringLiteral("FaultRangeCheck"));
    startEdit_ = new QLineEdit(this);
    startEdit_->setObjectName(QStringLiteral("FaultRangeStart"));
    endEdit_ = new QLineEdit(this);
    endEdit_->setObjectName(QStringLiteral("FaultRangeEnd"));
    toLabel_ = new QLabel(QStringLiteral("至"), this);
    kmLabel_ = new QLabel(QStringLiteral("公里"), this);
    filterButton_ = new QPushButton(QStringLiteral("过滤"), this);
    filterButton_->setObjectName(QStringLiteral("FaultFilterButton"));
    typeManageButton_ = new QPushButton(QStringLiteral("类型管理"), this);
    typeManageButton_->setObjectName(QStringLiteral("FaultTypeManageButton"));

    auto* combos = new QGridLayout;
    combos->addWidget(new QLabel(QStringLiteral("缺陷类型"), this), 0, 0);
    combos->addWidget(typeCombo_, 0, 1);
    combos->addWidget(new QLabel(QStringLiteral("缺陷状态"), this), 0, 2);
    combos->addWidget(stateCombo_, 0, 3);
    combos->addWidget(new QLabel(QStringLiteral("轨道标志"), this), 1, 0);
    combos->addWidget(channelCombo_, 1, 1);
    combos->addWidget(typeManageButton_, 1, 3);
    combos->setColumnStretch(1, 1);
    combos->setColumnStretch(3, 1);

    auto* range = new QHBoxLayout;
    range->addWidget(rangeCheck_);
    range->addWidget(startEdit_, 1);
    range->addWidget(toLabel_);
    range->addWidget(endEdit_, 1);
    range->addWidget(kmLabel_);
    range->addWidget(filterButton_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(combos);
    layout->addLayout(range);

    for (QComboBox* combo : {typeCombo_, stateCombo_, channelCombo_})
        connect(combo, &QComboBox::currentIndexChanged, this, &CFaultFilterBar::RefillRequested);
    connect(filterButton_, &QPushButton::clicked, this, &CFaultFilterBar::RefillRequested);
    connect(typeManageButton_, &QPushButton::clicked, this, &CFaultFilterBar::TypeManagementRequested);
    // Switching the range on only enables the edits, since the range takes effect on the filter
    // button; switching it off refills at once to drop the range.
    connect(rangeCheck_, &QCheckBox::toggled, this, [this](bool on) {
        enableRange(on);
        if (!on)
            emit RefillRequested();
    });
}

void CFaultFilterBar::enableRange(bool on)
{
    for (QWidget* widget : std::initializer_list<QWidget*>{startEdit_, endEdit_, toLabel_, kmLabel_, filterButton_})
        widget->setEnabled(on);
}

void CFaultFilterBar::SetChannels(const std::vector<std::pair<QString, int>>& channels)
{
    // Blocked so clearing and refilling, which moves the index, asks for no refill; the first
    // entry added, all, becomes current.
    const QSignalBlocker quiet(channelCombo_);
    channelCombo_->clear();
    channelCombo_->addItem(AllText, AllEntry);
    for (const auto& [name, channelId] : channels)
        channelCombo_->addItem(name, channelId);
}

void CFaultFilterBar::AddTypeEntry(int standardId, const QString& name)
{
    // Entries are keyed by StandardID, so a type seen again keeps the name it was first added
    // with.
    if (typeCombo_->findData(standardId) >= 0)
        return;
    const QSignalBlocker quiet(typeCombo_);
    typeCombo_->addItem(name, standardId);
}

void CFaultFilterBar::SelectFirstEntries()
{
    for (QComboBox* combo : {typeCombo_, stateCombo_, channelCombo_})
        SelectFirst(combo);
}

void CFaultFilterBar::Reset()
{
    SelectFirstEntries();
    // Quiet, so no refill is emitted; enableRange is then called directly because the blocked
    // toggled handler no longer runs it.
    const QSignalBlocker quiet(rangeCheck_);
    rangeCheck_->setChecked(false);
    enableRange(false);
}

int CFaultFilterBar::ChannelFilter() const { return SelectedData(channelCombo_); }

int CFaultFilterBar::StateFilter() const { return SelectedData(stateCombo_); }

int CFaultFilterBar::TypeFilter() const { return SelectedData(typeCombo_); }

std::optional<CKmRange> CFaultFilterBar::Range() const
{
    if (!rangeCheck_->isChecked())
        return std::nullopt;
    return CKmRange::FromTexts(startEdit_->text(), endEdit_->text());
}
