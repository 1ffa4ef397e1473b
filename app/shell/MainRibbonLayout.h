#pragma once
// The main frame's ribbon as one table, and the names of its command ids so
// that handlers say which command they mean.

#include "RibbonLayout.h"

namespace RibbonIds {
// Application menu
constexpr int IDC_RIBBON_FAULTY = 32832;
constexpr int IDC_RIBBON_LINE = 32834;
constexpr int ID_BUTTON_CHANNEL = 32868;
constexpr int IDC_RIBBON_SETTING_KEY = 32882;
constexpr int ID_IMAGE_DISTANCE = 32881;
constexpr int IDC_RIBBON_ABOUT = 32840;
constexpr int ID_APP_EXIT = 57665;
// Tab row
constexpr int ID_VIEW_APPLOOK_OFF_2007_BLUE = 215;
constexpr int ID_VIEW_APPLOOK_OFF_2007_BLACK = 216;
constexpr int ID_VIEW_APPLOOK_OFF_2007_SILVER = 217;
constexpr int ID_VIEW_APPLOOK_OFF_2007_AQUA = 218;
constexpr int ID_VIEW_APPLOOK_WINDOWS_7 = 219;
constexpr int ID_APP_ABOUT = 57664;
// Panel "图像"
constexpr int ID_RIBBON_1_CAPTURE_SCREEN = 32813;
constexpr int ID_RIBBON_1_FULLSCREEN = 32842;
constexpr int ID_RIBBON_1_MARK = 32879;
constexpr int ID_RIBBON_1_RULER = 32837;
constexpr int ID_BUTTON_PRE_FAULT = 32859;
constexpr int ID_BUTTON_NEX_FAULT = 32860;
constexpr int ID_EDIT_IMAGE_IDX = 32857;
constexpr int ID_BUTTON5 = 32774;
constexpr int ID_RIBBON_1_FIND_PICTURE = 32841;
constexpr int ID_RB_SLIDER_SCALE = 32856;
constexpr int IDC_RB_STATIC_ZOOM = 32853;
constexpr int ID_RIBBON_1_IMAGE = 32773;
constexpr int ID_RIBBON_1_SETTING = 32849;
// Panel "通道"
constexpr int ID_RB_CHECK_LO = 32790;
constexpr int ID_RB_CHECK_LC = 32794;
constexpr int ID_RB_CHECK_LI = 32792;
constexpr int ID_RB_CHECK_RO = 32793;
constexpr int ID_RB_CHECK_RC = 32795;
constexpr int ID_RB_CHECK_RI = 32796;
// Panel "报表"
constexpr int ID_RIBBON_1_PRINT = 32848;
constexpr int ID_RIBBON_1_REPORT = 32846;
} // namespace RibbonIds

namespace RibbonTitles {
inline const QString TaskCategory = QStringLiteral("任务浏览");
inline const QString ImagePanel = QStringLiteral("图像");
inline const QString ChannelPanel = QStringLiteral("通道");
inline const QString ReportPanel = QStringLiteral("报表");
} // namespace RibbonTitles

RibbonLayout MainRibbonLayout();
