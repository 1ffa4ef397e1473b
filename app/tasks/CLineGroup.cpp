/*
 * Runs the line half of the editor. Fill reloads the tree from the store. A selection change
 * pushes the selected row into the edit group and emits SelectionChanged. The add, change and
 * delete buttons read the edits, check them with CLineSectionRules against the listed rows, write
 * to the store and reload. Rows carry their Line records, which RecordOf reads back.
 */
#include "CLineGroup.h"

#include "CBaseDialog.h"
#include "CLineSectionRules.h"
#include "LineEditorRows.h"
#include "ShowPrompt.h"

#include <QGroupBox>
#include <QPushButton>

using namespace LineEditorRows;

namespace
{
// Metres are padded to three digits, so 12 km 5 m shows as "12 公里 005 米".
QString LinePosition(int kilometres, int metres) { return QString::asprintf("%d 公里 %03d 米", kilometres, metres); }
}

CLineGroup::CLineGroup(ILumetraDBInterface* store, CBaseDialog& dialog, QTreeWidget* list)
    : QObject(&dialog),
      store_(store),
      dialog_(dialog),
      list_(list),
      group_(dialog, QStringLiteral("线路信息"), QStringLiteral("线路"), QStringLiteral("line"))
{
    connect(list_, &QTreeWidget::itemSelectionChanged, this, &CLineGroup::selectionChanged);
    connect(group_.AddButton(), &QPushButton::clicked, this, &CLineGroup::addLine);
    connect(group_.RemoveButton(), &QPushButton::clicked, this, &CLineGroup::deleteLine);
    connect(group_.ChangeButton(), &QPushButton::clicked, this, &CLineGroup::changeLine);
}

QWidget* CLineGroup::Box() const { return group_.Box(); }

std::optional<CLineGroup::Line> CLineGroup::SelectedLine() const
{
    const QTreeWidgetItem* row = FirstSelected(list_);
    return row ? std::optional<Line>(RecordOf<Line>(row)) : std::nullopt;
}

void CLineGroup::Fill()
{
    // The list is cleared before the read, so a failed read leaves it empty, and the prompt shows
    // the store's error text.
    list_->clear();
    std::vector<Line> lines;
    if (!store_ || !store_->GetLines(lines)) {
        ShowPrompt(&dialog_, QStringLiteral("读取线路信息发生错误\r\n    %1")
                                 .arg(store_ ? store_->GetLastErrorText() : QString()));
        return;
    }
    AddRows(list_, lines, [](const Line& line) {
        return QStringList{line.LineName, line.LineCode, LinePosition(line.LineFromKM, line.LineFromM),
                           LinePosition(line.LinetoKM, line.LineToM)};
    });
}

void CLineGroup::selectionChanged()
{
    const std::optional<Line> line = SelectedLine();
    // Without a selection an empty default record is passed, and Show clears the edits in that
    // case anyway.
    const Line shown = line.value_or(Line{});
    group_.Show(shown.LineName, shown.LineCode, {shown.LineFromKM, shown.LineFromM, shown.LinetoKM, shown.LineToM},
                line.has_value());
    // Emitted after the edits are updated; the section group reloads on each change, including a
    // change to no selection.
    emit SelectionChanged();
}

void CLineGroup::selectLine(int lineId)
{
    SelectRow(list_, [lineId](const QTreeWidgetItem* row) { return RecordOf<Line>(row).LineID == lineId; });
}

std::optional<CLineGroup::Line> CLineGroup::lineFromEdits() const
{
    Line line;
    line.LineName = group_.Name();
    line.LineCode = group_.Code();
    // A non-number drops the whole record; the prompt for it comes from ReadPositions.
    if (!group_.ReadPositions({&line.LineFromKM, &line.LineFromM, &line.LinetoKM, &line.LineToM}))
        return std::nullopt;
    return CLineSectionRules::Trimmed(line);
}

// Duplicates are checked against the rows the tree lists, not against a fresh read from the store.
// ownLineId is -1 when adding, so no listed row is meant to be skipped.
bool CLineGroup::accepted(const Line& line, int ownLineId) const
{
    QString problem = CLineSectionRules::LineProblem(line);
    if (problem.isEmpty()) {
        std::vector<Line> listed;
        for (int i = 0; i < list_->topLevelItemCount(); ++i)
            listed.push_back(RecordOf<Line>(list_->topLevelItem(i)));
        problem = CLineSectionRules::LineDuplicate(listed, line, ownLineId);
    }
    if (problem.isEmpty())
        return true;
    ShowPrompt(&dialog_, problem);
    return false;
}

void CLineGroup::addLine()
{
    std::optional<Line> line = lineFromEdits();
    // store_ is checked after the edits are read, so a bad number is still prompted even without a
    // store.
    if (!line || !store_ || !accepted(*line, -1))
        return;
    if (!store_->AddLine(*line)) {
        ShowPrompt(&dialog_, QStringLiteral("线路添加失败!\r\n   %1").arg(store_->GetLastErrorText()));
        return;
    }
    Fill();
    ShowPrompt(&dialog_, QStringLiteral("线路添加成功!"));
    selectLine(line->LineID);
}

void CLineGroup::changeLine()
{
    const std::optional<Line> selected = SelectedLine();
    if (!selected || !store_)
        return;
    // The id is taken before lineFromEdits, whose record carries none, and copied into it before
    // the update.
    const int lineId = selected->LineID;
    std::optional<Line> line = lineFromEdits();
    if (!line || !accepted(*line, lineId))
        return;
    line->LineID = lineId;
    if (!store_->UpdateLine(*line)) {
        ShowPrompt(&dialog_, QStringLiteral("线路修改失败!\r\n   %1").arg(store_->GetLastErrorText()));
        return;
    }
    // Fill rebuilds every row, so the changed line is found again by its id afterwards.
    Fill();
    ShowPrompt(&dialog_, QStringLiteral("线路修改成功!"));
    selectLine(lineId);
}

void CLineGroup::deleteLine()
{
    QTreeWidgetItem* row = FirstSelected(list_);
    if (!row || !store_)
        return;
    const Line line = RecordOf<Line>(row);
    const QString question =
        QStringLiteral("是否要删除:\r\n    名称:%1\r\n    代码:%2\r\n的线路？\r\n删除线路将同时删除属于该线路的管段信息!")
            .arg(line.LineName, line.LineCode);
    if (!ConfirmDeletion(&dialog_, question))
        return;
    // The result tells only whether sections went too (0 for a line without).
    store_->DeleteLine(line.LineID);
    // The row is removed directly instead of refilling. selectionChanged is then called so that
    // the edits and the section list follow the selection that remains.
    delete row;
    selectionChanged();
}
