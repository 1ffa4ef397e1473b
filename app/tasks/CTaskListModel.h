#pragma once
// The rows of the task list: the six columns of each task in the order they
// were appended, each row carrying its TaskID (TaskIdRole). Only texts are
// kept, not the tasks' file lists. User-interface thread.

#include "ILumetraDBInterface.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

class CTaskListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int TaskIdRole = Qt::UserRole;

    explicit CTaskListModel(QObject* parent = nullptr);

    // Replaces every row at once: one reset rather than one insertion a row.
    void SetTasks(const std::vector<ILumetraDBInterface::_DB_TASK_STRUCT_>& tasks);
    void RemoveTaskRow(int row);
    // -1 for a row that does not exist.
    int TaskIdAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Row
    {
        int taskId = 0;
        QStringList cells;
    };

    std::vector<Row> rows_;
    QStringList headers_;
};
