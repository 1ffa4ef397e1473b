#pragma once
// What a file tool's run ended with, and the end texts of the two checks.

#include <QString>

struct TaskRunResult
{
    bool stopped = false;   // the user asked it to stop
    int problems = 0;       // problem lines reported
    int skippedFiles = 0;   // channel files that could not be opened or written

    bool clean() const { return !stopped && problems == 0 && skippedFiles == 0; }
};

// The end report of the verification and the continuity check, counting the
// lines in the list.
inline QString CheckEndText(bool stopped, int lines)
{
    return (stopped ? QStringLiteral("用户终止校验！\r\n     共发现[%1]项错误!")
                    : QStringLiteral("任务校验完成！\r\n     共发现[%1]项错误!"))
        .arg(lines);
}

// The first text of both checks' overall edit.
inline QString CheckFileCountText(int files)
{
    return QStringLiteral("总共 [%1] 个文件需要检查").arg(files);
}

// The overall text while one channel file is checked.
inline QString CheckChannelText(const QString& railSide, const QString& trackName, int position, int files)
{
    return QStringLiteral("当前校验通道文件[%1 %2]  %3/%4 ").arg(railSide, trackName, QString::number(position), QString::number(files));
}

inline QString CheckCurrentFileText(const QString& dataPath)
{
    return QStringLiteral("当前文件:%1 ").arg(dataPath);
}
