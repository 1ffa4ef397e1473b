/*
 * Builds the four-column lists of the line and section editor, plus helpers around them: reading
 * the first selected row, selecting a row by a test, and asking a yes/no deletion question.
 */
#include "LineEditorRows.h"

#include "CMessageBoxStyle.h"
#include "GridLines.h"
#include "ShowPrompt.h"

namespace LineEditorRows
{
QTreeWidget* MakeList(QWidget* parent, const QString& kind, const char* objectName)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(objectName));
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHeaderLabels({kind + QStringLiteral("名称"), kind + QStringLiteral("代码"), QStringLiteral("起始里程"),
                           QStringLiteral("结束里程")});
    const int widths[] = {105, 60, 95, 95};
    // The four widths follow the four headers in order.
    for (int column = 0; column < 4; ++column)
        list->setColumnWidth(column, widths[column]);
    ShowGridLines(list);
    return list;
}

QTreeWidgetItem* FirstSelected(const QTreeWidget* list)
{
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    // Null when nothing is selected; single selection makes the first row the only one.
    return selected.isEmpty() ? nullptr : selected.first();
}

void SelectRow(QTreeWidget* list, const std::function<bool(const QTreeWidgetItem*)>& matches)
{
    // Only top-level rows are searched. When no row matches, the selection and focus stay as they
    // were.
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = list->topLevelItem(i);
        if (matches(row)) {
            list->scrollToItem(row);
            list->setCurrentItem(row);
            list->setFocus();
            return;
        }
    }
}

bool ConfirmDeletion(QWidget* parent, const QString& question)
{
    using namespace MessageBoxCodes;
    // Any answer other than IdYes gives false.
    return ShowPrompt(parent, question, QStringLiteral("提示"), TypeYesNo | TypeInformation) == IdYes;
}
}
