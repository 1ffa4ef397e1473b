#include "CMaxImage_Dlg.h"

#include "CMessageEvent.h"

#include <QCloseEvent>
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
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        returnControl();
        break;
    default:
        QDialog::keyPressEvent(event);
        break;
    }
}

void CMaxImage_Dlg::closeEvent(QCloseEvent* event)
{
    if (isVisible())
        returnControl();
    event->accept();
}

void CMaxImage_Dlg::returnControl()
{
    hide();
    QCoreApplication::postEvent(frame_, new CMessageEvent(Messages::ControlToView));
}
