/*
 * Builds the three status bar labels with their object names and tooltips. The setters keep the
 * database and task texts current, and the bar's own timer refreshes the time label every second.
 */
#include "CFrameStatusBar.h"

#include <QDateTime>
#include <QLabel>
#include <QTimer>

namespace {
const QString TimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
}

const QString CFrameStatusBar::NoTaskText = QStringLiteral("当前打开任务：没有任何任务被打开！");

CFrameStatusBar::CFrameStatusBar(QWidget* parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("statusBar59393"));
    database_ = addElement(QStringLiteral("数据库状态   "), QStringLiteral("数据库状态               ."),
                           QStringLiteral("status105"), false);
    task_ = addElement(QStringLiteral("当前打开任务"), QStringLiteral("当前打开任务：没有任何任务被打开!."),
                       QStringLiteral("status104"), false);
    // The designed width: room for 128 blanks.
    task_->setMinimumWidth(task_->fontMetrics().horizontalAdvance(QString(128, QLatin1Char(' '))));
    time_ = addElement(QStringLiteral("系统时间"), QString(), QStringLiteral("status121"), true);
    // The time is shown once straight away, so the label is not empty during the first second.
    showTime();
    clock_ = new QTimer(this);
    clock_->setInterval(1000);
    connect(clock_, &QTimer::timeout, this, &CFrameStatusBar::showTime);
    clock_->start();
}

QLabel* CFrameStatusBar::addElement(const QString& label, const QString& text, const QString& objectName,
                                    bool permanent)
{
    auto* element = new QLabel(text);
    element->setObjectName(objectName);
    element->setToolTip(label.trimmed());
    // Only the time is added as a permanent widget, which QStatusBar places at the right and never
    // covers with temporary messages.
    if (permanent)
        addPermanentWidget(element);
    else
        addWidget(element);
    return element;
}

void CFrameStatusBar::showTime() { time_->setText(QDateTime::currentDateTime().toString(TimeFormat)); }

void CFrameStatusBar::SetDatabaseConnected(bool connected)
{
    database_->setText(connected ? QStringLiteral("数据库连接成功  ") : QStringLiteral("数据库连接失败  "));
}

void CFrameStatusBar::SetOpenTask(const QString& taskName)
{
    task_->setText(QStringLiteral("当前打开任务：%1").arg(taskName));
}

void CFrameStatusBar::SetNoTask() { task_->setText(NoTaskText); }

QString CFrameStatusBar::DatabaseText() const { return database_->text(); }
QString CFrameStatusBar::TaskText() const { return task_->text(); }
QString CFrameStatusBar::TimeText() const { return time_->text(); }
