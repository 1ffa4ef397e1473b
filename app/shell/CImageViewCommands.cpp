/*
 * Carries out the picture commands against the main frame's image control and its ribbon widgets,
 * looking each one up by id on every call; a missing control or widget turns the step into a
 * no-op. Zoom travels both ways: the slider and the zoom buttons set the control's zoom, and
 * ShowZoom puts a zoom back on the slider with its signals blocked so that it does not zoom again.
 * The current image number is kept in CGlobalObject and mirrored in the ribbon edit. Measure mode
 * is held here and pushed to the control, while mark mode is read from the control.
 */
#include "CImageViewCommands.h"

#include "CFaultStore.h"
#include "CGlobalObject.h"
#include "CMainFrame.h"
#include "CRibbonBar.h"
#include "CTaskManageWnd.h"
#include "ILumetraDrawControlCore.h"
#include "ImageNumberText.h"
#include "MainRibbonLayout.h"
#include "ShowPrompt.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>

namespace {
constexpr int InformationIcon = 64;
constexpr int ImagesPerCtrlPage = 10;
}

QString CImageViewCommands::ZoomLabelText(double zoom) { return QString::asprintf("当前缩放比例:%.2f", zoom); }

void CImageViewCommands::GoToTypedImage()
{
    QLineEdit* edit = frame_.Ribbon()->FindEdit(RibbonIds::ID_EDIT_IMAGE_IDX);
    if (!edit || !frame_.ImageControl())
        return;
    const int image = LeadingImageNumber(edit->text());
    if (image <= 0) {
        ShowPrompt(&frame_, QStringLiteral("请输入正确的图号!"), QStringLiteral("提示"), InformationIcon);
        return;
    }
    // A valid number is written back in plain form before the jump, so the edit shows the number
    // that was used.
    edit->setText(QString::number(image));
    frame_.ImageControl()->GoToImage(image, 1);
}

void CImageViewCommands::GoToImage(int image)
{
    if (ILumetraDrawControlCore* control = frame_.ImageControl())
        control->GoToImage(image, 1);
}

void CImageViewCommands::GoToLastImage() { GoToImage(frame_.Global().GetOpenReaders()->LastImageNumber()); }

void CImageViewCommands::Page(int direction, bool tenImages)
{
    ILumetraDrawControlCore* control = frame_.ImageControl();
    if (!control)
        return;
    // For example, at image 120 with 4 frames per screen, direction -1 asks for image 116; with
    // tenImages it asks for 110.
    const int page = tenImages ? ImagesPerCtrlPage : control->GetFramesPerScreen();
    // The control holds the number inside the task.
    control->GoToImage(frame_.Global().GetCurrentImageNo() + direction * page, 1);
}

int CImageViewCommands::sliderPosition() const
{
    const QSlider* slider = frame_.Ribbon()->FindSlider(RibbonIds::ID_RB_SLIDER_SCALE);
    // Without the slider the position counts as 0, so ZoomIn would then ask for about 0.015.
    return slider ? slider->value() : 0;
}

void CImageViewCommands::setSliderAndLabel(int position)
{
    if (QSlider* slider = frame_.Ribbon()->FindSlider(RibbonIds::ID_RB_SLIDER_SCALE)) {
        // Setting the position is no user's move: it must not zoom again.
        const QSignalBlocker quiet(slider);
        slider->setValue(position);
        // Read back because the slider holds the value within its range, so the label shows the
        // clamped position and not the requested one.
        position = slider->value();
    }
    if (QLabel* label = frame_.Ribbon()->FindLabel(RibbonIds::IDC_RB_STATIC_ZOOM))
        label->setText(ZoomLabelText(position / 100.0));
}

