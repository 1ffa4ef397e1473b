#pragma once
// The add-task dialog: the operator picks a task directory and a channel
// template, checks or changes the big file found for each channel, and
// confirms; the task name comes from the header of the first readable big
// file. The dialog only collects the selection: matching, the checks before
// OK and the remembered template are the window-less import classes, and the
// import itself runs after the dialog (CTaskImportEngine). Modal, on the
// user-interface thread; its questions go through the prompt and common
// dialog seams.

#include "CBaseDialog.h"
#include "ILumetraDBInterface.h"
#include "TaskImportEntry.h"

#include <QString>

class CGridProperty;
class CPropertyGrid;
class QComboBox;
class QLineEdit;
class QPushButton;

class CAddNewTask_Dlg : public CBaseDialog
{
    Q_OBJECT
public:
    // One chosen channel: its definition and the file record made for it.
    using _current_file_struct_ = TaskImportEntry;

    static constexpr int DirectoryButtonId = 1017;
    static constexpr int FileGridId = 1024;
    static constexpr int TaskNameEditId = 1018;
    static constexpr int TemplateListId = 1140;

    CAddNewTask_Dlg(ILumetraDBInterface& store, const QString& programDirectory, QWidget* parent = nullptr);

    // After OK: the chosen channels in grid order, and the task name.
    const TaskImportEntries& SelectedFiles() const { return selected_; }
    QString TaskName() const { return taskName_; }

    QPushButton* DirectoryButton() const { return directoryButton_; }
    CPropertyGrid* FileGrid() const { return grid_; }
    QLineEdit* TaskNameEdit() const { return nameEdit_; }
    QComboBox* TemplateList() const { return templateList_; }
    QPushButton* OkButton() const { return okButton_; }

    // Fills the grid from a task directory, as choosing it in the browser does.
    void MatchDirectory(const QString& directory);

    // OK: runs the checks and ends the dialog only when they pass.
    void accept() override;

private:
    void buildLayout();
    void fillTemplates();
    int selectedTemplate() const;
    void buildGrid();
    void chooseDirectory();
    CGridProperty* propertyOfChannel(int channelId) const;
    const _TRACK_DEFINE_STRUCT_* channelOf(const CGridProperty* property) const;
    void onPropertyChanged(CGridProperty* property);
    void describe(CGridProperty* property);
    void showTaskName(const QString& name);
    TaskImportEntries gridEntries() const;

    ILumetraDBInterface& store_;
    QString programDirectory_;
    std::vector<_TRACK_DEFINE_STRUCT_> channels_;
    TaskImportEntries selected_;
    QString taskName_;
    QPushButton* directoryButton_ = nullptr;
    CPropertyGrid* grid_ = nullptr;
    QLineEdit* nameEdit_ = nullptr;
    QComboBox* templateList_ = nullptr;
    QPushButton* okButton_ = nullptr;
};
