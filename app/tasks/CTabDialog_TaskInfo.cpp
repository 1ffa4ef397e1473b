#include "CTabDialog_TaskInfo.h"

CTabDialog_TaskInfo::CTabDialog_TaskInfo(CGlobalObject& global, QWidget* parent) : QWidget(parent), global_(global)
{
    setObjectName(QStringLiteral("CTabDialog_TaskInfo"));
}

void CTabDialog_TaskInfo::ShowTaskInfo() {}

void CTabDialog_TaskInfo::RefreshTaskInfo() {}

void CTabDialog_TaskInfo::ClearTabs() {}
