/*
 * Joins the defect list model to its exports. The CSV export builds one row per listed fault,
 * using the model's channel and type names. The picture exports hand the image exporter copies of
 * faults, never pointers into the model.
 */
#include "CFaultListExports.h"

#include "CFaultCsvWriter.h"
#include "CFaultImageExport.h"
#include "CFaultListModel.h"
#include "CMessageBoxStyle.h"
#include "CommonDialogs.h"
#include "ShowPrompt.h"

CFaultListExports::CFaultListExports(CGlobalObject& global, CFaultListModel& model, QWidget* dialogParent)
    : model_(model), dialogParent_(dialogParent), imageExport_(std::make_unique<CFaultImageExport>(global, dialogParent))
{
}

CFaultListExports::~CFaultListExports() = default;

void CFaultListExports::ExportCsv()
{
    const QString path = AskSaveFileName(dialogParent_, QStringLiteral("导出缺陷列表"),
                                         QStringLiteral("缺陷列表.csv"),
                                         QStringLiteral("CSV 文件 (*.csv)|*.csv|所有文件 (*.*)|*.*||"),
                                         QStringLiteral("csv"));
    // An empty path ends the export with no file and no message.
    if (path.isEmpty())
        return;
    std::vector<CFaultCsvWriter::Row> rows;
    rows.reserve(model_.Faults().size());
    for (const _FAULT_& fault : model_.Faults())
        rows.push_back({fault, model_.ChannelName(fault.FaultChannelID), model_.TypeName(fault.FaultStandardID)});
    QString error;
    if (CFaultCsvWriter::Write(path, rows, &error))
        ShowPrompt(dialogParent_, QStringLiteral("导出缺陷列表成功!\r\n%1").arg(path));
    else
        ShowPrompt(dialogParent_, QStringLiteral("导出缺陷列表失败!\r\n%1").arg(error), QStringLiteral("提示"),
                   MessageBoxCodes::TypeWarning);
}

void CFaultListExports::ExportSelected(const SelectedRows& selectedRows, bool regions)
{
    // Asked before and after the file dialog: the copies are taken afresh
    // each time, so the export sees the list as it is then.
    const auto selected = [this, &selectedRows] {
        // Clearing invalidates the pointers handed out on the previous call, so the exporter must
        // use only the latest list it was given.
        exportCopies_.clear();
        for (int row : selectedRows())
            exportCopies_.push_back(model_.FaultAt(row));
        // Pointers are taken only once every copy is in place, since push_back can move the
        // elements.
        std::vector<_FAULT_*> pointers;
        for (_FAULT_& copy : exportCopies_)
            pointers.push_back(&copy);
        return pointers;
    };
    imageExport_->ExportSelected(selected, regions);
}

void CFaultListExports::SaveImage(int faultId, int mode)
{
    const int row = model_.RowOfFault(faultId);
    if (row < 0)
        return;
    // The record lives only for this call, so SaveOne never gets a pointer into the model's rows.
    _FAULT_ record = model_.FaultAt(row);
    imageExport_->SaveOne(record, mode);
}
