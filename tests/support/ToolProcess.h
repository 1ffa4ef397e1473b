#pragma once
// Runs one of the build's command-line tools as a process and keeps what it
// said on each channel, for the tools' tests.

#include <QProcess>
#include <QString>
#include <QStringList>

struct ToolRun
{
    int status = -1;  // -1 when the tool did not end normally within a minute
    QString out;
    QString err;

    // Standard output's non-empty lines.
    QStringList lines() const { return out.split(u'\n', Qt::SkipEmptyParts); }
};

inline ToolRun RunToolProcess(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    ToolRun run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.status = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}
