/*
 * Every dialog request becomes a CommonDialogRequest and goes through ask. An installed handler
 * answers ask; otherwise it opens a QColorDialog or a QFileDialog. The public Ask functions reduce
 * the answer to a path, a list or a colour. A folder browser can be given a taller, captioned,
 * status-lined look, and that forces the widget-based dialog. Design-style filter and extension
 * strings are converted to Qt's forms here.
 */
#include "CommonDialogs.h"

#include "ColorRef.h"
#include "SeamHandler.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>

#include <algorithm>
#include <tuple>

namespace {

// Shared by the whole process; SetCommonDialogHandler swaps it.
SeamHandler<CommonDialogHandler> dialogHandler;

CommonDialogAnswer runFileDialog(QWidget* parent, const CommonDialogRequest& request)
{
    QFileDialog dialog(parent, request.title);
    dialog.setNameFilters(NameFiltersFromDesign(request.filter));
    dialog.setDefaultSuffix(SuffixFromDefaultExtension(request.defaultExtension));
    const QFileInfo start(request.path);
    // A folder path opens there. A file path opens its folder with the name preselected. An empty
    // path leaves Qt's default directory.
    if (start.isDir()) {
        dialog.setDirectory(request.path);
    } else if (!request.path.isEmpty()) {
        dialog.setDirectory(start.absolutePath());
        dialog.selectFile(start.fileName());
    }
    switch (request.kind) {
    case CommonDialogRequest::Kind::OpenFiles:
        dialog.setFileMode(QFileDialog::ExistingFiles);
        break;
    case CommonDialogRequest::Kind::SaveFile:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        break;
    case CommonDialogRequest::Kind::Folder:
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        ApplyFolderBrowserLook(dialog, request.look);
        break;
    // OpenFile falls here. Colour requests never reach this function, because ask routes them to
    // runColourDialog.
    default:
        dialog.setFileMode(QFileDialog::ExistingFile);
        break;
    }
    if (dialog.exec() != QDialog::Accepted)
        return CommonDialogAnswer::Cancelled();
    return {true, dialog.selectedFiles()};
}

void showTitleAboveTheList(QFileDialog& dialog, const QString& caption)
{
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (grid) {
        // The label takes the window title before it is replaced below, so the request's title
        // shows above the list.
        auto* title = new QLabel(dialog.windowTitle(), &dialog);
        title->setObjectName(QStringLiteral("folderTitleLine"));
        // The layout has no free row above the list: the title takes a new
        // top row, the others move one down.
        QList<std::tuple<QLayoutItem*, int, int, int, int>> items;
        while (grid->count() > 0) {
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            // Always index 0, because takeAt(0) shifts the remaining items down.
            grid->getItemPosition(0, &row, &column, &rowSpan, &columnSpan);
            items.append({grid->takeAt(0), row, column, rowSpan, columnSpan});
        }
        for (const auto& [item, row, column, rowSpan, columnSpan] : items)
            grid->addItem(item, row + 1, column, rowSpan, columnSpan);
        grid->addWidget(title, 0, 0, 1, grid->columnCount());
    }
    // Without a grid layout, only the window caption changes and no title line is added.
    dialog.setWindowTitle(caption);
}

CommonDialogAnswer runColourDialog(QWidget* parent, const CommonDialogRequest& request)
{
    const QColor chosen = QColorDialog::getColor(ColorRefToQColor(request.colour), parent, request.title);
    // QColorDialog gives an invalid colour when cancelled.
    if (!chosen.isValid())
        return CommonDialogAnswer::Cancelled();
    return {true, {}, QColorToColorRef(chosen)};
}

CommonDialogAnswer ask(QWidget* parent, const CommonDialogRequest& request)
{
    // The handler answers every kind, colour included, and nothing is shown.
    if (const CommonDialogHandler handler = dialogHandler.Current())
        return handler(request);
    if (request.kind == CommonDialogRequest::Kind::Colour)
        return runColourDialog(parent, request);
    return runFileDialog(parent, request);
}

QString firstPath(const CommonDialogAnswer& answer)
{
    // A cancelled or empty answer gives an empty string.
    return answer.accepted && !answer.paths.isEmpty() ? answer.paths.front() : QString();
}

} // namespace

CommonDialogHandler SetCommonDialogHandler(CommonDialogHandler handler)
{
    return dialogHandler.Replace(std::move(handler));
}

QString AskOpenFileName(QWidget* parent, const QString& title, const QString& path, const QString& filter,
                        const QString& defaultExtension)
{
    const CommonDialogRequest request{CommonDialogRequest::Kind::OpenFile, title, path, filter, defaultExtension};
    return firstPath(ask(parent, request));
}

