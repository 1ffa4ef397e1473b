/*
 * Describes the main ribbon as data: the application menu with its exit item, the style menu, the
 * help command, and one category with four panels. Small builders fill RibbonElement fields. Every
 * command id comes from RibbonIds, so each element matches the entry MainFrameCommands adds for
 * it.
 */
#include "MainRibbonLayout.h"

using namespace RibbonIds;
using Kind = RibbonElement::Kind;

namespace {

// Room for the ribbon picture: the width of this text.
const QString PictureSpacerText = QStringLiteral(".") + QString(54, QLatin1Char(' ')) + QStringLiteral(".");
// The padding spaces and trailing dot widen the zoom label the same way the picture spacer is
// widened.
const QString ZoomLabelText = QStringLiteral("当前缩放比例") + QString(33, QLatin1Char(' ')) + QStringLiteral(".");

// Sets kind, id and text only; every other field keeps RibbonElement's default.
RibbonElement element(Kind kind, int id, const QString& text)
{
    RibbonElement element;
    element.kind = kind;
    element.commandId = id;
    element.text = text;
    return element;
}

RibbonElement button(int id, const QString& text, const QString& tooltip, int image, bool large)
{
    RibbonElement button = element(Kind::Button, id, text);
    button.tooltip = tooltip;
    button.imageIndex = image;
    button.large = large;
    return button;
}

RibbonElement largeButton(int id, const QString& text, const QString& tooltip, int image)
{
    return button(id, text, tooltip, image, true);
}

RibbonElement label(int id, const QString& text) { return element(Kind::Label, id, text); }

RibbonElement checkBox(int id, const QString& text) { return element(Kind::CheckBox, id, text); }

RibbonPanel picturePanel()
{
    // An untitled panel holding just the spacer, with id 0.
    return {QString(), {element(Kind::Spacer, 0, PictureSpacerText)}};
}

RibbonPanel imagePanel()
{
    RibbonElement edit = element(Kind::Edit, ID_EDIT_IMAGE_IDX, QStringLiteral("图号"));
    edit.tooltip = QStringLiteral("当前图号(ENTER跳转)");
    edit.width = 70;

    RibbonElement slider = element(Kind::Slider, ID_RB_SLIDER_SCALE, {});
    slider.tooltip = QStringLiteral("图像缩放(-缩小 +放大)");
    slider.width = 200;
    // The slider covers 1 to 800, starts at 1 and carries zoom buttons.
    slider.low = 1;
    slider.high = 800;
    slider.position = 1;
    slider.zoomButtons = true;

    // Image indexes run 0 to 9 here and continue at 10 and 11 in the report panel; the edit and
    // the labels carry none.
    return {RibbonTitles::ImagePanel,
            {largeButton(ID_RIBBON_1_CAPTURE_SCREEN, QStringLiteral("截图"), QStringLiteral("截图(F4)"), 0),
             largeButton(ID_RIBBON_1_FULLSCREEN, QStringLiteral("全屏"), QStringLiteral("全屏幕显示(F2)"), 1),
             largeButton(ID_RIBBON_1_MARK, QStringLiteral("标记模式"), QStringLiteral("缺陷标记(F3)"), 2),
             largeButton(ID_RIBBON_1_RULER, QStringLiteral("测量"), QStringLiteral("测量"), 3),
             largeButton(ID_BUTTON_PRE_FAULT, QStringLiteral("上一缺陷"), QStringLiteral("上一个缺陷标记(F5)"), 4),
             largeButton(ID_BUTTON_NEX_FAULT, QStringLiteral("下一缺陷"), QStringLiteral("下一个缺陷标记(F6)"), 5),
             edit,
             button(ID_BUTTON5, QStringLiteral("跳转"), QStringLiteral("跳转到指定图号"), 6, false),
             largeButton(ID_RIBBON_1_FIND_PICTURE, QStringLiteral("查找"), QStringLiteral("按里程查找图像(F9)"), 7),
             label(0, QStringLiteral("图像缩放")),
             slider,
             label(IDC_RB_STATIC_ZOOM, ZoomLabelText),
             largeButton(ID_RIBBON_1_IMAGE, QStringLiteral("图像调整"), QStringLiteral("图像参数调整"), 8),
             largeButton(ID_RIBBON_1_SETTING, QStringLiteral("图像参数"), QStringLiteral("图像参数"), 9)}};
}

RibbonPanel channelPanel()
{
    // Ribbon order is left outer, centre, inner, then right. It differs from id order, since LC is
    // 32794 and LI is 32792.
    return {RibbonTitles::ChannelPanel,
            {checkBox(ID_RB_CHECK_LO, QStringLiteral("左外")), checkBox(ID_RB_CHECK_LC, QStringLiteral("左中")),
             checkBox(ID_RB_CHECK_LI, QStringLiteral("左内")), checkBox(ID_RB_CHECK_RO, QStringLiteral("右外")),
             checkBox(ID_RB_CHECK_RC, QStringLiteral("右中")), checkBox(ID_RB_CHECK_RI, QStringLiteral("右内"))}};
}

RibbonPanel reportPanel()
{
    return {RibbonTitles::ReportPanel,
            {largeButton(ID_RIBBON_1_PRINT, QStringLiteral("图文报表"), QStringLiteral("图文 报表"), 10),
             largeButton(ID_RIBBON_1_REPORT, QStringLiteral("统计报表"), QStringLiteral("统计报表"), 11)}};
}

// Id 0 and no text, with only the separator flag set.
RibbonMenuItem separator() { return {0, {}, true}; }

} // namespace

RibbonLayout MainRibbonLayout()
{
    RibbonLayout layout;
    layout.applicationMenuText = QStringLiteral("文件");
    // The two separators split the menu into editors, settings and about.
    layout.applicationMenu = {{IDC_RIBBON_FAULTY, QStringLiteral("缺陷类型管理")},
                              {IDC_RIBBON_LINE, QStringLiteral("线路区段维护")},
                              separator(),
                              {ID_BUTTON_CHANNEL, QStringLiteral("通道设置")},
                              {IDC_RIBBON_SETTING_KEY, QStringLiteral("快捷键设置")},
                              {ID_IMAGE_DISTANCE, QStringLiteral("图像里程设置")},
                              separator(),
                              {IDC_RIBBON_ABOUT, QStringLiteral("关    于")}};
    layout.applicationMenuBottom = {ID_APP_EXIT, QStringLiteral("退出(&X)")};
    layout.styleMenuText = QStringLiteral("样式");
    layout.styleMenu = {{ID_VIEW_APPLOOK_OFF_2007_BLUE, QStringLiteral("蓝色样式(&B)")},
                        {ID_VIEW_APPLOOK_OFF_2007_BLACK, QStringLiteral("黑色样式(&L)")},
                        {ID_VIEW_APPLOOK_OFF_2007_SILVER, QStringLiteral("银色样式(&S)")},
                        {ID_VIEW_APPLOOK_OFF_2007_AQUA, QStringLiteral("水绿色样式(&A)")},
                        {ID_VIEW_APPLOOK_WINDOWS_7, QStringLiteral("经典样式(&D)")}};
    // Help runs the same about box as the menu's about item.
    layout.helpCommandId = ID_APP_ABOUT;
    layout.helpKeyTip = QStringLiteral("F1");
    layout.categories = {{RibbonTitles::TaskCategory, {picturePanel(), imagePanel(), channelPanel(), reportPanel()}}};
    return layout;
}