void CImageViewCommands::ZoomFromSlider()
{
    // The label and the control get the same value, the position in hundredths plus half a
    // hundredth, so a zoom reported back through ShowZoom cuts to the same position: position 150
    // gives 1.505, and 150.5 cuts to 150.
    const double zoom = sliderPosition() / 100.0 + 0.005;
    if (QLabel* label = frame_.Ribbon()->FindLabel(RibbonIds::IDC_RB_STATIC_ZOOM))
        label->setText(ZoomLabelText(zoom));
    if (ILumetraDrawControlCore* control = frame_.ImageControl())
        control->SetZoom(zoom);
}

void CImageViewCommands::ZoomIn()
{
    if (ILumetraDrawControlCore* control = frame_.ImageControl())
        control->SetZoom((sliderPosition() + 1) / 100.0 + double(ZoomInRounding));
}

void CImageViewCommands::ZoomOut()
{
    // No half step is added: position 150 asks for 1.49, which ShowZoom's tolerance still maps
    // back to 149.
    if (ILumetraDrawControlCore* control = frame_.ImageControl())
        control->SetZoom((sliderPosition() - 1) / 100.0);
}

void CImageViewCommands::ShowZoom(double zoom)
{
    // Cut to a whole position, but a zoom such as 0.29, which binary
    // fractions keep as 28.999..., is position 29, not 28.
    setSliderAndLabel(int(zoom * 100 + ZoomPositionTolerance));
}

void CImageViewCommands::ShowCurrentImage(int image)
{
    CGlobalObject& global = frame_.Global();
    // The edit and the global number change only when the image differs from the current one.
    if (image == global.GetCurrentImageNo())
        return;
    ShowImageNumber(image);
    global.SetCurrentImageNo(image);
}

void CImageViewCommands::ShowImageNumber(int image)
{
    if (QLineEdit* edit = frame_.Ribbon()->FindEdit(RibbonIds::ID_EDIT_IMAGE_IDX))
        edit->setText(QString::number(image));
}

void CImageViewCommands::StepToFault(int direction)
{
    CTaskManageWnd* pane = frame_.TaskPane();
    ILumetraDrawControlCore* control = frame_.ImageControl();
    if (!pane || !control)
        return;
    int trackId = -1;
    int faultId = -1;
    pane->FindNeighbourFault(direction, trackId, faultId);
    // Nothing happens unless the pane reports a track and a defect both above 0.
    if (trackId <= 0 || faultId <= 0)
        return;
    control->GoToFault(trackId, faultId);
    // The control jumps first, then the pane is asked to select the same defect.
    pane->PostFaultSelection(trackId, faultId);
}

bool CImageViewCommands::CanMark() const
{
    ILumetraDrawControlCore* control = frame_.ImageControl();
    CFaultStore* faults = frame_.Global().GetFaultStore();
    // Marking needs the control, an open defect database and a control that is not read-only.
    return control && faults && faults->IsFaultDBOpen() && !control->GetReadOnly();
}

bool CImageViewCommands::IsMarking() const
{
    ILumetraDrawControlCore* control = frame_.ImageControl();
    return control && control->GetMarkMode();
}

void CImageViewCommands::ToggleMarkMode()
{
    ILumetraDrawControlCore* control = frame_.ImageControl();
    if (!control)
        return;
    control->SetMarkMode(control->GetMarkMode() ? 0 : 1);
    // Read back after setting, so the defect tab opens only when the control reports mark mode as
    // on.
    if (control->GetMarkMode() && frame_.TaskPane())
        frame_.TaskPane()->ShowFaultTab();
}

void CImageViewCommands::ToggleMeasureMode()
{
    // Toggled even when there is no control, so IsMeasuring follows every call.
    measureMode_ = measureMode_ ? 0 : 1;
    if (ILumetraDrawControlCore* control = frame_.ImageControl())
        control->SetRulerMode(measureMode_);
}

void CImageViewCommands::ToggleToolWindow(QWidget* window)
{
    if (!window)
        return;
    if (window->isVisible()) {
        window->hide();
        return;
    }
    window->show();
    window->raise();
}
