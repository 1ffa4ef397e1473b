/*
 * Sets up and fills the eight-column channel list. SetUp applies the view settings and takes the
 * titles and widths from the Columns table. Fill clears the list and appends through AppendRow,
 * which lets SetRow write both the texts and a copy of the record. RecordOf reads that copy back,
 * and gives a default record for a null row.
 */
#include "ChannelList.h"

#include "GridLines.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace
{
struct Column
{
    const char* title;
    int width;
};

constexpr Column Columns[] = {{"通道ID", 80},   {"通道名称", 100}, {"缩放参数", 100}, {"轨道标志字符", 100},
                              {"轨道字符", 100}, {"垂直比例", 100}, {"水平比例", 100}, {"翻转名称", 100}};

// Scales and resolutions show one decimal: 3 shows as "3.0" and 0.5 as "0.5".
QString OneDecimal(double value) { return QString::asprintf("%.1f", value); }
}

namespace ChannelList
{
void SetUp(QTreeWidget* list)
{
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    ShowGridLines(list);
    QStringList titles;
    for (const Column& column : Columns)
        titles << QString::fromUtf8(column.title);
    list->setHeaderLabels(titles);
    // Widths are set by index, in the same order as the titles.
    for (int i = 0; i < int(std::size(Columns)); ++i)
        list->setColumnWidth(i, Columns[i].width);
    list->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void Fill(QTreeWidget* list, const std::vector<_TRACK_DEFINE_STRUCT_>& tracks)
{
    list->clear();
    for (const _TRACK_DEFINE_STRUCT_& track : tracks)
        AppendRow(list, track);
}

QTreeWidgetItem* AppendRow(QTreeWidget* list, const _TRACK_DEFINE_STRUCT_& track)
{
    auto* row = new QTreeWidgetItem(list);
    SetRow(row, track);
    return row;
}

void SetRow(QTreeWidgetItem* row, const _TRACK_DEFINE_STRUCT_& track)
{
    // The order of these texts must match the Columns table, column by column.
    const QStringList texts = {QString::number(track.TrackID), track.TrackName,       OneDecimal(track.TrackScale),
                               track.TrackSubDirectory,         track.TrackRailSide,   OneDecimal(track.TrackVertResolution),
                               OneDecimal(track.TrackHorzResolution), track.TrackGoBack};
    for (int i = 0; i < texts.size(); ++i)
        row->setText(i, texts[i]);
    // The record sits in column 0's user role; the metatype declared in the header lets QVariant
    // hold it.
    row->setData(0, Qt::UserRole, QVariant::fromValue(track));
}

_TRACK_DEFINE_STRUCT_ RecordOf(const QTreeWidgetItem* row)
{
    return row ? row->data(0, Qt::UserRole).value<_TRACK_DEFINE_STRUCT_>() : _TRACK_DEFINE_STRUCT_{};
}
}
