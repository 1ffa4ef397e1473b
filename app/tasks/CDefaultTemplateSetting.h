#pragma once
// The channel template import used last: "VALUE" of section "TEMPLATE" in
// "default_setting.ini" of the program directory (-1 when none), and which
// of the store's templates it selects. Main thread; cost: one small file.

#include "ILumetraDBInterface.h"

#include <QString>
#include <vector>

class CDefaultTemplateSetting
{
public:
    static constexpr int kNone = -1;

    static QString FilePath(const QString& programDirectory);
    static int Read(const QString& programDirectory);
    // Written whole under a temporary name and then renamed.
    static bool Write(const QString& programDirectory, int templateId);

    // The template whose id is `remembered`, else the first; kNone without templates.
    static int Choose(const std::vector<ILumetraDBInterface::_channel_template_>& templates, int remembered);
};
