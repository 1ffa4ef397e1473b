#pragma once
// The values of the drawing parameters dialog as a record: read from the
// option table and the channel definitions as the dialog shows them (its own
// defaults for absent keys, which differ from those the control gets), checked
// as the dialog checks them on OK, and written back key by key where they
// differ from what was read. No window: the dialog only shows and edits a
// record. Store calls are synchronous, on the calling thread.

#include "BaseDataRecords.h"
#include "ILumetraDBInterface.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

class CImageOptionValues
{
public:
    using Task = ILumetraDBInterface::_DB_TASK_STRUCT_;

    // A list without a chosen entry.
    static constexpr int NoChoice = -1;
    static constexpr int SwitchCount = 7;
    // The switches in the order they are read, shown and written.
    static const std::array<const char*, SwitchCount>& SwitchKeys();
    static constexpr int DivLineSwitch = 0;
    static constexpr int DivFullSwitch = 1;

    // The six drop-down lists in the order they are checked, then the two
    // numbers.
    enum class Field { HorzAlign, VertAlign, FramesPerScreen, PaintMode, HScrollSpeed, VScrollSpeed, TrackScale, Zoom };

    // One entry of a drop-down list: its text and its item data.
    struct Choice
    {
        QString text;
        int data;
    };
    // The entries of a list field (none for the two numbers).
    static const std::vector<Choice>& ChoicesFor(Field field);

    // What refuses the values on OK, with the text to show and where to put
    // the focus.
    struct Problem
    {
        Field field;
        QString message;
        int channelIndex = -1;   // TrackScale only: the channel to select
    };

    quint32 BackColor = 0xFFFFFF;
    quint32 ForeColor = 0x000000;
    int HorzAlign = 0;
    int VertAlign = 0;
    int FramesPerScreen = 1;
    int PaintMode = 0;
    int HScrollSpeed = 1;
    int VScrollSpeed = 1;
    double Zoom = 0.4;
    // Stored values as read; written back as 0 or 1 of the tick state.
    std::array<int, SwitchCount> Switches{};
    // The open task's channels in the order of its files, each a copy whose
    // scale the dialog edits; empty without a task.
    std::vector<_TRACK_DEFINE_STRUCT_> Channels;

    // The values as stored; `openTask` null when no task is open.
    static CImageOptionValues Load(ILumetraDBInterface* store, const Task* openTask);

    // The dialog's "默认": every value but "DivFull" back to its default.
    void RestoreDefaults();
    // The first value the dialog refuses, in the dialog's order.
    std::optional<Problem> FirstProblem() const;
    // Writes every value that differs from `loaded`, in the dialog's order;
    // answers the keys written ("TrackScale:<id>" for a channel scale) and
    // adds those the store refused to `refused`.
    QStringList WriteChanges(ILumetraDBInterface& store, const CImageOptionValues& loaded,
                             QStringList* refused = nullptr) const;

    // The item data chosen in a list field (NoChoice when none); the two
    // numbers are no list and have none.
    int ChoiceOf(Field field) const;
    void SetChoice(Field field, int data);

    static bool IsTicked(int stored) { return stored != 0; }
};
