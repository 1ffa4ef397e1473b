#pragma once
// "文件校验": every frame of every channel big file of a task fetched and its
// picture's size checked (CCheckFileEngine); with "完整解码" every frame is
// decoded too. Problems are listed newest first and exported as "丢失.txt".

#include "CTaskCheckDialog.h"

class QCheckBox;

class CTaskInfo_CheckFile_Dlg : public CTaskCheckDialog
{
    Q_OBJECT
public:
    CTaskInfo_CheckFile_Dlg(const Task& task, ILumetraDBInterface* store, QWidget* parent = nullptr);

    QCheckBox* FullDecodeBox() const { return fullDecode_; }

protected:
    EngineRun checkRun() override;
    void enableOwnControls(bool idle) override;

private:
    QCheckBox* fullDecode_ = nullptr;
};
