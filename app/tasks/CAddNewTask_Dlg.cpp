/*
 * Collects a new task's channel files. The constructor lays out the widgets, loads the store's
 * templates into the combo, and builds one file row per channel of the chosen template. Each row
 * carries its index into channels_ as data, and channelOf, propertyOfChannel, describe and
 * gridEntries use that index to map rows back to channel definitions; a template change rebuilds
 * the rows and channels_ together. Choosing a directory writes the matcher's files into the rows,
 * and a hand-picked file may name the task. OK gathers the filled rows and closes only when the
 * import checks pass.
 */
#include "CAddNewTask_Dlg.h"

#include "CDefaultTemplateSetting.h"
#include "CGridProperty.h"
#include "CImportFileHeader.h"
#include "CPropertyGrid.h"
#include "CTaskDirectoryMatch.h"
#include "CTaskImportCheck.h"
#include "CommonDialogs.h"
#include "ShowPrompt.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int ColumnWidth = 120;
// Store option holding the last chosen task directory, read as the browser's starting folder.
const QString LastPathKey = QStringLiteral("LastPath");

} // namespace

CAddNewTask_Dlg::CAddNewTask_Dlg(ILumetraDBInterface& store, const QString& programDirectory, QWidget* parent)
    : CBaseDialog(parent, WindowStyle::Dialog), store_(store), programDirectory_(programDirectory)
{
    setWindowTitle(QStringLiteral("添加任务"));
    setObjectName(QStringLiteral("CAddNewTask_Dlg"));
    buildLayout();
    fillTemplates();
    buildGrid();
}

void CAddNewTask_Dlg::buildLayout()
{
    auto* layout = new QGridLayout(this);
    directoryButton_ = new QPushButton(QStringLiteral("任务目录"), this);
    // Each control's object name is its numeric id in decimal, e.g. "1017" for the directory
    // button.
    directoryButton_->setObjectName(QString::number(DirectoryButtonId));
    SkinButton(directoryButton_);
    templateList_ = new QComboBox(this);
    templateList_->setObjectName(QString::number(TemplateListId));
    nameEdit_ = new QLineEdit(this);
    nameEdit_->setObjectName(QString::number(TaskNameEditId));
    // Only a big file's header names the task.
    nameEdit_->setReadOnly(true);
    grid_ = new CPropertyGrid(this);
    grid_->setObjectName(QString::number(FileGridId));
    grid_->SetHeaderTexts(QStringLiteral("通道名称"), QStringLiteral("文件名"));
    grid_->SetColumnWidth(0, ColumnWidth);
    grid_->SetColumnWidth(1, ColumnWidth);
    auto* buttons = new QDialogButtonBox(this);
    okButton_ = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    SkinButton(okButton_);
    SkinButton(buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole));

    layout->addWidget(new QLabel(QStringLiteral("通道模版"), this), 0, 0);
    layout->addWidget(templateList_, 0, 1);
    layout->addWidget(directoryButton_, 0, 2);
    layout->addWidget(new QLabel(QStringLiteral("任务名称"), this), 1, 0);
    layout->addWidget(nameEdit_, 1, 1, 1, 2);
    layout->addWidget(grid_, 2, 0, 1, 3);
    layout->addWidget(buttons, 3, 0, 1, 3);
    resize(560, 460);

    connect(buttons, &QDialogButtonBox::accepted, this, &CAddNewTask_Dlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(directoryButton_, &QPushButton::clicked, this, &CAddNewTask_Dlg::chooseDirectory);
    connect(templateList_, &QComboBox::currentIndexChanged, this, &CAddNewTask_Dlg::buildGrid);
    connect(grid_, &CPropertyGrid::PropertyChanged, this, &CAddNewTask_Dlg::onPropertyChanged);
    connect(grid_, &CPropertyGrid::SelectedPropertyChanged, this,
            [this](CGridProperty* selected, CGridProperty*) { describe(selected); });
}

void CAddNewTask_Dlg::fillTemplates()
{
    std::vector<ILumetraDBInterface::_channel_template_> templates;
    store_.GetChannelTemplates(templates);
    // Blocked so that adding items and setting the index do not rebuild the grid each time; the
    // constructor calls buildGrid once afterwards.
    const QSignalBlocker blocker(templateList_);
    for (const auto& entry : templates)
        templateList_->addItem(entry.TEMPLATE_NAME, entry.TEMPLATE_ID);
    const int chosen = CDefaultTemplateSetting::Choose(templates, CDefaultTemplateSetting::Read(programDirectory_));
    // With no templates, Choose answers kNone and findData answers -1, so the combo has no
    // selection and selectedTemplate answers kNone.
    templateList_->setCurrentIndex(templateList_->findData(chosen));
}

int CAddNewTask_Dlg::selectedTemplate() const
{
    // Index -1 means no selection; otherwise the answer is the template id stored as the item's
    // data.
    return templateList_->currentIndex() < 0 ? CDefaultTemplateSetting::kNone : templateList_->currentData().toInt();
}

void CAddNewTask_Dlg::buildGrid()
{
    // Grid and channels_ are cleared together so that no row keeps an index into a previous
    // template's channels.
    grid_->RemoveAll();
    channels_.clear();
    const int templateId = selectedTemplate();
    // Without a template the grid holds only its empty group.
    if (templateId != CDefaultTemplateSetting::kNone)
        store_.GetTemplateTracks(templateId, channels_);
    CGridProperty* group = grid_->AddGroup(QStringLiteral("当前通道文件列表"));
    const FileDialogChoice fileDialog{QStringLiteral("打开"), QStringLiteral("(大文件)(*.bimf)|*.bimf||"),
                                      QStringLiteral("*.BIMF")};
    for (size_t i = 0; i < channels_.size(); ++i) {
        const _TRACK_DEFINE_STRUCT_& channel = channels_[i];
        CGridProperty* property = grid_->AddFileProperty(
            group, QStringLiteral("%1 [%2]").arg(channel.TrackName, channel.TrackSubDirectory), QString(),
            QStringLiteral("通道【%1 %2】对应的通道采集素材文件").arg(channel.TrackSubDirectory, channel.TrackName),
            fileDialog);
        // The row index is read back by channelOf, e.g. data 2 refers to channels_[2].
        property->SetData(int(i));
    }
}

