/*
 * Adds a digits-only threshold edit, seeded from the stored continuity threshold. Its value is
 * turned into a CVerifySequenceEngine run and stored back as the option before every start.
 */
#include "CTaskInfo_VerifySequence.h"

#include "CAppOptions.h"
#include "CProblemListExport.h"
#include "CVerifySequenceEngine.h"
#include "ShowPrompt.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <cstdlib>

namespace {

// Nine digits always fit an int.
constexpr int kThresholdDigits = 9;

}

CTaskInfo_VerifySequence::CTaskInfo_VerifySequence(const Task& task, ILumetraDBInterface* store, QWidget* parent)
    : CTaskCheckDialog(task, store, QStringLiteral("校验图像连续性"), QStringLiteral("断开的帧:"),
                       CProblemListExport::ContinuityFileName(), parent)
{
    threshold_ = new QLineEdit(this);
    threshold_->setObjectName(QStringLiteral("edit1030"));
    threshold_->setMaxLength(kThresholdDigits);
    // Typing is limited to digits, at most kThresholdDigits of them.
    threshold_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), threshold_));
    threshold_->setText(QString::number(CAppOptions(store).ContinuityThreshold()));
    form()->addRow(QStringLiteral("校验阈值:"), threshold_);
    form()->addRow(QString(), new QLabel(QStringLiteral("(上一行的与下一行的对应位置的像素的色差,默认值为 15 )"), this));
}

CTaskToolDialog::EngineRun CTaskInfo_VerifySequence::checkRun()
{
    // Text set from outside the validator may hold anything; like the
    // design's conversion, what does not start with digits is 0.
    const int threshold = int(std::strtol(threshold_->text().toUtf8().constData(), nullptr, 10));
    // Empty text and zero stop here with a prompt: "" and "0" both parse to 0, while "015" parses
    // to 15 and the run goes ahead.
    if (threshold <= 0) {
        ShowPrompt(this, CVerifySequenceEngine::ThresholdPromptText());
        return {};
    }
    // Only a positive value is stored back, and only when a store exists.
    if (store())
        store()->SetAppOption(QString::fromLatin1(CVerifySequenceEngine::kThresholdOption), QString::number(threshold));
    // The parsed value is copied into the run, so later edits do not change a check that is
    // already running.
    return [threshold](const Task& task, ITaskReport& report, CTaskStopFlag& stop) {
        CVerifySequenceEngine engine(task, report, stop);
        engine.setThreshold(threshold);
        return engine.run();
    };
}

void CTaskInfo_VerifySequence::enableOwnControls(bool idle)
{
    CTaskCheckDialog::enableOwnControls(idle);
    threshold_->setEnabled(idle);
}
