#include "CMaxImage_Dlg.h"

#include "CMessageEvent.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

CMaxImage_Dlg::CMaxImage_Dlg(QWidget* frame) : QDialog(frame, Qt::Window | Qt::FramelessWindowHint), frame_(frame)
{
    setObjectName(QStringLiteral("CMaxImage_Dlg"));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->geometry());
}

void CMaxImage_Dlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape) {
        QDialog::keyPressEvent(event);
        return;
    }
    hide();
    QCoreApplication::postEvent(frame_, new CMessageEvent(Messages::ControlToView));
}
