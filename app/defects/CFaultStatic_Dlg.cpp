#include "CFaultStatic_Dlg.h"

#include "CPropertyGrid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int NameColumnWidth = 200;

} // namespace

CFaultStatic_Dlg::CFaultStatic_Dlg(const std::vector<CGlobalObject::_fault_statics_>& counters, QWidget* parent)
    : CBaseDialog(parent, WindowStyle::Dialog), counters_(counters)
{
    setObjectName(QStringLiteral("CFaultStatic_Dlg"));
    setWindowTitle(QStringLiteral("缺陷统计信息"));
    grid_ = new CPropertyGrid(this);
    grid_->setObjectName(QStringLiteral("grid1094"));
    grid_->SetHeaderTexts(QStringLiteral("缺陷名称"), QStringLiteral("统计数量"));
    grid_->SetColumnWidth(0, NameColumnWidth);
    grid_->SetDescriptionVisible(false);
    grid_->setMinimumSize(NameColumnWidth + 160, 320);
    auto* exitButton = new QPushButton(QStringLiteral("退出"), this);
    exitButton->setObjectName(QStringLiteral("button1"));
    SkinButton(exitButton);
    connect(exitButton, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(exitButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addLayout(buttons);
    fillGrid();
}

void CFaultStatic_Dlg::fillGrid()
{
    CGridProperty* faults = grid_->AddGroup(QStringLiteral("故障统计"));
    CGridProperty* devices = grid_->AddGroup(QStringLiteral("设备统计"));
    int faultTotal = 0;
    int deviceTotal = 0;
    for (const CGlobalObject::_fault_statics_& counter : counters_) {
        if (counter.count <= 0)
            continue;
        const bool device = counter.StandardClass != 0;
        grid_->AddProperty(device ? devices : faults, counter.StandardName, QString::number(counter.count), {}, true);
        (device ? deviceTotal : faultTotal) += counter.count;
    }
    grid_->SetGroupName(faults, QStringLiteral("故障统计[%1]").arg(faultTotal));
    grid_->SetGroupName(devices, QStringLiteral("设备统计[%1]").arg(deviceTotal));
}
