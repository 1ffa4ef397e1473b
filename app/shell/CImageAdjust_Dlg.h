#pragma once
// The modeless image adjustment window (brightness, contrast, clarity).
// Created hidden with the main window; its sliders come with the image
// tools, until then it is an empty skinned window.

#include "CBaseDialog.h"

class CImageAdjust_Dlg : public CBaseDialog
{
    Q_OBJECT
public:
    explicit CImageAdjust_Dlg(QWidget* parent = nullptr);
};
