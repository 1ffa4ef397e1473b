#include "CAboutDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Builds a modal box with the name and version labels and one OK button that accepts the dialog.
// The layout and every widget are parented to the dialog, so they are destroyed with it.
CAboutDlg::CAboutDlg(QWidget* parent) : CBaseDialog(parent, WindowStyle::Dialog)
{
    setWindowTitle(QStringLiteral("关于"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("软件名称：Kandrel"), this));
    layout->addWidget(new QLabel(QStringLiteral("软件版本:V3.1.001"), this));
    auto* buttons = new QDialogButtonBox(this);
    SkinButton(buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}
