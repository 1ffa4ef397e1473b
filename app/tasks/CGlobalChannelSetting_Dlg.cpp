/*
 * Lists the channel templates on the left, with an "所有通道" row that carries AllChannelsRow, and the
 * channels of the selected row on the right. Right-click menus carry command ids, which runCommand
 * sends to one handler per command. Each handler runs a modal dialog, writes to the store at once
 * and then updates only the affected rows. After a change to a template, selectTemplateRow reloads
 * the channel list. A null store leaves the lists empty and turns every change into nothing.
 */
#include "CGlobalChannelSetting_Dlg.h"

#include "CGlobalChannelAdd_Dlg.h"
#include "CGlobalChannelTemplate_Dlg.h"
#include "ChannelList.h"
#include "LineEditorRows.h"
#include "ModalDialogSeam.h"
#include "PopupMenuSeam.h"
#include "ShowPrompt.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

namespace
{
// The command id is kept as the action's data, so the chosen action can be turned back into a
// command.
QAction* AddMenuItem(QMenu& menu, int commandId, const QString& text, bool enabled)
{
    QAction* action = menu.addAction(text);
    action->setData(commandId);
    action->setEnabled(enabled);
    return action;
}

// The position is in viewport coordinates, which is what itemAt expects.
bool IsOnRow(const QTreeWidget* list, QPoint viewportPosition)
{
    return list->itemAt(viewportPosition) != nullptr;
}
}

CGlobalChannelSetting_Dlg::CGlobalChannelSetting_Dlg(ILumetraDBInterface* store, QWidget* parent)
    : CBaseDialog(parent), store_(store)
{
    setWindowTitle(QStringLiteral("通道设置"));
    templates_ = new QTreeWidget(this);
    templates_->setObjectName(QStringLiteral("templates"));
    templates_->setRootIsDecorated(false);
    templates_->setHeaderLabels({QStringLiteral("通道模版列表")});
    templates_->setSelectionMode(QAbstractItemView::SingleSelection);
    channels_ = new QTreeWidget(this);
    channels_->setObjectName(QStringLiteral("channels"));
    ChannelList::SetUp(channels_);
    // With a custom context menu policy a right click emits customContextMenuRequested with a
    // position relative to the viewport, not showing any default menu.
    for (QTreeWidget* list : {templates_, channels_})
        list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(templates_, &QWidget::customContextMenuRequested, this, &CGlobalChannelSetting_Dlg::showTemplateMenu);
    connect(channels_, &QWidget::customContextMenuRequested, this, &CGlobalChannelSetting_Dlg::showChannelMenu);
    // Every change of selection refills the channel list.
    connect(templates_, &QTreeWidget::itemSelectionChanged, this, &CGlobalChannelSetting_Dlg::showSelectedTemplate);

    auto* buttons = new QDialogButtonBox(this);
    SkinButton(buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole));
    SkinButton(buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("设置软件当前使用哪些通道的数据文件.(请不要随意修改此参数)"), this), 0, 0, 1, 2);
    layout->addWidget(templates_, 1, 0);
    layout->addWidget(channels_, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("鼠标右键进入更多操作"), this), 2, 0);
    layout->addWidget(buttons, 2, 1);
    layout->setColumnStretch(1, 1);
    templates_->setMaximumWidth(180);
    resize(1040, 460);

    // The first row is "所有通道", so the dialog opens showing all channels.
    fillTemplates();
    selectTemplateRow(templates_->topLevelItem(0));
}

int CGlobalChannelSetting_Dlg::templateIdOf(const QTreeWidgetItem* row)
{
    // No row counts as the all-channels row.
    return row ? row->data(0, Qt::UserRole).toInt() : AllChannelsRow;
}

void CGlobalChannelSetting_Dlg::fillTemplates()
{
    templates_->clear();
    auto* all = new QTreeWidgetItem(templates_, {QStringLiteral("所有通道")});
    // The negative item data marks this row apart from stored templates, which the code elsewhere
    // tells apart by id >= 0.
    all->setData(0, Qt::UserRole, AllChannelsRow);
    std::vector<ILumetraDBInterface::_channel_template_> templates;
    if (store_)
        store_->GetChannelTemplates(templates);
    for (const auto& templ : templates) {
        auto* row = new QTreeWidgetItem(templates_, {templ.TEMPLATE_NAME});
        row->setData(0, Qt::UserRole, templ.TEMPLATE_ID);
    }
}

