/*
 * Builds a dialog of four rows, each with a label, a modifier list and a one-character key edit.
 * It fills the rows from the global object's hotkey records and, on OK, turns them back into
 * records, checks them for conflicts and saves them. The constructor must run buildGroups before
 * fillFromGlobal, because filling writes into the widgets that building creates. ChosenHotKeys
 * reads the rows back by position, so the hidden fourth row still carries its loaded values into
 * the saved records. accept keeps the dialog open on a conflict and otherwise saves through the
 * global object and closes.
 */
#include "CHotKey_SettingDlg.h"

#include "CGlobalObject.h"
#include "CMessageBoxStyle.h"
#include "COneCharEdit.h"
#include "HotKeyConflict.h"
#include "ShowPrompt.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <utility>

namespace {

// Static description of one row: its label text and the two numbers that name its modifier list
// ("combo<id>") and its key edit ("edit<id>").
struct GroupDesign
{
    const char16_t* label;
    int modifierId;
    int keyId;
};

// Labels and the design's control ids of the four groups, by function.
constexpr std::array<GroupDesign, CHotKey_SettingDlg::GroupCount> Groups{{
    {u"设置为有效:", 1045, 1049},
    {u"设置为无效:", 1046, 1012},
    {u"设置为待定:", 1047, 1013},
    {u"设置为有效,之前无效", 1048, 1014},
}};

// Entry texts and their item data (the virtual-key codes of the modifiers).
constexpr std::array<std::pair<const char16_t*, int>, 3> Modifiers{{{u"无", -1}, {u"Ctrl", 17}, {u"Shift", 16}}};

} // namespace

// global_ is held by reference, so the global object must outlive the dialog.
CHotKey_SettingDlg::CHotKey_SettingDlg(CGlobalObject& global, QWidget* parent)
    : CBaseDialog(parent, WindowStyle::Dialog), global_(global)
{
    setObjectName(QStringLiteral("CHotKey_SettingDlg"));
    setWindowTitle(QStringLiteral("快捷键设置"));
    buildGroups();
    fillFromGlobal();
}

void CHotKey_SettingDlg::buildGroups()
{
    // The grid gets no parent here; it is owned once it is added to the dialog's layout at the
    // end.
    auto* grid = new QGridLayout;
    for (int i = 0; i < GroupCount; ++i) {
        Group& group = groups_[size_t(i)];
        const GroupDesign& design = Groups[size_t(i)];
        group.label = new QLabel(QString::fromUtf16(design.label), this);
        group.modifier = new QComboBox(this);
        group.modifier->setObjectName(QStringLiteral("combo%1").arg(design.modifierId));
        for (const auto& [text, data] : Modifiers)
            group.modifier->addItem(QString::fromUtf16(text), data);
        // Index 0 is the "none" entry with data -1, so a row with no stored record shows no
        // modifier.
        group.modifier->setCurrentIndex(0);
        group.key = new COneCharEdit(this);
        group.key->setObjectName(QStringLiteral("edit%1").arg(design.keyId));
        group.key->setMaximumWidth(60);
        auto* plus = new QLabel(QStringLiteral("+"), this);
        // One grid row per group, with columns 0 to 3 in this order; the "+" label is not kept
        // because nothing reads it later.
        const std::array<QWidget*, 4> row{group.label, group.modifier, plus, group.key};
        for (int column = 0; column < int(row.size()); ++column) {
            grid->addWidget(row[size_t(column)], i, column);
            // The fourth function keeps its controls (and its record) but is not offered.
            if (i >= ShownGroupCount)
                row[size_t(column)]->hide();
        }
    }
    auto* buttons = new QDialogButtonBox(this);
    SkinButton(buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole));
    SkinButton(buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole));
    // Connected to the overridden accept so that OK runs the conflict check; Cancel goes straight
    // to QDialog::reject.
    connect(buttons, &QDialogButtonBox::accepted, this, &CHotKey_SettingDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
}

void CHotKey_SettingDlg::fillFromGlobal()
{
    std::vector<_HOT_KEY_STRUCT_> hotKeys;
    global_.CopyHotKeys(hotKeys);
    // Records are placed by position, not by their function number.
    for (size_t k = 0; k < hotKeys.size() && k < size_t(GroupCount); ++k) {
        // MatchFixedString compares the whole text without regard to case, so a stored "ctrl"
        // selects "Ctrl". An unknown text leaves the row on "none".
        const int entry = groups_[k].modifier->findText(hotKeys[k].Modifier, Qt::MatchFixedString);
        if (entry >= 0)
            groups_[k].modifier->setCurrentIndex(entry);
        // The key text is set even when the modifier text matched no entry.
        groups_[k].key->setText(hotKeys[k].AlphaKey);
    }
}

std::vector<_HOT_KEY_STRUCT_> CHotKey_SettingDlg::ChosenHotKeys() const
{
    std::vector<_HOT_KEY_STRUCT_> hotKeys;
    // Always four records, the hidden fourth group included.
    for (int i = 0; i < GroupCount; ++i)
        hotKeys.push_back({i, groups_[size_t(i)].modifier->currentText(), groups_[size_t(i)].key->text()});
    return hotKeys;
}

void CHotKey_SettingDlg::accept()
{
    const std::vector<_HOT_KEY_STRUCT_> hotKeys = ChosenHotKeys();
    // On a conflict the prompt is shown and the dialog stays open with the operator's choices;
    // nothing is saved.
    if (const auto conflict = FindHotKeyConflict(hotKeys)) {
        ShowPrompt(this, HotKeyConflictText(*conflict), QStringLiteral("提示"), MessageBoxCodes::TypeInformation);
        return;
    }
    global_.SaveHotKeys(hotKeys);
    CBaseDialog::accept();
}
