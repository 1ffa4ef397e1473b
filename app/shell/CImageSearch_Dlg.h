#pragma once
// The modeless search by kilometre. Created hidden with the main window; its
// edits and result list come with the image tools, until then it is an
// empty skinned window.

#include "CBaseDialog.h"

class CImageSearch_Dlg : public CBaseDialog
{
    Q_OBJECT
public:
    explicit CImageSearch_Dlg(QWidget* parent = nullptr);
};
