#pragma once
// The line and section editor ("线路编辑器"): the lines, the sections of the
// selected line, and an edit group for each with "添加", "删除" and "修改".
// Inputs are checked by CLineSectionRules before anything is stored; every
// refusal and store failure is told with its message. User-interface
// thread; run through ExecModalDialog.

#include "CBaseDialog.h"
#include "CLineSectionRules.h"
#include "ILumetraDBInterface.h"

#include <array>
#include <optional>

class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class CLineSegment_Dlg : public CBaseDialog
{
    Q_OBJECT
public:
    using Line = ILumetraDBInterface::_LINE_INFO_STRUCT_;
    using Section = ILumetraDBInterface::_SECTION_INFO_STRUCT_;

    explicit CLineSegment_Dlg(ILumetraDBInterface* store, QWidget* parent = nullptr);

private:
    // The edits of one position: kilometres and metres.
    struct PositionEdits
    {
        QLineEdit* kilometres = nullptr;
        QLineEdit* metres = nullptr;
    };
    // The edits and buttons of one group ("线路信息" or "管段信息").
    struct EditGroup
    {
        QLineEdit* name = nullptr;
        QLineEdit* code = nullptr;
        PositionEdits from;
        PositionEdits to;
        QPushButton* add = nullptr;
        QPushButton* remove = nullptr;
        QPushButton* change = nullptr;

        // From kilometres, from metres, to kilometres, to metres.
        std::array<QLineEdit*, 4> Numbers() const { return {from.kilometres, from.metres, to.kilometres, to.metres}; }
    };

    QWidget* makeGroup(const QString& title, const QString& kind, const char* objectPrefix, EditGroup& group);
    void fillLines();
    void fillSections(int lineId);
    void lineSelectionChanged();
    void sectionSelectionChanged();
    void selectRow(QTreeWidget* list, int id);

    void addLine();
    void changeLine();
    void deleteLine();
    void addSection();
    void changeSection();
    void deleteSection();

    // The group's edits as a record; nothing when a number is not one.
    std::optional<Line> lineFromEdits();
    std::optional<Section> sectionFromEdits();
    // Runs the section checks and the store's name question; true when the
    // section may be stored.
    bool sectionAccepted(int sectionId, CLineSectionRules::SectionAction action, const Section& section);

    ILumetraDBInterface* store_;
    QTreeWidget* lines_ = nullptr;
    QTreeWidget* sections_ = nullptr;
    EditGroup lineGroup_;
    EditGroup sectionGroup_;
};
