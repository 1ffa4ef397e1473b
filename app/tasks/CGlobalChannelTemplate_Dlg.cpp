/*
 * Shows every stored track as a checkable row under a template name field. In modify mode the
 * given ids are checked and the name is locked; in add mode nothing is checked. On OK, accept
 * gathers the name and the checked ids, CChannelEditRules::TemplateProblem judges them, and only
 * an accepted pair closes the dialog, while a refusal is shown and leaves the dialog open.
 */
#include "CGlobalChannelTemplate_Dlg.h"

#include "CChannelEditRules.h"
#include "ChannelList.h"
#include "ShowPrompt.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>

CGlobalChannelTemplate_Dlg::CGlobalChannelTemplate_Dlg(ILumetraDBInterface* store, Mode mode, const QString& name,
                                                       const std::vector<int32_t>& trackIds, QWidget* parent)
    : QDialog(parent), name_(name), trackIds_(trackIds)
{
    setWindowTitle(QStringLiteral("通道模板配置"));
    nameEdit_ = new QLineEdit(this);
    nameEdit_->setObjectName(QStringLiteral("templateName"));
    channels_ = new QTreeWidget(this);
    channels_->setObjectName(QStringLiteral("channels"));
    ChannelList::SetUp(channels_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("模板名称:"), this), 0, 0);
    layout->addWidget(nameEdit_, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("通道选择"), this), 1, 0, 1, 2);
    layout->addWidget(channels_, 2, 0, 1, 2);
    layout->addWidget(buttons, 3, 0, 1, 2);
    resize(860, 360);

    std::vector<_TRACK_DEFINE_STRUCT_> tracks;
    if (store)
        store->GetAllTracks(tracks);
    ChannelList::Fill(channels_, tracks);
    for (int row = 0; row < channels_->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = channels_->topLevelItem(row);
        const int32_t trackId = ChannelList::RecordOf(item).TrackID;
        // Rows are matched to members by TrackID; an id with no stored track just checks nothing.
        // In add mode `trackIds` is not consulted.
        const bool member = mode == Mode::Modify && std::find(trackIds.begin(), trackIds.end(), trackId) != trackIds.end();
        item->setCheckState(0, member ? Qt::Checked : Qt::Unchecked);
    }
    if (mode == Mode::Modify) {
        nameEdit_->setText(name);
        nameEdit_->setEnabled(false);
    }
}

void CGlobalChannelTemplate_Dlg::accept()
{
    // The name and ids are read anew on every OK, in list order.
    name_ = nameEdit_->text();
    trackIds_.clear();
    for (int row = 0; row < channels_->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = channels_->topLevelItem(row);
        if (item->checkState(0) == Qt::Checked)
            trackIds_.push_back(ChannelList::RecordOf(item).TrackID);
    }
    // The problem is judged from the name and the count of checked tracks; an empty result means
    // accepted.
    const QString problem = CChannelEditRules::TemplateProblem(name_, int(trackIds_.size()));
    if (!problem.isEmpty()) {
        // Emptying the ids on refusal keeps a refused selection out of TrackIds().
        trackIds_.clear();
        ShowPrompt(this, problem);
        return;
    }
    QDialog::accept();
}
