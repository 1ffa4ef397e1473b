/*
 * Installs itself as the common dialog handler for its lifetime and puts the previous handler back
 * on destruction. Answers are taken in queue order.
 */
#include "CCommonDialogRecorder.h"

CCommonDialogRecorder::CCommonDialogRecorder()
{
    previous_ = SetCommonDialogHandler([this](const CommonDialogRequest& request) { return answer(request); });
}

CCommonDialogRecorder::~CCommonDialogRecorder() { SetCommonDialogHandler(previous_); }

CommonDialogAnswer CCommonDialogRecorder::answer(const CommonDialogRequest& request)
{
    requests_.append(request);
    if (answers_.empty())
        return CommonDialogAnswer::Cancelled();
    const CommonDialogAnswer next = answers_.front();
    answers_.pop_front();
    return next;
}
