#pragma once
// The program's file, folder and colour dialogs. Each is modal on the
// user-interface thread and answers what the operator chose, or nothing when
// cancelled. While a handler is installed (tests, headless runs) the handler
// answers instead and nothing is shown, as with the prompt seam. Filters are
// written as the design writes them ("文本文件 (*.txt)|*.txt|所有文件 (*.*)|*.*||").

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

struct CommonDialogRequest
{
    enum class Kind { OpenFile, OpenFiles, SaveFile, Folder, Colour };
    Kind kind = Kind::OpenFile;
    QString title;
    QString path;              // starting folder or proposed file
    QString filter;            // the design's form
    QString defaultExtension;  // "txt" or "*.BIMF": appended to a name without one
    quint32 colour = 0;        // Windows RGB, Colour only
};

struct CommonDialogAnswer
{
    bool accepted = false;
    QStringList paths;
    quint32 colour = 0;

    static CommonDialogAnswer Cancelled() { return {}; }
};

using CommonDialogHandler = std::function<CommonDialogAnswer(const CommonDialogRequest&)>;

// Replaces the handler for the whole process; returns the previous one.
CommonDialogHandler SetCommonDialogHandler(CommonDialogHandler handler);

// Empty (or nothing) when cancelled.
QString AskOpenFileName(QWidget* parent, const QString& title, const QString& path, const QString& filter,
                        const QString& defaultExtension = {});
QStringList AskOpenFileNames(QWidget* parent, const QString& title, const QString& path, const QString& filter);
QString AskSaveFileName(QWidget* parent, const QString& title, const QString& path, const QString& filter,
                        const QString& defaultExtension = {});
QString AskFolder(QWidget* parent, const QString& title, const QString& path);
std::optional<quint32> AskColour(QWidget* parent, quint32 initial);

// "文本文件 (*.txt)|*.txt|所有文件 (*.*)|*.*||" as Qt name filters.
QStringList NameFiltersFromDesign(const QString& filter);
// "*.BIMF" or ".txt" as a suffix without dot: "BIMF", "txt".
QString SuffixFromDefaultExtension(const QString& defaultExtension);
// The name with the default extension added when it has no extension of its own.
QString WithDefaultExtension(const QString& path, const QString& defaultExtension);
