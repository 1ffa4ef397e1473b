#pragma once
// The image distance dialog ("图像距离设置"): the millimetres of track one image
// covers. OK refuses 0 (the edit takes digits only), otherwise writes
// "MMPerImage" and keeps the value in the global object; the caller lets the
// task information recompute. Modal, user-interface thread.

#include "CBaseDialog.h"

class CGlobalObject;
class QLineEdit;

class CDialog_ImageDistanceSetting : public CBaseDialog
{
    Q_OBJECT
public:
    explicit CDialog_ImageDistanceSetting(CGlobalObject& global, QWidget* parent = nullptr);

public slots:
    void accept() override;

private:
    CGlobalObject& global_;
    QLineEdit* edit_ = nullptr;
};
