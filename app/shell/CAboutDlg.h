#pragma once
// The modal About box: the program's name and version.

#include "CBaseDialog.h"

class CAboutDlg : public CBaseDialog
{
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};
