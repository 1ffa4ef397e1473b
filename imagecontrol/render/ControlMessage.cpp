/*
 * Sends the control's messages and confirmations to the handlers set through the two setters or,
 * when none is set, to a modal QMessageBox with the fixed caption and renamed buttons. Each
 * handler lives in a function-local static, so it exists at first use and the setters and callers
 * share that one copy.
 */
#include "ControlMessage.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace {

std::function<void(const QString&)>& MessageHandler()
{
    static std::function<void(const QString&)> handler;
    return handler;
}

std::function<bool(const QString&)>& ConfirmHandler()
{
    static std::function<bool(const QString&)> handler;
    return handler;
}

const QString Caption = QStringLiteral("提示");

// The buttons speak the program's language whatever the system's is.
void NameButtons(QMessageBox& box)
{
    if (QAbstractButton* ok = box.button(QMessageBox::Ok))
        ok->setText(QStringLiteral("确定"));
    if (QAbstractButton* cancel = box.button(QMessageBox::Cancel))
        cancel->setText(QStringLiteral("取消"));
}

} // namespace

void ShowControlMessage(const QString& text)
{
    if (const auto& handler = MessageHandler()) {
        handler(text);
        return;
    }
    // No owner: the box stands on its own, like the original's system box.
    QMessageBox box(QMessageBox::Information, Caption, text, QMessageBox::Ok);
    NameButtons(box);
    box.exec();
}

bool ConfirmControlMessage(const QString& text)
{
    if (const auto& handler = ConfirmHandler())
        return handler(text);
    if (const auto& handler = MessageHandler()) {
        handler(text);
        return false;
    }
    QMessageBox box(QMessageBox::Information, Caption, text, QMessageBox::Ok | QMessageBox::Cancel);
    NameButtons(box);
    // Any answer other than the OK button, including closing the box, gives false.
    return box.exec() == QMessageBox::Ok;
}

void SetControlConfirmHandler(std::function<bool(const QString&)> handler)
{
    // Moving in an empty function makes the check in ConfirmControlMessage fail, so the message
    // handler or the dialog answers again.
    ConfirmHandler() = std::move(handler);
}

void SetControlMessageHandler(std::function<void(const QString&)> handler)
{
    MessageHandler() = std::move(handler);
}