void CGlobalChannelSetting_Dlg::selectTemplateRow(QTreeWidgetItem* row)
{
    if (!row)
        return;
    // showSelectedTemplate is also called directly, because selecting the row that is already
    // selected emits no selection change and the list would not be reloaded.
    templates_->setCurrentItem(row);
    templates_->scrollToItem(row);
    templates_->setFocus();
    showSelectedTemplate();
}

void CGlobalChannelSetting_Dlg::showSelectedTemplate()
{
    const QTreeWidgetItem* row = LineEditorRows::FirstSelected(templates_);
    if (!row)
        return;
    std::vector<_TRACK_DEFINE_STRUCT_> tracks;
    const int templateId = templateIdOf(row);
    if (store_) {
        // A negative id means the all-channels row: every track is listed, otherwise only the
        // template's tracks.
        if (templateId < 0)
            store_->GetAllTracks(tracks);
        else
            store_->GetTemplateTracks(templateId, tracks);
    }
    ChannelList::Fill(channels_, tracks);
}

void CGlobalChannelSetting_Dlg::showChannelMenu(QPoint viewportPosition)
{
    // Channels are edited only in the all-channels view.
    if (!templates_->currentItem() || templateIdOf(templates_->currentItem()) > 0)
        return;
    // Modify and delete are offered only when the click lands on a row; adding is always offered.
    const bool onRow = IsOnRow(channels_, viewportPosition);
    QMenu menu(QStringLiteral("通道菜单"), this);
    AddMenuItem(menu, AddChannelCommand, QStringLiteral("添加通道"), true);
    AddMenuItem(menu, ModifyChannelCommand, QStringLiteral("修改通道"), onRow);
    menu.addSeparator();
    AddMenuItem(menu, DeleteChannelCommand, QStringLiteral("删除通道"), onRow);
    // ExecPopupMenu gives null when the menu is dismissed, and then nothing runs.
    if (QAction* chosen = ExecPopupMenu(&menu, channels_->viewport()->mapToGlobal(viewportPosition)))
        runCommand(CommandIdOf(chosen));
}

void CGlobalChannelSetting_Dlg::showTemplateMenu(QPoint viewportPosition)
{
    const QTreeWidgetItem* selected = LineEditorRows::FirstSelected(templates_);
    // Template changes are offered only for a selected stored template and a click on a row; the
    // all-channels row has a negative id and is left out. They act on the selected row, not on the
    // clicked one.
    const bool onTemplate = selected && IsOnRow(templates_, viewportPosition) && templateIdOf(selected) >= 0;
    QMenu menu(QStringLiteral("模板菜单"), this);
    AddMenuItem(menu, AddTemplateCommand, QStringLiteral("添加模板"), true);
    AddMenuItem(menu, ModifyTemplateCommand, QStringLiteral("修改模板"), onTemplate);
    AddMenuItem(menu, DeleteTemplateCommand, QStringLiteral("删除模板"), onTemplate);
    if (QAction* chosen = ExecPopupMenu(&menu, templates_->viewport()->mapToGlobal(viewportPosition)))
        runCommand(CommandIdOf(chosen));
}

// Unknown ids are ignored.
void CGlobalChannelSetting_Dlg::runCommand(int commandId)
{
    switch (commandId) {
    case AddChannelCommand: addChannel(); break;
    case ModifyChannelCommand: modifyChannel(); break;
    case DeleteChannelCommand: deleteChannel(); break;
    case AddTemplateCommand: addTemplate(); break;
    case ModifyTemplateCommand: modifyTemplate(); break;
    case DeleteTemplateCommand: deleteTemplate(); break;
    default: break;
    }
}

void CGlobalChannelSetting_Dlg::addChannel()
{
    // Add mode starts from an empty record.
    CGlobalChannelAdd_Dlg dialog(store_, CGlobalChannelAdd_Dlg::Mode::Add, _TRACK_DEFINE_STRUCT_{}, this);
    // Without a store, an accepted dialog saves nothing.
    if (ExecModalDialog(dialog) != QDialog::Accepted || !store_)
        return;
    _TRACK_DEFINE_STRUCT_ track = dialog.Record();
    // The row is appended from `track` as it stands after AddTrackDefine has been given it.
    if (!store_->AddTrackDefine(track)) {
        ShowPrompt(this, QStringLiteral("添加通道数据发生错误!\r\n %1").arg(store_->GetLastErrorText()));
        return;
    }
    // Only the new row is appended; the list is not refilled.
    ChannelList::AppendRow(channels_, track);
}

