#include "CFaultImageExport.h"

#include "CFaultExportBatch.h"
#include "CGlobalObject.h"
#include "CLumetraProgressDlg.h"
#include "CommonDialogs.h"
#include "ShowPrompt.h"

#include <QDir>
#include <QFileInfo>

CFaultImageExport::CFaultImageExport(CGlobalObject& global, QWidget* dialogParent)
    : global_(global), dialogParent_(dialogParent)
{
}

QString CFaultImageExport::LastPath() const { return lastPath_; }

QString CFaultImageExport::FileFilter()
{
    return QStringLiteral("jpeg 图像文件 (*.jpg)|*.jpg|所有文件 (*.*)|*.*||");
}

QString CFaultImageExport::askPath(const QString& defaultName)
{
    // The proposed name sits in the folder chosen last, as the system's own
    // dialog would remember it.
    const QString proposed =
        lastPath_.isEmpty() ? defaultName : QDir(QFileInfo(lastPath_).path()).filePath(defaultName);
    const QString chosen = AskSaveFileName(dialogParent_, QString(), proposed, FileFilter(), QStringLiteral("jpg"));
    if (!chosen.isEmpty())
        lastPath_ = chosen;
    return chosen;
}

void CFaultImageExport::SaveOne(_FAULT_& record, int mode)
{
    const QString chosen = askPath(QStringLiteral("fault"));
    if (chosen.isEmpty())
        return;
    CFaultExportBatch::WriteOne(*global_.GetOpenReaders(), record, CFaultExportBatch::FileNameFor(chosen, record),
                                mode != 0);
}

void CFaultImageExport::ExportSelected(const std::function<std::vector<_FAULT_*>()>& selected, bool regions)
{
    if (selected().empty())
        return;
    const QString chosen = askPath(regions ? QStringLiteral("缺陷导出") : QStringLiteral("图像导出"));
    if (chosen.isEmpty())
        return;
    std::vector<_FAULT_*> records = selected();
    if (records.empty()) {
        if (regions)
            ShowPrompt(dialogParent_, QStringLiteral("操作失败! 没有选中任何需要导出的项!"));
        return;
    }
    CFaultExportBatch batch(*global_.GetOpenReaders(), std::move(records), chosen, regions);
    CLumetraProgressDlg progress(dialogParent_);
    progress.RunModal(QStringLiteral("缺陷图像导出"), 0, 100, QStringLiteral("正在执行缺陷图像导出，请耐心等待......"),
                      [&batch](IPrgDlgNotify* notify) { batch.Run(*notify); });
}
