/*
 * Runs the section half of the editor for the line selected in CLineGroup. Each line selection
 * change refills the sections list, and a section selection loads the edit group. Add and change
 * read the edits, check them with CLineSectionRules and then with the store's name check, write,
 * refill and reselect by id. Their prompts take the add or change wording that SectionAction
 * chooses.
 */
#include "CSectionGroup.h"

#include "CBaseDialog.h"
#include "CLineGroup.h"
#include "LineEditorRows.h"
#include "ShowPrompt.h"

#include <QGroupBox>
#include <QPushButton>

using namespace LineEditorRows;
using SectionAction = CLineSectionRules::SectionAction;

namespace
{
// Unlike the line list there is no space before the units: 3 km 7 m shows as "3公里 007米".
QString SectionPosition(int kilometres, int metres) { return QString::asprintf("%d公里 %03d米", kilometres, metres); }

QString FailedText(SectionAction action)
{
    return action == SectionAction::Add ? QStringLiteral("添加管段失败 \r\n    %1")
                                        : QStringLiteral("修改管段失败 \r\n    %1");
}
}

CSectionGroup::CSectionGroup(ILumetraDBInterface* store, CBaseDialog& dialog, QTreeWidget* list,
                             const CLineGroup& lines)
    : QObject(&dialog),
      store_(store),
      dialog_(dialog),
      list_(list),
      lines_(lines),
      group_(dialog, QStringLiteral("管段信息"), QStringLiteral("管段"), QStringLiteral("section"))
{
    connect(&lines_, &CLineGroup::SelectionChanged, this, &CSectionGroup::followLine);
    connect(list_, &QTreeWidget::itemSelectionChanged, this, &CSectionGroup::selectionChanged);
    connect(group_.AddButton(), &QPushButton::clicked, this, &CSectionGroup::addSection);
    connect(group_.RemoveButton(), &QPushButton::clicked, this, &CSectionGroup::deleteSection);
    connect(group_.ChangeButton(), &QPushButton::clicked, this, &CSectionGroup::changeSection);
}

QWidget* CSectionGroup::Box() const { return group_.Box(); }

void CSectionGroup::followLine()
{
    if (const std::optional<CLineGroup::Line> line = lines_.SelectedLine())
        fill(line->LineID);
    else
        list_->clear();
}

void CSectionGroup::fill(int lineId)
{
    list_->clear();
    std::vector<Section> sections;
    // The result of GetSections is not checked; whatever the vector holds is listed, and no prompt
    // is shown.
    if (store_)
        store_->GetSections(lineId, sections);
    AddRows(list_, sections, [](const Section& section) {
        return QStringList{section.SectionName, section.SectionCode,
                           SectionPosition(section.SectionFromKM, section.SectionFromM),
                           SectionPosition(section.SectionToKM, section.SectionToM)};
    });
}

void CSectionGroup::selectionChanged()
{
    const QTreeWidgetItem* row = FirstSelected(list_);
    const Section section = row ? RecordOf<Section>(row) : Section{};
    group_.Show(section.SectionName, section.SectionCode,
                {section.SectionFromKM, section.SectionFromM, section.SectionToKM, section.SectionToM}, row != nullptr);
}

std::optional<CSectionGroup::Section> CSectionGroup::sectionFromEdits() const
{
    Section section;
    section.SectionName = group_.Name();
    section.SectionCode = group_.Code();
    if (!group_.ReadPositions(
            {&section.SectionFromKM, &section.SectionFromM, &section.SectionToKM, &section.SectionToM}))
        return std::nullopt;
    return CLineSectionRules::Trimmed(section);
}

// The rule checks run first, so a malformed section never reaches the store query. A failing query
// is told with the add or change failure text, and a nonzero used value refuses the name or code.
bool CSectionGroup::accepted(int sectionId, SectionAction action, const Section& section) const
{
    const QString problem = CLineSectionRules::SectionProblem(action, section);
    if (!problem.isEmpty()) {
        ShowPrompt(&dialog_, problem);
        return false;
    }
    int used = 0;
    if (!store_->IsSectionNameUsed(sectionId, section.SectionName, section.SectionCode, used)) {
        ShowPrompt(&dialog_, FailedText(action).arg(store_->GetLastErrorText()));
        return false;
    }
    if (used) {
        ShowPrompt(&dialog_, QStringLiteral("相同的管段名或者管段代码已经存在!"));
        return false;
    }
    return true;
}

void CSectionGroup::finishWrite(SectionAction action, bool stored, int lineId, int sectionId)
{
    if (!stored) {
        ShowPrompt(&dialog_, FailedText(action).arg(store_->GetLastErrorText()));
        return;
    }
    fill(lineId);
    ShowPrompt(&dialog_, action == SectionAction::Add ? QStringLiteral("添加管段成功") : QStringLiteral("修改管段成功"));
    // Reselects the row by sectionId after the refill. When adding, that id is read from the
    // record after AddSection has returned.
    SelectRow(list_, [sectionId](const QTreeWidgetItem* row) { return RecordOf<Section>(row).SectionID == sectionId; });
}

void CSectionGroup::addSection()
{
    const std::optional<CLineGroup::Line> line = lines_.SelectedLine();
    if (!line) {
        ShowPrompt(&dialog_, QStringLiteral("添加管段，请先选择线路!"));
        return;
    }
    std::optional<Section> section = sectionFromEdits();
    // store_ must be checked before accepted because accepted dereferences it. The edits are read
    // first, so a bad number is still reported.
    if (!section || !store_ || !accepted(-1, SectionAction::Add, *section))
        return;
    // The line id comes from the line selected at the moment of adding; the edits carry none.
    section->SectionLineID = line->LineID;
    const bool stored = store_->AddSection(*section);
    finishWrite(SectionAction::Add, stored, line->LineID, section->SectionID);
}

void CSectionGroup::changeSection()
{
    const QTreeWidgetItem* sectionRow = FirstSelected(list_);
    const std::optional<CLineGroup::Line> line = lines_.SelectedLine();
    // A section row and a line must both be selected, and one prompt covers the lack of either.
    if (!sectionRow || !line) {
        ShowPrompt(&dialog_, QStringLiteral("请先选择要修改的管段!"));
        return;
    }
    const int sectionId = RecordOf<Section>(sectionRow).SectionID;
    std::optional<Section> section = sectionFromEdits();
    if (!section || !store_ || !accepted(sectionId, SectionAction::Change, *section))
        return;
    // The edits' record carries no ids, so both are set from the current selection before the
    // update.
    section->SectionID = sectionId;
    section->SectionLineID = line->LineID;
    const bool stored = store_->UpdateSection(*section);
    finishWrite(SectionAction::Change, stored, line->LineID, sectionId);
}

void CSectionGroup::deleteSection()
{
    QTreeWidgetItem* row = FirstSelected(list_);
    if (!row || !store_)
        return;
    const Section section = RecordOf<Section>(row);
    const QString question = QStringLiteral("是否要删除:\r\n    名称:%1\r\n    代码:%2\r\n的管段？")
                                 .arg(section.SectionName, section.SectionCode);
    if (!ConfirmDeletion(&dialog_, question))
        return;
    // The store's result is ignored and the row is removed directly. selectionChanged then
    // refreshes the edits and the buttons from whatever remains selected.
    store_->DeleteSection(section.SectionID);
    delete row;
    selectionChanged();
}
