#pragma once
// The two lists of the line and section editor: each row carries its record,
// so the groups read back exactly what the store gave. FirstSelected and
// ConfirmDeletion serve the channel settings too. User-interface thread.

#include "ILumetraDBInterface.h"

#include <QMetaType>
#include <QTreeWidget>
#include <functional>
#include <vector>

Q_DECLARE_METATYPE(ILumetraDBInterface::_LINE_INFO_STRUCT_)
Q_DECLARE_METATYPE(ILumetraDBInterface::_SECTION_INFO_STRUCT_)

namespace LineEditorRows
{
// kind names the first two columns ("线路名称", "线路代码").
QTreeWidget* MakeList(QWidget* parent, const QString& kind, const char* objectName);
QTreeWidgetItem* FirstSelected(const QTreeWidget* list);
// Selects, shows and focuses the first row whose record `matches`.
void SelectRow(QTreeWidget* list, const std::function<bool(const QTreeWidgetItem*)>& matches);
// The deletion question with "是" and "否"; true for "是".
bool ConfirmDeletion(QWidget* parent, const QString& question);

// Appends a row for each record, with the column texts `textsOf` gives.
template <typename Record, typename TextsOf>
void AddRows(QTreeWidget* list, const std::vector<Record>& records, TextsOf textsOf)
{
    for (const Record& record : records) {
        auto* row = new QTreeWidgetItem(list, textsOf(record));
        row->setData(0, Qt::UserRole, QVariant::fromValue(record));
    }
}

template <typename Record>
Record RecordOf(const QTreeWidgetItem* row)
{
    return row->data(0, Qt::UserRole).value<Record>();
}
}