void CAddNewTask_Dlg::chooseDirectory()
{
    QString lastPath;
    store_.GetAppOptionText(LastPathKey, lastPath);
    if (lastPath.isEmpty())
        lastPath = programDirectory_;
    // The design enlarges the shell browser by 240 pixels and shows the chosen path under its tree.
    const QString directory =
        AskFolder(this, QStringLiteral("请选择大文件所在路径:"), lastPath, FolderBrowserLook{240, true});
    // A cancelled browser answers empty: the grid, the name and the remembered path stay
    // unchanged.
    if (directory.isEmpty())
        return;
    store_.SetAppOption(LastPathKey, directory);
    // Clears the name before matching, so a browsed directory reaches the matcher with an empty
    // task name.
    showTaskName(QString());
    MatchDirectory(directory);
}

void CAddNewTask_Dlg::MatchDirectory(const QString& directory)
{
    // The shown name is passed to the matcher, which may answer a different one.
    taskName_ = nameEdit_->text();
    const TaskDirectoryMatch match = CTaskDirectoryMatch::Match(store_, selectedTemplate(), directory, taskName_);
    // When nothing matched, the grid keeps its previous files and only the matcher's message is
    // shown.
    if (match.matched == 0) {
        ShowPrompt(this, match.message);
        return;
    }
    if (match.taskName != taskName_)
        showTaskName(match.taskName);
    bool first = true;
    for (const TaskImportEntry& entry : match.channels) {
        // A row is filled only for an entry with a file whose channel is in the grid. The first
        // filled row becomes selected: entries for channels 3 (no file), 5 and 7 fill 5 and 7 and
        // select 5.
        CGridProperty* property = entry.file.FilePath.isEmpty() ? nullptr : propertyOfChannel(entry.channel.Track_ChannelID);
        if (!property)
            continue;
        grid_->SetPropertyValue(property, entry.file.FilePath);
        if (first)
            grid_->SelectProperty(property);
        first = false;
    }
}

CGridProperty* CAddNewTask_Dlg::propertyOfChannel(int channelId) const
{
    for (CGridProperty* group : grid_->Groups())
        for (CGridProperty* property : grid_->Properties(group))
            if (const _TRACK_DEFINE_STRUCT_* channel = channelOf(property); channel && channel->Track_ChannelID == channelId)
                return property;
    return nullptr;
}

const _TRACK_DEFINE_STRUCT_* CAddNewTask_Dlg::channelOf(const CGridProperty* property) const
{
    // Rows without data, or whose index lies outside channels_, map to no channel.
    if (!property || !property->Data().isValid())
        return nullptr;
    const int index = property->Data().toInt();
    return index >= 0 && size_t(index) < channels_.size() ? &channels_[size_t(index)] : nullptr;
}

void CAddNewTask_Dlg::onPropertyChanged(CGridProperty* property)
{
    // The first file chosen by hand names a task that has no name yet; after
    // that a change only updates the description.
    if (taskName_.isEmpty()) {
        QString name;
        // The name comes from the picked file's header; if that read fails the name stays empty,
        // and the next pick tries again.
        if (CImportFileHeader::DefaultTaskName(property->Value(), &name))
            showTaskName(name);
        return;
    }
    describe(property);
}

void CAddNewTask_Dlg::describe(CGridProperty* property)
{
    const _TRACK_DEFINE_STRUCT_* channel = channelOf(property);
    if (!channel)
        return;
    const QString value = property->Value();
    // Without a file the description names only the channel; with one it adds the file name on an
    // indented second line.
    const QString description =
        value.isEmpty()
            ? QStringLiteral("通道【%1 %2】对应的通道采集素材文件\r\n").arg(channel->TrackSubDirectory, channel->TrackName)
            : QStringLiteral("通道 【%1 %2】对应的通道采集素材文件\r\n    %3")
                  .arg(channel->TrackSubDirectory, channel->TrackName, QFileInfo(value).fileName());
    grid_->SetPropertyDescription(property, description);
}

void CAddNewTask_Dlg::showTaskName(const QString& name)
{
    // Keeps the member and the read-only edit in step.
    taskName_ = name;
    nameEdit_->setText(name);
}

TaskImportEntries CAddNewTask_Dlg::gridEntries() const
{
    TaskImportEntries entries;
    for (CGridProperty* group : grid_->Groups())
        for (CGridProperty* property : grid_->Properties(group))
            if (const _TRACK_DEFINE_STRUCT_* channel = channelOf(property); channel && !property->Value().isEmpty())
                entries.push_back(TaskImportEntry::For(*channel, property->Value()));
    return entries;
}

void CAddNewTask_Dlg::accept()
{
    // The template is remembered even when the checks refuse the selection.
    CDefaultTemplateSetting::Write(programDirectory_, selectedTemplate());
    selected_ = gridEntries();
    // The name checked and kept is the one shown in the edit.
    taskName_ = nameEdit_->text();
    const QString refused = CTaskImportCheck::Check(selected_, taskName_);
    // On refusal the dialog stays open, with selected_ holding the refused entries.
    if (!refused.isEmpty()) {
        ShowPrompt(this, refused);
        return;
    }
    CBaseDialog::accept();
}
