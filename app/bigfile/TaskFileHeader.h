#pragma once
// What a channel big file's header says, as a task file record: the one
// mapping shared by the channel reader and task import. The frame size is
// that of frame 1 where it can be measured, since some recorders write a
// nominal size into the header. Any thread (the big-file reader is safe from
// several); cost: one frame fetch and one JPEG header read.

#include "ILumetraDBInterface.h"

#include <QDate>
#include <QLoggingCategory>
#include <QString>
#include <QTime>

class CTaskChannel;

Q_DECLARE_LOGGING_CATEGORY(lcBigFile)

using TaskFileRecord = ILumetraDBInterface::_TASK_TRACK_FILE_STRUCT_;

// Fills `file` from the open channel's header; members the header does not
// hold (ids, names of the channel, TaskName) are left as they are.
void ReadTaskFileHeader(const CTaskChannel& channel, TaskFileRecord* file);

// The section name the header carries (may be empty).
QString HeaderSectionName(const CTaskChannel& channel);

// Header date and time texts. Writers store "yyyy-MM-dd" and "HH:mm:ss";
// older recorders also wrote '/' or '.' between the parts and left out the
// leading zeros or the seconds. Anything else is an invalid value.
QDate ParseHeaderDate(const QString& text);
QTime ParseHeaderTime(const QString& text);
