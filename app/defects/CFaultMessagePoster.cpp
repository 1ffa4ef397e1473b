/*
 * Posts an event to the set target while it exists, otherwise to the main frame; with neither,
 * deletes it.
 */
#include "CFaultMessagePoster.h"

#include "CGlobalObject.h"
#include "CMainFrame.h"

#include <QCoreApplication>

void CFaultMessagePoster::Post(QEvent* event) const
{
    QObject* target = target_ ? target_.data() : static_cast<QObject*>(global_.GetMainFrame());
    if (target)
        QCoreApplication::postEvent(target, event);
    else
        delete event;
}
