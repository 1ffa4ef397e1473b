/*
 * Builds a two-column property grid on a QTreeWidget, with a description label beneath. Groups are
 * top-level rows spanning both columns. Value rows hold a name and a value that can be typed
 * unless the row is read-only. File rows carry a browse button that runs a file dialog. Changes
 * made by the program go through updating_ or signal blockers, so PropertyChanged fires only for
 * values typed into column 1 or chosen through Browse. A change of selection refreshes the
 * description and emits SelectedPropertyChanged.
 */
#include "CPropertyGrid.h"

#include "CommonDialogs.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int DescriptionHeight = 60;
constexpr int BrowseButtonWidth = 24;

// Names are never edited; values only where the row allows it.
class ValueColumnDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Column 0 gets no editor, so even an editable row can change only its value.
        if (index.column() != 1)
            return nullptr;
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
};

CGridProperty* asProperty(QTreeWidgetItem* item)
{
    // Rows are recognised by their item type, so any other tree item yields null instead of a
    // wrong cast.
    return item && item->type() == CGridProperty::ItemType ? static_cast<CGridProperty*>(item) : nullptr;
}

} // namespace

CPropertyGrid::CPropertyGrid(QWidget* parent) : QWidget(parent)
{
    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("propertyTree"));
    tree_->setColumnCount(2);
    tree_->setHeaderLabels({QString(), QString()});
    tree_->setRootIsDecorated(true);
    tree_->setAlternatingRowColors(true);
    tree_->setSelectionMode(QAbstractItemView::SingleSelection);
    // A click on the already selected row edits it; double-click and F2 go through editValue,
    // which always opens column 1.
    tree_->setEditTriggers(QAbstractItemView::SelectedClicked);
    tree_->installEventFilter(this);
    tree_->setItemDelegate(new ValueColumnDelegate(tree_));
    tree_->header()->setStretchLastSection(true);

    description_ = new QLabel(this);
    description_->setObjectName(QStringLiteral("propertyDescription"));
    description_->setWordWrap(true);
    description_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    description_->setTextFormat(Qt::PlainText);
    description_->setFrameShape(QFrame::StyledPanel);
    description_->setMinimumHeight(DescriptionHeight);
    description_->setMargin(4);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(tree_, 1);
    layout->addWidget(description_);

    connect(tree_, &QTreeWidget::currentItemChanged, this, &CPropertyGrid::onCurrentItemChanged);
    connect(tree_, &QTreeWidget::itemChanged, this, &CPropertyGrid::onItemChanged);
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { editValue(item); });
}

bool CPropertyGrid::eventFilter(QObject* watched, QEvent* event)
{
    // F2 edits the row's value wherever in the row the cursor stands.
    if (watched == tree_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2 && editValue(tree_->currentItem()))
        return true;
    return QWidget::eventFilter(watched, event);
}

bool CPropertyGrid::editValue(QTreeWidgetItem* item)
{
    const CGridProperty* property = asProperty(item);
    // Rows that are not typable return false, so F2 falls through to the tree's own handling.
    if (!property || !property->IsTypable())
        return false;
    tree_->editItem(item, 1);
    return true;
}

void CPropertyGrid::SetHeaderTexts(const QString& nameColumn, const QString& valueColumn)
{
    tree_->setHeaderLabels({nameColumn, valueColumn});
}

void CPropertyGrid::SetHeaderVisible(bool visible) { tree_->setHeaderHidden(!visible); }

void CPropertyGrid::SetColumnWidth(int column, int width) { tree_->setColumnWidth(column, width); }

void CPropertyGrid::SetDescriptionVisible(bool visible) { description_->setVisible(visible); }

CGridProperty* CPropertyGrid::AddGroup(const QString& name)
{
    auto* group = new CGridProperty(CGridProperty::Kind::Group, name, {}, {});
    group->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    // Signals are blocked while the row goes in, so building the grid reaches none of the change
    // handlers.
    const QSignalBlocker blocker(tree_);
    tree_->addTopLevelItem(group);
    // Only possible once the row is in the tree.
    group->setFirstColumnSpanned(true);
    group->setExpanded(true);
    return group;
}

CGridProperty* CPropertyGrid::AddProperty(CGridProperty* group, const QString& name, const QString& value,
                                          const QString& description, bool readOnly)
{
    auto* property = new CGridProperty(CGridProperty::Kind::Value, name, value, description);
    property->readOnly_ = readOnly;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!readOnly)
        flags |= Qt::ItemIsEditable;
    property->setFlags(flags);
    if (readOnly)
        property->setForeground(1, palette().color(QPalette::Disabled, QPalette::Text));
    return insert(group, property);
}

CGridProperty* CPropertyGrid::AddFileProperty(CGridProperty* group, const QString& name, const QString& value,
                                              const QString& description, const FileDialogChoice& fileDialog)
{
    auto* property = new CGridProperty(CGridProperty::Kind::File, name, value, description);
    property->fileDialog_ = fileDialog;
    // With no ItemIsEditable flag, a file row's value changes only through Browse or
    // SetPropertyValue.
    property->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    insert(group, property);
    // Added after insert, because setItemWidget needs the row to be in the tree already.
    addBrowseButton(property);
    return property;
}