void CGlobalChannelSetting_Dlg::modifyChannel()
{
    QTreeWidgetItem* row = channels_->currentItem();
    if (!row || !store_)
        return;
    // The row's own record is the baseline for both the dialog and the change test.
    const _TRACK_DEFINE_STRUCT_ before = ChannelList::RecordOf(row);
    CGlobalChannelAdd_Dlg dialog(store_, CGlobalChannelAdd_Dlg::Mode::Modify, before, this);
    // An unchanged record is not written to the store.
    if (ExecModalDialog(dialog) != QDialog::Accepted || !CChannelEditRules::IsModified(before, dialog.Record()))
        return;
    if (!store_->UpdateTrackDefine(dialog.Record())) {
        ShowPrompt(this, QStringLiteral("修改通道数据发生错误!\r\n %1").arg(store_->GetLastErrorText()));
        return;
    }
    // The row is updated in place with the saved record.
    ChannelList::SetRow(row, dialog.Record());
}

void CGlobalChannelSetting_Dlg::deleteChannel()
{
    QTreeWidgetItem* row = channels_->currentItem();
    if (!row || !store_)
        return;
    const _TRACK_DEFINE_STRUCT_ track = ChannelList::RecordOf(row);
    const QString question =
        QStringLiteral("是否要删除 ID为[%1] 名称为[%2] 的通道?\r\n删除通道将影响所有使用此通道的模板和使用了此通道的任务!")
            .arg(track.TrackID)
            .arg(track.TrackName);
    if (!LineEditorRows::ConfirmDeletion(this, question))
        return;
    // On a failed delete the row stays and nothing is told.
    if (store_->DeleteTrackDefine(track.TrackID))
        delete row;
}

void CGlobalChannelSetting_Dlg::addTemplate()
{
    // Add mode: no name and no tracks checked.
    CGlobalChannelTemplate_Dlg dialog(store_, CGlobalChannelTemplate_Dlg::Mode::Add, QString(), {}, this);
    if (ExecModalDialog(dialog) != QDialog::Accepted || !store_)
        return;
    ILumetraDBInterface::_channel_template_ templ{0, dialog.Name()};
    // The new row gets whatever TEMPLATE_ID `templ` holds after this call.
    if (!store_->AddChannelTemplate(templ, dialog.TrackIds())) {
        ShowPrompt(this, QStringLiteral("添加通道模板失败!"));
        return;
    }
    ShowPrompt(this, QStringLiteral("添加通道模板成功!"));
    auto* row = new QTreeWidgetItem(templates_, {templ.TEMPLATE_NAME});
    row->setData(0, Qt::UserRole, templ.TEMPLATE_ID);
    // Selecting the new row shows its channels at once.
    selectTemplateRow(row);
}

void CGlobalChannelSetting_Dlg::modifyTemplate()
{
    QTreeWidgetItem* row = LineEditorRows::FirstSelected(templates_);
    if (!row || templateIdOf(row) < 0 || !store_)
        return;
    const int templateId = templateIdOf(row);
    std::vector<_TRACK_DEFINE_STRUCT_> members;
    // The template's current tracks become the dialog's checked rows.
    store_->GetTemplateTracks(templateId, members);
    std::vector<int32_t> memberIds;
    for (const auto& track : members)
        memberIds.push_back(track.TrackID);
    // The name is shown locked in modify mode, so only the track ids are written back.
    CGlobalChannelTemplate_Dlg dialog(store_, CGlobalChannelTemplate_Dlg::Mode::Modify, row->text(0), memberIds, this);
    if (ExecModalDialog(dialog) != QDialog::Accepted)
        return;
    if (!store_->UpdateTemplateTracks(templateId, dialog.TrackIds())) {
        ShowPrompt(this, QStringLiteral("修改通道模板失败!"));
        return;
    }
    ShowPrompt(this, QStringLiteral("修改通道模板成功!"));
    // The row is already selected, so this call is what reloads its changed channels.
    selectTemplateRow(row);
}

void CGlobalChannelSetting_Dlg::deleteTemplate()
{
    QTreeWidgetItem* row = LineEditorRows::FirstSelected(templates_);
    if (!row || templateIdOf(row) < 0 || !store_)
        return;
    if (!LineEditorRows::ConfirmDeletion(this, QStringLiteral("是否要删除名称为[%1] 的通道模板?").arg(row->text(0))))
        return;
    // A template the store kept stays listed: it is still there, and still
    // offered when a task is imported.
    if (!store_->DeleteChannelTemplate(templateIdOf(row))) {
        ShowPrompt(this, QStringLiteral("删除通道模板失败!"));
        return;
    }
    ShowPrompt(this, QStringLiteral("删除通道模板成功!"));
    delete row;
    // After the deleted row is gone, the all-channels row is selected and shown.
    selectTemplateRow(templates_->topLevelItem(0));
}
