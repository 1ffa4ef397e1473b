#pragma once
// How the file tools' engines (verification, continuity check, splitting)
// tell their caller what they do. The dialogs forward each call to their
// controls; lumetra-task prints them. The engines call it on the thread that
// runs them and never from a thread of their own; the texts are the finished
// texts to show, so every caller shows exactly the same lines.

#include <QString>

// Which edit of the dialog a text goes to.
enum class TaskTextTarget
{
    Overall = 0,      // "总体进度:"
    CurrentFile = 1,  // "校验文件:" / "当前分割文件:"
    FrameCount = 2,   // "文件总帧数:" (splitting only)
};

enum class TaskProblemKind
{
    SizeOrBreak = 0,  // verification: wrong frame size; continuity: a break
    ReadError = 1,    // the frame (or, with frame -1, the whole file) cannot be read
    DecodeError = 2,  // the frame's picture does not decode (full decode only)
};

// One found problem; `line` is the list line, ready to show.
struct TaskProblem
{
    QString text;   // the channel's name, or the file's message for frame -1
    int frame = -1;
    TaskProblemKind kind = TaskProblemKind::ReadError;
    QString line;
};

// A step of the progress bar. A range is applied only when both ends are
// greater than 0, and applying it also moves the bar to the range start; the
// position is applied only when it is at least `lowestPosition`.
struct TaskProgress
{
    int rangeStart = 0;
    int rangeEnd = 0;
    int position = -1;
    int lowestPosition = 0;

    bool hasRange() const { return rangeStart > 0 && rangeEnd > 0; }
    bool hasPosition() const { return position >= lowestPosition; }
};

class ITaskReport
{
public:
    virtual ~ITaskReport() = default;

    virtual void showText(TaskTextTarget target, const QString& text) = 0;
    virtual void showProgress(const TaskProgress& progress) = 0;
    virtual void addProblem(const TaskProblem& problem) = 0;
    // A message for the developer (a channel file skipped and why).
    virtual void trace(const QString& line) = 0;
};
