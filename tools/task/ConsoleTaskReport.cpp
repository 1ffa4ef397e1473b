/*
 * Remembers whether a progress line rewritten with carriage returns is still open on standard
 * error, so every message first ends it with a newline. Progress prints only when it reaches
 * another step of the current range.
 */
#include "ConsoleTaskReport.h"

#include <unistd.h>

ConsoleTaskReport::ConsoleTaskReport(bool quiet) : quiet_(quiet), terminal_(::isatty(STDERR_FILENO) == 1) {}

void ConsoleTaskReport::finish()
{
    if (progressOpen_)
        std::fputc('\n', stderr);
    progressOpen_ = false;
}

void ConsoleTaskReport::message(const QString& text)
{
    finish();
    std::fprintf(stderr, "%s\n", text.trimmed().toUtf8().constData());
}

void ConsoleTaskReport::showText(TaskTextTarget target, const QString& text)
{
    // The frame count edit of splitting repeats what the file's text says.
    if (!quiet_ && target != TaskTextTarget::FrameCount)
        message(text);
}

void ConsoleTaskReport::showProgress(const TaskProgress& progress)
{
    // A new range resets shownStep_, so its first position always prints.
    if (progress.hasRange()) {
        rangeStart_ = progress.rangeStart;
        rangeEnd_ = progress.rangeEnd;
        shownStep_ = -1;
    }
    if (quiet_ || !progress.hasPosition() || rangeEnd_ < rangeStart_)
        return;
    const int span = rangeEnd_ - rangeStart_ + 1;
    const int done = progress.position - rangeStart_ + 1;
    const int steps = terminal_ ? 100 : 4;
    // Steps are hundredths on a terminal and quarters otherwise: for range 1–400 off a terminal,
    // positions 100–199 fall in step 1 and print once. The 64-bit product keeps done * steps from
    // overflowing.
    const int step = span > 0 ? int(int64_t(done) * steps / span) : steps;
    if (step == shownStep_)
        return;
    shownStep_ = step;
    if (terminal_) {
        std::fprintf(stderr, "\r  %d/%d", progress.position, rangeEnd_);
        progressOpen_ = true;
    } else {
        std::fprintf(stderr, "  %d/%d\n", progress.position, rangeEnd_);
    }
    std::fflush(stderr);
}

void ConsoleTaskReport::addProblem(const TaskProblem& problem)
{
    // lines_ feeds the count in the end text, and the flush keeps lines in order when output is
    // piped.
    ++lines_;
    std::fprintf(stdout, "%s\n", problem.line.toUtf8().constData());
    std::fflush(stdout);
}

void ConsoleTaskReport::trace(const QString& line)
{
    message(line);
}
