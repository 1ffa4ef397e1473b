#include "CProblemList.h"

#include "CProblemListExport.h"
#include "CommonDialogs.h"
#include "ShowPrompt.h"

#include <algorithm>

CProblemList::CProblemList(QWidget* parent) : QListWidget(parent)
{
    // Lines are as long as their paths; the list scrolls sideways instead of cutting them.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

// The design's list scrolls sideways over a fixed extent whatever its lines'
// lengths; a line as wide as the extent gives the view that width.
void CProblemList::AddNewest(const QString& line)
{
    insertItem(0, line);
    QListWidgetItem* added = item(0);
    const QSize natural = sizeHintForIndex(indexFromItem(added));
    added->setSizeHint(QSize(std::max(natural.width(), HorizontalExtent), natural.height()));
}

QStringList CProblemList::LinesNewestFirst() const
{
    QStringList lines;
    lines.reserve(count());
    for (int row = 0; row < count(); ++row)
        lines << item(row)->text();
    return lines;
}

void CProblemList::Export(const QString& fileName)
{
    const QString path = AskSaveFileName(window(), QStringLiteral("另存为"), fileName,
                                         CProblemListExport::FileFilter(), QStringLiteral("txt"));
    if (path.isEmpty())
        return;
    const bool written = CProblemListExport::Write(path, LinesNewestFirst());
    ShowPrompt(window(), CProblemListExport::ResultText(written));
}
