/*
 * Edits the millimetres one image covers. The constructor fills the edit with the current value.
 * accept checks the number, keeps it in the global object, writes it to the store's options, and
 * only then closes.
 */
#include "CDialog_ImageDistanceSetting.h"

#include "CGlobalObject.h"
#include "CMessageBoxStyle.h"
#include "NumberExchange.h"
#include "ShowPrompt.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

CDialog_ImageDistanceSetting::CDialog_ImageDistanceSetting(CGlobalObject& global, QWidget* parent)
    : CBaseDialog(parent, WindowStyle::Dialog), global_(global)
{
    setWindowTitle(QStringLiteral("图像距离设置"));
    // GetMMPerImage falls back to 2000 when the kept value is not positive, so the edit starts
    // with a positive number.
    edit_ = new QLineEdit(QString::number(global_.GetMMPerImage()), this);
    edit_->setObjectName(QStringLiteral("edit1011"));
    // Nine digits at most stay a 32-bit signed number.
    edit_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), edit_));

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("单幅图像代表的里程值:"), this));
    row->addWidget(edit_);
    row->addWidget(new QLabel(QStringLiteral("毫米"), this));
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("button1"));
    QPushButton* cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("button2"));
    SkinButton(ok);
    SkinButton(cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDialog_ImageDistanceSetting::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
}

void CDialog_ImageDistanceSetting::accept()
{
    // When ReadInt yields nothing, the dialog stays open and nothing is stored.
    const std::optional<int> typed = NumberExchange::ReadInt(edit_);
    if (!typed)
        return;
    const int mm = *typed;
    // The validator admits "0" and "000", so zero can reach this check. It is refused here and the
    // focus goes back to the edit.
    if (mm <= 0) {
        ShowPrompt(this, QStringLiteral("输入数据必须要大于0"));
        edit_->setFocus();
        return;
    }
    // The global value is set before the store is written, so a failed write still changes this
    // run. When there is no store at all, no message is shown.
    global_.SetMMPerImage(mm);
    ILumetraDBInterface* store = global_.GetDBInterface();
    // The value serves this run either way; the next start would quietly
    // go back to the old one.
    if (store && store->SetAppOption(QStringLiteral("MMPerImage"), QString::number(mm)) != 1)
        ShowPrompt(this,
                   QStringLiteral("单幅图像里程值未能保存到基础数据库, 仅本次运行有效!\r\n%1").arg(store->GetLastErrorText()),
                   QStringLiteral("提示"), MessageBoxCodes::TypeWarning);
    QDialog::accept();
}
