#pragma once
// "校验图像连续性": every frame of every channel big file of a task decoded and
// its rows compared across frame boundaries too (CVerifySequenceEngine);
// frames whose rows jump by more than the threshold "校验阈值" are listed
// newest first and exported as "断裂.txt". The threshold comes from the
// option "Door" (15 when missing or not positive) and is stored back at every
// start.

#include "CTaskCheckDialog.h"

class QLineEdit;

class CTaskInfo_VerifySequence : public CTaskCheckDialog
{
    Q_OBJECT
public:
    CTaskInfo_VerifySequence(const Task& task, ILumetraDBInterface* store, QWidget* parent = nullptr);

    QLineEdit* ThresholdEdit() const { return threshold_; }

protected:
    EngineRun checkRun() override;
    void enableOwnControls(bool idle) override;

private:
    QLineEdit* threshold_ = nullptr;  // 1030
};
