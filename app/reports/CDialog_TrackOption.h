#pragma once
// The report options dialog ("股别设置"): whether the inspected rail side runs
// as the real one, the inspector's and reviewer's names and, for the
// image-and-text report, the most defects one report takes. Always starts at
// 800 with empty names. OK checks the number (and refuses 0 or below for the
// image-and-text report), stores the rail side in the global object and
// closes; the caller takes the values over. Modal, user-interface thread.

#include "CBaseDialog.h"

class CGlobalObject;
class QComboBox;
class QLabel;
class QLineEdit;

class CDialog_TrackOption : public CBaseDialog
{
    Q_OBJECT
public:
    enum Mode { ReviewMode = 0, ImageTextMode = 1 };

    CDialog_TrackOption(CGlobalObject& global, int mode, QWidget* parent = nullptr);

    int MaxFaults() const { return maxFaults_; }
    QString Inspector() const { return inspector_; }
    QString Reviewer() const { return reviewer_; }

public slots:
    void accept() override;

private:
    CGlobalObject& global_;
    int mode_;
    QComboBox* railSide_ = nullptr;
    QLineEdit* inspectorEdit_ = nullptr;
    QLineEdit* reviewerEdit_ = nullptr;
    QLineEdit* maxEdit_ = nullptr;
    QLabel* maxLabel_ = nullptr;
    int maxFaults_ = 800;
    QString inspector_;
    QString reviewer_;
};
