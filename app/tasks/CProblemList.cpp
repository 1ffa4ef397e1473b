#include "CProblemList.h"

#include "CProblemListExport.h"
#include "CommonDialogs.h"
#include "ShowPrompt.h"

CProblemList::CProblemList(QWidget* parent) : QListWidget(parent)
{
    // Lines are as long as their paths; the list scrolls sideways instead of cutting them.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSelectionMode(QAbstractItemView::SingleSelection);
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
