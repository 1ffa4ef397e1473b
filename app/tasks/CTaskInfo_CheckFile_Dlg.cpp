/*
 * Adds a "完整解码" check box to the shared check dialog and turns its state into the engine run that
 * the base dialog starts.
 */
#include "CTaskInfo_CheckFile_Dlg.h"

#include "CCheckFileEngine.h"
#include "CProblemListExport.h"

#include <QCheckBox>
#include <QFormLayout>

CTaskInfo_CheckFile_Dlg::CTaskInfo_CheckFile_Dlg(const Task& task, ILumetraDBInterface* store, QWidget* parent)
    : CTaskCheckDialog(task, store, QStringLiteral("文件校验"), QStringLiteral("错误的帧:"),
                       CProblemListExport::CheckFileName(), parent)
{
    // Off by default: the header check alone reads a run at disk speed.
    fullDecode_ = new QCheckBox(QStringLiteral("完整解码"), this);
    fullDecode_->setObjectName(QStringLiteral("fullDecode"));
    form()->addRow(QString(), fullDecode_);
}

CTaskToolDialog::EngineRun CTaskInfo_CheckFile_Dlg::checkRun()
{
    // The box is read once here and copied into the run, so toggling it afterwards cannot change a
    // check that has already started.
    const bool fullDecode = fullDecode_->isChecked();
    return [fullDecode](const Task& task, ITaskReport& report, CTaskStopFlag& stop) {
        CCheckFileEngine engine(task, report, stop);
        engine.setFullDecode(fullDecode);
        return engine.run();
    };
}

void CTaskInfo_CheckFile_Dlg::enableOwnControls(bool idle)
{
    CTaskCheckDialog::enableOwnControls(idle);
    // Disabled while a check runs, together with the base dialog's own controls.
    fullDecode_->setEnabled(idle);
}
