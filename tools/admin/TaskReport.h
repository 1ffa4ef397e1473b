#pragma once
// `lumetra-admin report --task ID --kind image|review --inspector NAME
// --reviewer NAME [--max N] [--db DIR|DB] --pdf OUT.pdf`: the program's
// image-and-text or review report of a stored task, written as PDF instead of
// previewed. The defects are the valid ones of the task's defect file in the
// defect list's unsorted, unfiltered order; the pictures are cut from the
// task's channel files. One report goes to OUT.pdf, several to OUT-1.pdf,
// OUT-2.pdf, ... (each path written is printed on `out`). Needs a
// QGuiApplication (fonts, PDF). Answers an exit code (Admin::Exit*).

#include <QStringList>
#include <QTextStream>

int ReportTask(const QStringList& args, QTextStream& out, QTextStream& err);
