/*
 * Renders one ribbon look to an image. A throwaway window stacks the built ribbon over a filler
 * view, and showOpenTask puts the ribbon into an open-task state before the look is ticked. After
 * one event pass the capture button is marked as under the mouse, the window is grabbed, and the
 * look number is drawn near the bottom left.
 */
#include "RibbonGallery.h"

#include "CRibbonBar.h"
#include "MainRibbonLayout.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr QSize WindowSize(1360, 300);

// The channel panel is cleared and refilled with four check boxes, all ticked except
// ID_RB_CHECK_RC. The blue style ticked here is replaced by the look that RenderLook ticks
// afterwards.
void showOpenTask(CRibbonBar& ribbon)
{
    using namespace RibbonIds;
    ribbon.FindAction(ID_RIBBON_1_MARK)->setCheckable(true);
    ribbon.FindAction(ID_RIBBON_1_MARK)->setChecked(true);
    ribbon.FindAction(ID_BUTTON_PRE_FAULT)->setEnabled(false);
    ribbon.FindEdit(ID_EDIT_IMAGE_IDX)->setText(QStringLiteral("1024"));
    ribbon.ClearPanel(RibbonTitles::TaskCategory, RibbonTitles::ChannelPanel);
    const std::pair<int, const char*> channels[] = {
        {ID_RB_CHECK_LO, "左外"}, {ID_RB_CHECK_LC, "左中"}, {ID_RB_CHECK_RO, "右外"}, {ID_RB_CHECK_RC, "右中"}};
    for (const auto& [id, text] : channels) {
        QAction* action = ribbon.AddCheckBox(RibbonTitles::TaskCategory, RibbonTitles::ChannelPanel, id,
                                             QString::fromUtf8(text), id);
        action->setChecked(id != ID_RB_CHECK_RC);
    }
    ribbon.SetCheckedStyle(ID_VIEW_APPLOOK_OFF_2007_BLUE);
}

} // namespace

QImage RibbonGallery::RenderLook(int look)
{
    QWidget window;
    window.resize(WindowSize);
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* ribbon = new CRibbonBar(&window);
    ribbon->Build(MainRibbonLayout());
    column->addWidget(ribbon);
    auto* view = new QWidget(&window);
    view->setAutoFillBackground(true);
    column->addWidget(view, 1);
    showOpenTask(*ribbon);
    ribbon->SetCheckedStyle(look);
    window.show();
    QApplication::processEvents();
    // Set after the event pass and before the grab, so the picture shows that button's hover face.
    ribbon->FindElementWidget(RibbonIds::ID_RIBBON_1_CAPTURE_SCREEN)->setAttribute(Qt::WA_UnderMouse, true);
    QImage picture = window.grab().toImage();
    QPainter painter(&picture);
    painter.setPen(Qt::darkGray);
    painter.drawText(12, picture.height() - 10, QStringLiteral("样式 %1").arg(look));
    return picture;
}
