#include "CImageAdjust_Dlg.h"

CImageAdjust_Dlg::CImageAdjust_Dlg(QWidget* parent) : CBaseDialog(parent, WindowStyle::Dialog)
{
    setWindowTitle(QStringLiteral("图像调整"));
    setModal(false);
    resize(360, 220);
}
