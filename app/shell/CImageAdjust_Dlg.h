#pragma once
// The modeless image adjustment window ("图像调整"): brightness, contrast and
// clarity sliders with "-" / "+" buttons and "默认值". Every single change
// posts one adjustment record (message 1033) to the main window, which hands
// it to the control at once. Created hidden with the main window; the
// positions survive hiding but are stored nowhere. User-interface thread.

#include "CBaseDialog.h"
#include "ControlRecords.h"

#include <array>

class QGridLayout;
class QLabel;
class QSlider;

class CImageAdjust_Dlg : public CBaseDialog
{
    Q_OBJECT
public:
    // The records go to `frame` (the parent), when there is one.
    explicit CImageAdjust_Dlg(QWidget* frame = nullptr);

    _IMAGE_ADJUST_STRUCT_ CurrentAdjust() const;

private:
    struct Row
    {
        QSlider* slider = nullptr;
        QLabel* current = nullptr;
    };
    static constexpr int RowCount = 3;

    void addRow(int index, QGridLayout* grid);
    // Moves one slider by `step`, kept inside its range; posts even when the
    // position stays.
    void step(int index, int step);
    void restoreDefaults();
    void showPositions();
    void postAdjust();

    std::array<Row, RowCount> rows_;
};
