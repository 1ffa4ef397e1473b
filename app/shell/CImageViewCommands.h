#pragma once
// What the ribbon's commands and the fixed keys do to the picture: go to an
// image, page, zoom, step between defects, the mark and measure modes, the
// tool windows. Each operation does nothing while the control does not
// exist. User-interface thread only.

#include <QString>

class CMainFrame;
class QWidget;

class CImageViewCommands
{
public:
    static constexpr float ZoomInRounding = 0.005f;   // single precision, as the slider's rule has it
    static constexpr double ZoomPositionTolerance = 1e-6;

    explicit CImageViewCommands(CMainFrame& frame) : frame_(frame) {}

    void GoToTypedImage();
    void GoToImage(int image);
    void GoToLastImage();
    // One page back (-1) or forward (+1): ten images, or a screen's frames.
    void Page(int direction, bool tenImages);

    void ZoomFromSlider();
    void ZoomIn();
    void ZoomOut();
    // The slider (position zoom x 100, cut to a whole number and held in its
    // range) and its label show a zoom.
    void ShowZoom(double zoom);
    // A new current image: the edit and the global number follow it.
    void ShowCurrentImage(int image);
    void ShowImageNumber(int image);

    // Previous (0) or next (1) listed defect of a shown channel.
    void StepToFault(int direction);

    bool CanMark() const;
    bool IsMarking() const;
    void ToggleMarkMode();
    bool IsMeasuring() const { return measureMode_ != 0; }
    void ToggleMeasureMode();
    // Shows a tool window on top where it was, or hides it.
    static void ToggleToolWindow(QWidget* window);

    static QString ZoomLabelText(double zoom);

private:
    void setSliderAndLabel(int position);
    int sliderPosition() const;

    CMainFrame& frame_;
    int measureMode_ = 0;
};
