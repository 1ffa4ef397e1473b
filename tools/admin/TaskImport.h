#pragma once
// `lumetra-admin import DIR [--db DIR|DB] [--template ID] [--name NAME]`:
// registers the run in task directory DIR as a task, through the program's
// own import engine. The channels are those of the template (default: the
// one import used last, else the store's first); the task is named after the
// first readable header unless --name is given. Progress and messages go to
// `err`, the new TaskID to `out`. Answers an exit code (Admin::Exit*).

#include <QStringList>
#include <QTextStream>

int ImportTask(const QStringList& args, QTextStream& out, QTextStream& err);
