#pragma once
// A property grid: groups of named rows in two headed columns, read-only
// rows, file rows whose value is chosen with a browse button (the file dialog
// goes through the program's dialog seam), and a description area under the
// grid showing the selected row's name and description. Every change of the
// selected row is signalled with the new and the previous row (the design's
// message 1029). User-interface thread only.

#include "CGridProperty.h"

#include <QWidget>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

class CPropertyGrid : public QWidget
{
    Q_OBJECT
public:
    explicit CPropertyGrid(QWidget* parent = nullptr);

    void SetHeaderTexts(const QString& nameColumn, const QString& valueColumn);
    void SetHeaderVisible(bool visible);
    void SetColumnWidth(int column, int width);
    void SetDescriptionVisible(bool visible);

    CGridProperty* AddGroup(const QString& name);
    CGridProperty* AddProperty(CGridProperty* group, const QString& name, const QString& value,
                               const QString& description = {}, bool readOnly = false);
    CGridProperty* AddFileProperty(CGridProperty* group, const QString& name, const QString& value,
                                   const QString& description, const FileDialogChoice& fileDialog);
    void RemoveAll();

    QList<CGridProperty*> Groups() const;
    QList<CGridProperty*> Properties(const CGridProperty* group) const;

    // Programmatic changes: no PropertyChanged.
    void SetPropertyValue(CGridProperty* property, const QString& value);
    void SetPropertyDescription(CGridProperty* property, const QString& description);
    void SetGroupName(CGridProperty* group, const QString& name);

    CGridProperty* SelectedProperty() const;
    void SelectProperty(CGridProperty* property);
    // The browse button of a file row, as the operator clicks it.
    void Browse(CGridProperty* property);
    QString DescriptionText() const;
    QTreeWidget* Tree() const { return tree_; }

signals:
    // The operator changed the row's value (typed or browsed).
    void PropertyChanged(CGridProperty* property);
    void SelectedPropertyChanged(CGridProperty* selected, CGridProperty* previous);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool editValue(QTreeWidgetItem* item);
    CGridProperty* insert(CGridProperty* group, CGridProperty* property);
    void addBrowseButton(CGridProperty* property);
    void onCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void onItemChanged(QTreeWidgetItem* item, int column);
    void showDescription(const CGridProperty* property);

    QTreeWidget* tree_ = nullptr;
    QLabel* description_ = nullptr;
    bool updating_ = false;
};
