#pragma once
// Where the defect list's messages to the image control go (1037 show, 1038
// remove, 1039 update): the main frame unless a target was set. A message
// with nowhere to go is dropped, never leaked. User-interface thread.

#include <QPointer>

class CGlobalObject;
class QEvent;
class QObject;

class CFaultMessagePoster
{
public:
    explicit CFaultMessagePoster(CGlobalObject& global) : global_(global) {}

    void SetTarget(QObject* target) { target_ = target; }
    // Takes the event over.
    void Post(QEvent* event) const;

private:
    CGlobalObject& global_;
    QPointer<QObject> target_;
};
