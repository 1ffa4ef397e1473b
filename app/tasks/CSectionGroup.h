#pragma once
// The section half of the line and section editor: the sections of the line
// selected in the line group and "管段信息" to add, change and delete them,
// every input checked by CLineSectionRules and the store's name question
// first, and every refusal and store failure told. User-interface thread.

#include "CLineEditGroup.h"
#include "CLineSectionRules.h"
#include "ILumetraDBInterface.h"

#include <QObject>
#include <optional>

class CBaseDialog;
class CLineGroup;
class QTreeWidget;

class CSectionGroup : public QObject
{
    Q_OBJECT
public:
    using Section = ILumetraDBInterface::_SECTION_INFO_STRUCT_;

    CSectionGroup(ILumetraDBInterface* store, CBaseDialog& dialog, QTreeWidget* list, const CLineGroup& lines);

    QWidget* Box() const;

private:
    // The sections of the selected line, or none.
    void followLine();
    void fill(int lineId);
    void selectionChanged();
    void addSection();
    void changeSection();
    void deleteSection();
    // The edits as a trimmed record; nothing when a number is not one.
    std::optional<Section> sectionFromEdits() const;
    // True when the section may be stored.
    bool accepted(int sectionId, CLineSectionRules::SectionAction action, const Section& section) const;
    // After a write: the store's refusal told, or the line's sections listed
    // again with the section selected and the success told.
    void finishWrite(CLineSectionRules::SectionAction action, bool stored, int lineId, int sectionId);

    ILumetraDBInterface* store_;
    CBaseDialog& dialog_;
    QTreeWidget* list_;
    const CLineGroup& lines_;
    CLineEditGroup group_;
};
