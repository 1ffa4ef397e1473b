#pragma once
// The checks of the channel and template editors, without a window: the
// dialogs collect their controls into these inputs and show the texts
// answered here.

#include "BaseDataRecords.h"

#include <QString>

// What the add/modify channel dialog holds when OK is pressed.
struct ChannelDialogInput
{
    bool definitionChosen = false;
    double scale = 0;
    QString subDirectory;
    QString railSide;
    double vertResolution = 0;
    double horzResolution = 0;
    QString goBack;
};

class CChannelEditRules
{
public:
    static constexpr int MaxTemplateChannels = 6;

    // One line per failed check in the dialog's order; empty when the input
    // may be stored.
    static QString ChannelProblems(const ChannelDialogInput& input);
    // The prompt for a non-empty ChannelProblems().
    static QString ChannelProblemsMessage(const QString& problems);

    // The text refusing a template of this name and number of checked
    // channels, or empty when it may be stored.
    static QString TemplateProblem(const QString& name, int checkedChannels);

    // True when any edited field differs (exact comparisons): only then is
    // a modified channel stored.
    static bool IsModified(const _TRACK_DEFINE_STRUCT_& before, const _TRACK_DEFINE_STRUCT_& after);
};
