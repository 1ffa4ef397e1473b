#pragma once
// The channel lists of the channel settings and template dialogs: the eight
// columns and one row per channel, the row holding a copy of its record
// (released with the row). User-interface thread.

#include "BaseDataRecords.h"

#include <QMetaType>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

Q_DECLARE_METATYPE(_TRACK_DEFINE_STRUCT_)

namespace ChannelList
{
// Report view with full-row select and grid lines, the eight columns.
void SetUp(QTreeWidget* list);
// Replaces every row.
void Fill(QTreeWidget* list, const std::vector<_TRACK_DEFINE_STRUCT_>& tracks);
QTreeWidgetItem* AppendRow(QTreeWidget* list, const _TRACK_DEFINE_STRUCT_& track);
// Rewrites a row's texts and record.
void SetRow(QTreeWidgetItem* row, const _TRACK_DEFINE_STRUCT_& track);
_TRACK_DEFINE_STRUCT_ RecordOf(const QTreeWidgetItem* row);
}
