#pragma once
// The line half of the line and section editor: the lines as stored and
// "线路信息" to add, change and delete them, every input checked by
// CLineSectionRules first and every refusal and store failure told.
// User-interface thread.

#include "CLineEditGroup.h"
#include "ILumetraDBInterface.h"

#include <QObject>
#include <optional>

class CBaseDialog;
class QTreeWidget;

class CLineGroup : public QObject
{
    Q_OBJECT
public:
    using Line = ILumetraDBInterface::_LINE_INFO_STRUCT_;

    // The dialog makes both lists before either group, so the focus moves
    // from list to list before it reaches the edits.
    CLineGroup(ILumetraDBInterface* store, CBaseDialog& dialog, QTreeWidget* list);

    QTreeWidget* List() const { return list_; }
    QWidget* Box() const;
    std::optional<Line> SelectedLine() const;
    void Fill();

signals:
    // Another line, or none, is selected.
    void SelectionChanged();

private:
    void selectionChanged();
    void addLine();
    void changeLine();
    void deleteLine();
    // The edits as a trimmed record; nothing when a number is not one.
    std::optional<Line> lineFromEdits() const;
    // The line checks of adding and changing; true when it may be stored.
    bool accepted(const Line& line, int ownLineId) const;
    void selectLine(int lineId);

    ILumetraDBInterface* store_;
    CBaseDialog& dialog_;
    QTreeWidget* list_;
    CLineEditGroup group_;
};
