#include "FaultWriteRefusal.h"

#include "CMessageBoxStyle.h"
#include "ShowPrompt.h"

#include <QString>

// The defect file refused (locked by another program past the wait, gone,
// read-only): what the file holds stays as it is and the operator knows.
void ReportFaultWriteRefused(QWidget* parent, int refused, const QString& what)
{
    if (refused == 0)
        return;
    ShowPrompt(parent, QStringLiteral("有 %1 个缺陷%2失败, 缺陷文件未能写入(可能正被其他程序使用), 请稍后重试!")
                           .arg(refused)
                           .arg(what),
               QStringLiteral("提示"), MessageBoxCodes::TypeWarning);
}