QStringList AskOpenFileNames(QWidget* parent, const QString& title, const QString& path, const QString& filter)
{
    const CommonDialogAnswer answer = ask(parent, {CommonDialogRequest::Kind::OpenFiles, title, path, filter});
    return answer.accepted ? answer.paths : QStringList();
}

QString AskSaveFileName(QWidget* parent, const QString& title, const QString& path, const QString& filter,
                        const QString& defaultExtension)
{
    const CommonDialogRequest request{CommonDialogRequest::Kind::SaveFile, title, path, filter, defaultExtension};
    const QString chosen = firstPath(ask(parent, request));
    // Example: "report" with "*.txt" becomes "report.txt"; a cancelled dialog stays empty.
    return chosen.isEmpty() ? chosen : WithDefaultExtension(chosen, defaultExtension);
}

QString AskFolder(QWidget* parent, const QString& title, const QString& path, const FolderBrowserLook& look)
{
    CommonDialogRequest request{CommonDialogRequest::Kind::Folder, title, path};
    request.look = look;
    return firstPath(ask(parent, request));
}

void ApplyFolderBrowserLook(QFileDialog& dialog, const FolderBrowserLook& look)
{
    // With nothing to change, the platform dialog is kept.
    if (look.extraHeight <= 0 && !look.statusLine && look.caption.isEmpty())
        return;
    // A platform dialog has no layout of ours to add a line to or to stretch.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (!look.caption.isEmpty())
        showTitleAboveTheList(dialog, look.caption);
    if (look.statusLine && dialog.layout()) {
        auto* status = new QLabel(&dialog);
        status->setObjectName(QStringLiteral("folderStatusLine"));
        status->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // The status line starts at the current directory and then follows both the highlighted
        // entry and each folder entered.
        const auto show = [status](const QString& path) { status->setText(QDir::toNativeSeparators(path)); };
        show(dialog.directory().absolutePath());
        QObject::connect(&dialog, &QFileDialog::currentChanged, status, show);
        QObject::connect(&dialog, &QFileDialog::directoryEntered, status, show);
        // A grid gets the status line as a new bottom row across all columns; another layout just
        // appends it.
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
            grid->addWidget(status, grid->rowCount(), 0, 1, grid->columnCount());
        else
            dialog.layout()->addWidget(status);
    }
    // The folder list is the part that stretches, so it takes the height.
    const QSize plain = dialog.sizeHint();
    // A negative extraHeight adds nothing.
    dialog.resize(plain.width(), plain.height() + std::max(0, look.extraHeight));
}

std::optional<quint32> AskColour(QWidget* parent, quint32 initial)
{
    CommonDialogRequest request{CommonDialogRequest::Kind::Colour};
    request.colour = initial;
    const CommonDialogAnswer answer = ask(parent, request);
    if (!answer.accepted)
        return std::nullopt;
    // Only the low 24 bits are kept, whatever a handler put above them.
    return answer.colour & 0xFFFFFF;
}

QStringList NameFiltersFromDesign(const QString& filter)
{
    // Parts come in description/pattern pairs. An odd last part and trailing empty pairs such as
    // those from "||" are dropped.
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        const QString patterns = QString(parts[i + 1]).replace(u';', u' ').trimmed();
        if (description.isEmpty() || patterns.isEmpty())
            continue;
        // Qt takes the patterns from the last parentheses of the text.
        const QString shown = QStringLiteral("(%1)").arg(patterns);
        // Example: "Images|*.png;*.jpg" becomes "Images (*.png *.jpg)". A description that already
        // ends with "(*.png *.jpg)" is kept as it is.
        filters.append(description.endsWith(shown) ? description : QStringLiteral("%1 %2").arg(description, shown));
    }
    return filters;
}

QString SuffixFromDefaultExtension(const QString& defaultExtension)
{
    QString suffix = defaultExtension.trimmed();
    // Every leading star and dot is removed, so "*.txt", ".txt" and "txt" all give "txt".
    while (suffix.startsWith(u'*') || suffix.startsWith(u'.'))
        suffix.remove(0, 1);
    return suffix;
}

QString WithDefaultExtension(const QString& path, const QString& defaultExtension)
{
    const QString suffix = SuffixFromDefaultExtension(defaultExtension);
    // A name that already has any suffix keeps it; "report.csv" stays "report.csv" even when the
    // default is "txt".
    if (suffix.isEmpty() || path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + u'.' + suffix;
}
