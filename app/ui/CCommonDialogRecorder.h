#pragma once
// Records every file, folder and colour dialog while it lives and answers
// each with the next queued answer; with nothing queued the dialog counts as
// cancelled. Nothing modal blocks a headless test.

#include "CommonDialogs.h"

#include <QList>
#include <deque>

class CCommonDialogRecorder
{
public:
    CCommonDialogRecorder();
    ~CCommonDialogRecorder();
    CCommonDialogRecorder(const CCommonDialogRecorder&) = delete;
    CCommonDialogRecorder& operator=(const CCommonDialogRecorder&) = delete;

    // The next dialog chooses this file or folder (several for OpenFiles).
    void QueuePath(const QString& path) { QueuePaths({path}); }
    void QueuePaths(const QStringList& paths) { answers_.push_back({true, paths}); }
    void QueueColour(quint32 colour) { answers_.push_back({true, {}, colour}); }
    void QueueCancel() { answers_.push_back(CommonDialogAnswer::Cancelled()); }

    const QList<CommonDialogRequest>& Requests() const { return requests_; }

private:
    CommonDialogAnswer answer(const CommonDialogRequest& request);

    CommonDialogHandler previous_;
    QList<CommonDialogRequest> requests_;
    std::deque<CommonDialogAnswer> answers_;
};
