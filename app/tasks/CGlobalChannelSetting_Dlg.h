#pragma once
// The channel settings dialog ("通道设置"): the channel templates on one
// side ("所有通道" first) and the channels of the selected one on the
// other. Channels are added, modified and deleted from the channel list's
// menu while "所有通道" is selected; templates from the template list's menu.
// Every change goes to the store at once; OK and Cancel only close.
// User-interface thread; run through ExecModalDialog.

#include "CBaseDialog.h"
#include "ILumetraDBInterface.h"

class QTreeWidget;
class QTreeWidgetItem;

class CGlobalChannelSetting_Dlg : public CBaseDialog
{
    Q_OBJECT
public:
    // The menus' command ids.
    enum Command {
        AddChannelCommand = 32872,
        ModifyChannelCommand = 32873,
        DeleteChannelCommand = 32874,
        AddTemplateCommand = 32882,
        ModifyTemplateCommand = 32884,
        DeleteTemplateCommand = 32885,
    };
    // Item data of the "所有通道" row.
    static constexpr int AllChannelsRow = -1;

    explicit CGlobalChannelSetting_Dlg(ILumetraDBInterface* store, QWidget* parent = nullptr);

    QTreeWidget* Templates() const { return templates_; }
    QTreeWidget* Channels() const { return channels_; }

private:
    void fillTemplates();
    void showSelectedTemplate();
    void showChannelMenu(QPoint viewportPosition);
    void showTemplateMenu(QPoint viewportPosition);
    void runCommand(int commandId);

    void addChannel();
    void modifyChannel();
    void deleteChannel();
    void addTemplate();
    void modifyTemplate();
    void deleteTemplate();

    void selectTemplateRow(QTreeWidgetItem* row);
    // The template row's item data: AllChannelsRow or a TEMPLATE_ID.
    static int templateIdOf(const QTreeWidgetItem* row);

    ILumetraDBInterface* store_;
    QTreeWidget* templates_ = nullptr;
    QTreeWidget* channels_ = nullptr;
};
