#pragma once
// The export of the checks' problem lists ("导出"): the list's lines, oldest
// problem first, each ending with "\r\n", as UTF-8 text. The file is written
// under a temporary name and renamed when complete, so a failed export never
// leaves half a list or damages a file that was there. Any thread.

#include <QString>
#include <QStringList>

class CProblemListExport
{
public:
    // The save dialog's default file names and filter.
    static QString CheckFileName() { return QStringLiteral("丢失.txt"); }
    static QString ContinuityFileName() { return QStringLiteral("断裂.txt"); }
    static QString FileFilter() { return QStringLiteral("文本文件 (*.txt)|*.txt|所有文件 (*.*)|*.*||"); }

    // Writes `newestFirst`, the lines as the list shows them (newest on top).
    // The text to show afterwards comes from ResultText.
    static bool Write(const QString& path, const QStringList& newestFirst);
    static QString ResultText(bool written);
};
