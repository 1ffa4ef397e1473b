#pragma once
// The defect list's picture export: asks for a file name through the
// program's file dialog and writes the pictures of one defect (the image
// control's request) or of the selected defects behind the progress dialog,
// "缺陷图像导出". The work itself is CFaultExportBatch's. A region export
// raises the width and height of the records it is handed to at least 50;
// the defect list hands copies, so its rows keep the boxes as stored. The
// list keeps one exporter, which remembers the path chosen last.
// User-interface thread; the batch reads the open task's big files on the
// progress dialog's worker while this thread waits.

#include "ControlRecords.h"

#include <QString>
#include <functional>
#include <vector>

class CGlobalObject;
class QWidget;

class CFaultImageExport
{
public:
    CFaultImageExport(CGlobalObject& global, QWidget* dialogParent);

    // The image control's request for one defect: mode 0 whole image with its
    // box, else the box region. No progress and no closing message.
    void SaveOne(_FAULT_& record, int mode);
    // Ctrl+P (regions=false) / Ctrl+Z (regions=true): `selected` is asked
    // before the file dialog (nothing selected: nothing happens) and after it
    // (nothing left: a message for regions, silence for whole images).
    void ExportSelected(const std::function<std::vector<_FAULT_*>()>& selected, bool regions);
    // The last chosen export path.
    QString LastPath() const;

    static QString FileFilter();

private:
    // The chosen path, empty when cancelled; remembered as the last path.
    QString askPath(const QString& defaultName);

    CGlobalObject& global_;
    QWidget* dialogParent_;
    QString lastPath_;
};
