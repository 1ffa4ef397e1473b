#pragma once
// The drawing parameters dialog ("绘图参数设置"): colours, alignment, frames per
// screen, rendering mode, scroll speeds, the initial zoom, the display scale of
// each channel of the open task and seven switches. It shows a
// CImageOptionValues record read at opening and, on OK, writes back only what
// changed; the caller applies the options to the control again. Modal,
// user-interface thread.

#include "CBaseDialog.h"
#include "CImageOptionValues.h"

#include <map>

class CColorPickerButton;
class CGlobalObject;
class CNumberEdit;
class QCheckBox;
class QComboBox;
class QLabel;

class CImageOption_Dlg : public CBaseDialog
{
    Q_OBJECT
public:
    explicit CImageOption_Dlg(CGlobalObject& global, QWidget* parent = nullptr);

    const CImageOptionValues& LoadedValues() const { return loaded_; }

public slots:
    void accept() override;

private:
    QWidget* createColours();
    // One labelled drop-down list of a group.
    struct ChoiceDesign
    {
        const char* label;
        CImageOptionValues::Field field;
        int id;
    };

    QWidget* createChoiceGroup(const QString& title, const ChoiceDesign& first, const ChoiceDesign& second);
    QWidget* createScales();
    QWidget* createSwitches();
    QWidget* createButtons();
    QComboBox* createChoice(CImageOptionValues::Field field, int id);

    void showValues();
    void takeValues();
    void showSelectedScale();
    void keepTypedScale();
    void restoreDefaults();
    bool editsHoldNumbers();
    void showProblem(const CImageOptionValues::Problem& problem);
    void reportRefused(ILumetraDBInterface& store);

    CGlobalObject& global_;
    CImageOptionValues loaded_;
    CImageOptionValues values_;
    CColorPickerButton* backColour_ = nullptr;
    CColorPickerButton* foreColour_ = nullptr;
    std::map<CImageOptionValues::Field, QComboBox*> choices_;
    QComboBox* channels_ = nullptr;
    QLabel* channelLabel_ = nullptr;
    CNumberEdit* scaleEdit_ = nullptr;
    CNumberEdit* zoomEdit_ = nullptr;
    QString shownZoomText_;
    std::array<QCheckBox*, CImageOptionValues::SwitchCount> switches_{};
};
