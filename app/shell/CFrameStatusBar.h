#pragma once
// The main window's status bar: the database state (element 105), the open
// task (104) and the local time (121), which its own one-second clock keeps
// current. User-interface thread only.

#include <QStatusBar>

class QLabel;
class QTimer;

class CFrameStatusBar : public QStatusBar
{
    Q_OBJECT
public:
    static const QString NoTaskText;

    explicit CFrameStatusBar(QWidget* parent = nullptr);

    void SetDatabaseConnected(bool connected);
    void SetOpenTask(const QString& taskName);
    void SetNoTask();

    QString DatabaseText() const;
    QString TaskText() const;
    QString TimeText() const;

private:
    QLabel* addElement(const QString& label, const QString& text, const QString& objectName, bool permanent);
    void showTime();

    QLabel* database_ = nullptr;   // 105
    QLabel* task_ = nullptr;       // 104
    QLabel* time_ = nullptr;       // 121
    QTimer* clock_ = nullptr;      // timer 1
};
