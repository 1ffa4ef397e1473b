/*
 * Assembles the line and section editor: two lists, the line group, the section group that follows
 * the line group's selection, and an exit button that rejects the dialog.
 */
#include "CLineSegment_Dlg.h"

#include "CLineGroup.h"
#include "CSectionGroup.h"
#include "LineEditorRows.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

CLineSegment_Dlg::CLineSegment_Dlg(ILumetraDBInterface* store, QWidget* parent) : CBaseDialog(parent)
{
    setWindowTitle(QStringLiteral("线路编辑器"));
    QTreeWidget* lines = LineEditorRows::MakeList(this, QStringLiteral("线路"), "lines");
    QTreeWidget* sections = LineEditorRows::MakeList(this, QStringLiteral("管段"), "sections");
    lineGroup_ = new CLineGroup(store, *this, lines);
    // The section group comes second because its constructor connects to the line group's
    // SelectionChanged.
    sectionGroup_ = new CSectionGroup(store, *this, sections, *lineGroup_);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("线路"), this), 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("管段"), this), 0, 1);
    layout->addWidget(lines, 1, 0);
    layout->addWidget(sections, 1, 1);
    layout->addWidget(lineGroup_->Box(), 2, 0);
    layout->addWidget(sectionGroup_->Box(), 2, 1);
    auto* exit = new QPushButton(QStringLiteral("退出"), this);
    exit->setObjectName(QStringLiteral("exit"));
    SkinButton(exit);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(exit, 3, 1, Qt::AlignRight);

    // Only lines are loaded here; sections load once a line is selected.
    lineGroup_->Fill();
}
