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

class QFileDialog;
class QWidget;

// How a folder browser differs from the platform's plain one: taller by
// `extraHeight` pixels (its folder list takes the room, its buttons and
// bottom edge move down), a status line under the list that shows the
// selected path, and a window caption of its own (the request's title is then
// shown above the list instead).
struct FolderBrowserLook
{
    int extraHeight = 0;
    bool statusLine = false;
    QString caption;
};

struct CommonDialogRequest
{
    enum class Kind { OpenFile, OpenFiles, SaveFile, Folder, Colour };
    Kind kind = Kind::OpenFile;
    QString title;
    QString path;              // starting folder or proposed file
    QString filter;            // the design's form
    QString defaultExtension;  // "txt" or "*.BIMF": appended to a name without one
    quint32 colour = 0;        // Windows RGB, Colour only
    FolderBrowserLook look;    // Folder only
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
QString AskFolder(QWidget* parent, const QString& title, const QString& path, const FolderBrowserLook& look = {});
std::optional<quint32> AskColour(QWidget* parent, quint32 initial);

// Gives a widget-based folder dialog the look asked for; the status line is
// the label named "folderStatusLine". Called before the dialog is shown.
void ApplyFolderBrowserLook(QFileDialog& dialog, const FolderBrowserLook& look);

// "文本文件 (*.txt)|*.txt|所有文件 (*.*)|*.*||" as Qt name filters.
QStringList NameFiltersFromDesign(const QString& filter);
// "*.BIMF" or ".txt" as a suffix without dot: "BIMF", "txt".
QString SuffixFromDefaultExtension(const QString& defaultExtension);
// The name with the default extension added when it has no extension of its own.
QString WithDefaultExtension(const QString& path, const QString& defaultExtension);
