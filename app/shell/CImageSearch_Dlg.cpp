#include "CImageSearch_Dlg.h"

CImageSearch_Dlg::CImageSearch_Dlg(QWidget* parent) : CBaseDialog(parent, WindowStyle::Dialog)
{
    setWindowTitle(QStringLiteral("里程查询"));
    setModal(false);
    resize(360, 300);
}
