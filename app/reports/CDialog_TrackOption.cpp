/*
 * Builds the report options dialog and checks it on OK. The constructor lays out the rail-side
 * choice, the two name fields and a maximum-defects field that only the image-and-text mode shows.
 * accept reads all of them and refuses a maximum of 0 or below only in that mode. It then writes
 * the rail side to the global object and closes, so the caller reads the getters after an accepted
 * exec.
 */
#include "CDialog_TrackOption.h"

#include "CGlobalObject.h"
#include "CReportSettings.h"
#include "NumberExchange.h"
#include "ShowPrompt.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

template <typename Widget>
Widget* Named(Widget* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

CDialog_TrackOption::CDialog_TrackOption(CGlobalObject& global, int mode, QWidget* parent)
    : CBaseDialog(parent, WindowStyle::Dialog), global_(global), mode_(mode)
{
    setWindowTitle(QStringLiteral("股别设置"));
    railSide_ = Named(new QComboBox(this), "combo1088");
    // The item data, not the shown text, is what accept stores as the rail side: 0 when the sides
    // agree, 1 when they do not.
    railSide_->addItem(QStringLiteral("一致"), 0);
    railSide_->addItem(QStringLiteral("不一致"), 1);
    railSide_->setCurrentIndex(0);
    inspectorEdit_ = Named(new QLineEdit(this), "edit1135");
    reviewerEdit_ = Named(new QLineEdit(this), "edit1136");
    // No validator: what is typed is checked on OK, as the number check of
    // the other dialogs does, so the operator is told what is wrong.
    maxEdit_ = Named(new QLineEdit(NumberExchange::IntText(CReportSettings::DefaultMaxFaults), this), "edit1134");
    maxLabel_ = Named(new QLabel(QStringLiteral("单个报告最大错误数"), this), "label1137");

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("巡检股别与实际股别方向"), railSide_);
    form->addRow(QStringLiteral("检测人"), inspectorEdit_);
    form->addRow(QStringLiteral("审核人"), reviewerEdit_);
    form->addRow(maxLabel_, maxEdit_);
    maxLabel_->setVisible(mode_ == ImageTextMode);
    maxEdit_->setVisible(mode_ == ImageTextMode);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = Named(buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole), "button1");
    QPushButton* cancel = Named(buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole), "button2");
    SkinButton(ok);
    SkinButton(cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDialog_TrackOption::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void CDialog_TrackOption::accept()
{
    if (railSide_->currentIndex() < 0)
        return;
    // The maximum is read in both modes, even while its field is hidden; an empty result ends
    // accept with the dialog still open.
    const std::optional<int> typed = NumberExchange::ReadInt(maxEdit_);
    if (!typed)
        return;
    maxFaults_ = *typed;
    inspector_ = inspectorEdit_->text();
    reviewer_ = reviewerEdit_->text();
    // In review mode any number passes, so 0 there is accepted and only the image-and-text report
    // refuses it.
    if (mode_ == ImageTextMode && maxFaults_ <= 0) {
        ShowPrompt(this, QStringLiteral("请正确设置报告的最大错误数！"));
        maxEdit_->setFocus();
        return;
    }
    // The rail side reaches the global object only on a successful OK; Cancel leaves the earlier
    // value in place.
    global_.SetReportRailSide(railSide_->currentData().toInt());
    QDialog::accept();
}
