#include "CMaxImage_Dlg.h"

#include "CMessageEvent.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QShortcut>

CMaxImage_Dlg::CMaxImage_Dlg(QWidget* frame) : QDialog(frame, Qt::Window | Qt::FramelessWindowHint), frame_(frame)
{
    setObjectName(QStringLiteral("CMaxImage_Dlg"));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->geometry());
    // The borrowed control takes the keys it is given, so while the window is
    // active the keys that end full screen are its shortcuts, seen first.
    for (const QKeySequence key :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)})
        connect(new QShortcut(key, this), &QShortcut::activated, this, &CMaxImage_Dlg::returnControl);
}

void CMaxImage_Dlg::reject() { returnControl(); }

void CMaxImage_Dlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        returnControl();
    else
        QDialog::keyPressEvent(event);
}

void CMaxImage_Dlg::returnControl()
{
    if (!isVisible())
        return;
    hide();
    QCoreApplication::postEvent(frame_, new CMessageEvent(Messages::ControlToView));
}
