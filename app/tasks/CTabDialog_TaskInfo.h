#pragma once
// The task information tab of the task pane: the open task's stored values
// and the figures of its open channel readers in twelve keyed rows (grid
// 1050), one group per channel file (grid 1031), and two buttons: add a task
// (posts 1043 to the main window) and load a defect export database, whose
// defects then replace every channel's defects in the image control (behind
// the progress dialog). User-interface thread; questions go through the
// prompt and common dialog seams.

#include <QWidget>

class CGlobalObject;
class CGridProperty;
class CPropertyGrid;
class QPushButton;

class CTabDialog_TaskInfo : public QWidget
{
    Q_OBJECT
public:
    // The twelve task rows, by the key each row keeps as its data.
    enum Key {
        TaskNameKey = 1, StartTimeKey, LineNameKey, LineCodeKey, SectionKey, StartKmKey, EndKmKey, LengthKey,
        KmModeKey, ImageCountKey, RunDirectionKey, CarDirectionKey,
    };
    static constexpr int TaskGridId = 1050;
    static constexpr int FileGridId = 1031;
    static constexpr int AddTaskButtonId = 1014;
    static constexpr int LoadFaultsButtonId = 1015;
    static constexpr int AddTaskMessage = 1043;
    static constexpr int ReloadDoneMessage = 1025;

    CTabDialog_TaskInfo(CGlobalObject& global, QWidget* parent = nullptr);

    // The open task's stored values and its file groups.
    void ShowTaskInfo();
    // The figures of the open readers: length, image count, run direction.
    void RefreshTaskInfo();
    // Every row empty, no file group.
    void ClearTabs();
    // Button 1015.
    void LoadFaultDatabase();

    QString Value(Key key) const;
    CPropertyGrid* TaskGrid() const { return taskGrid_; }
    CPropertyGrid* FileGrid() const { return fileGrid_; }
    QPushButton* AddTaskButton() const { return addTaskButton_; }
    QPushButton* LoadFaultsButton() const { return loadFaultsButton_; }

protected:
    void customEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildLayout();
    QPushButton* makeImageButton(int id, const QString& image);
    void setValue(Key key, const QString& value);
    CGridProperty* row(Key key) const;
    void addFileGroups();
    void postAddTask();
    bool chooseFaultFile(const QString& taskName, QString* path);
    void reloadFaults();
    void layOutGrids();

    CGlobalObject& global_;
    CPropertyGrid* taskGrid_ = nullptr;
    CPropertyGrid* fileGrid_ = nullptr;
    QPushButton* addTaskButton_ = nullptr;
    QPushButton* loadFaultsButton_ = nullptr;
};