CGridProperty* CPropertyGrid::insert(CGridProperty* group, CGridProperty* property)
{
    const QSignalBlocker blocker(tree_);
    if (group)
        group->addChild(property);
    else
        tree_->addTopLevelItem(property);
    return property;
}

void CPropertyGrid::addBrowseButton(CGridProperty* property)
{
    // The cell's own text shows the value; the button sits over its right end.
    auto* cell = new QWidget;
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    auto* browse = new QToolButton(cell);
    browse->setObjectName(QStringLiteral("browse"));
    browse->setText(QStringLiteral("..."));
    browse->setFixedWidth(BrowseButtonWidth);
    layout->addWidget(browse);
    // Selecting the row first makes it current, so its description shows while the dialog runs.
    connect(browse, &QToolButton::clicked, this, [this, property] {
        SelectProperty(property);
        Browse(property);
    });
    tree_->setItemWidget(property, 1, cell);
}

void CPropertyGrid::RemoveAll()
{
    // The selection leaves while its row still exists, so a receiver may
    // still read the previous row.
    tree_->setCurrentItem(nullptr);
    {
        const QSignalBlocker blocker(tree_);
        // Blocked so that deleting the rows emits no item signals into the handlers.
        tree_->clear();
    }
    showDescription(nullptr);
}

QList<CGridProperty*> CPropertyGrid::Groups() const
{
    QList<CGridProperty*> groups;
    for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
        // Only group rows are returned; value rows added at the top level with a null group are
        // skipped.
        if (CGridProperty* item = asProperty(tree_->topLevelItem(i)); item && item->IsGroup())
            groups.append(item);
    }
    return groups;
}

QList<CGridProperty*> CPropertyGrid::Properties(const CGridProperty* group) const
{
    QList<CGridProperty*> properties;
    // A null group gives an empty list, not the top-level rows.
    if (!group)
        return properties;
    for (int i = 0; i < group->childCount(); ++i) {
        if (CGridProperty* item = asProperty(group->child(i)))
            properties.append(item);
    }
    return properties;
}

void CPropertyGrid::SetPropertyValue(CGridProperty* property, const QString& value)
{
    if (!property)
        return;
    // updating_ makes onItemChanged ignore this change, so a value set by the program emits no
    // PropertyChanged.
    updating_ = true;
    property->setText(1, value);
    property->setToolTip(1, value);
    updating_ = false;
}

void CPropertyGrid::SetPropertyDescription(CGridProperty* property, const QString& description)
{
    if (!property)
        return;
    property->description_ = description;
    // The label is refreshed only for the current row; any other row shows its new text when it is
    // next selected.
    if (property == SelectedProperty())
        showDescription(property);
}

void CPropertyGrid::SetGroupName(CGridProperty* group, const QString& name)
{
    if (!group)
        return;
    updating_ = true;
    group->setText(0, name);
    updating_ = false;
}

CGridProperty* CPropertyGrid::SelectedProperty() const { return asProperty(tree_->currentItem()); }

void CPropertyGrid::SelectProperty(CGridProperty* property) { tree_->setCurrentItem(property, 1); }

void CPropertyGrid::Browse(CGridProperty* property)
{
    if (!property || property->PropertyKind() != CGridProperty::Kind::File)
        return;
    const FileDialogChoice& dialog = property->FileDialog();
    // The current value is offered as the starting file name.
    const QString chosen = AskOpenFileName(this, dialog.title, property->Value(), dialog.filter, dialog.defaultExtension);
    // A cancelled dialog (empty result) or the same file changes nothing and emits nothing.
    if (chosen.isEmpty() || chosen == property->Value())
        return;
    SetPropertyValue(property, chosen);
    emit PropertyChanged(property);
}

QString CPropertyGrid::DescriptionText() const { return description_->text(); }

void CPropertyGrid::onCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    showDescription(asProperty(current));
    // Both rows go through asProperty, so either may be null, for example when the selection is
    // cleared.
    emit SelectedPropertyChanged(asProperty(current), asProperty(previous));
}

void CPropertyGrid::onItemChanged(QTreeWidgetItem* item, int column)
{
    CGridProperty* property = asProperty(item);
    // Group names, column 0, rows that are not typable and changes made while updating_ is set are
    // all skipped, so only typed values emit.
    if (updating_ || column != 1 || !property || !property->IsTypable())
        return;
    // Setting the tooltip fires itemChanged again; updating_ keeps that from re-entering here and
    // emitting twice.
    updating_ = true;
    property->setToolTip(1, property->Value());
    updating_ = false;
    emit PropertyChanged(property);
}

void CPropertyGrid::showDescription(const CGridProperty* property)
{
    if (!property) {
        description_->clear();
        return;
    }
    // Descriptions are written with the platform's line breaks.
    const QString description = QString(property->Description()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // With no description the label shows only the name; otherwise it shows the name, a line break
    // and the description, e.g. "Width\nIn pixels".
    description_->setText(description.isEmpty() ? property->Name() : property->Name() + u'\n' + description);
}
