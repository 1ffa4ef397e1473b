#include "ControlMessage.h"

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

} // namespace

void ShowControlMessage(const QString& text)
{
    if (const auto& handler = MessageHandler()) {
        handler(text);
        return;
    }
    // No owner: the box stands on its own, like the original's system box.
    QMessageBox box(QMessageBox::Information, Caption, text, QMessageBox::Ok);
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
    return box.exec() == QMessageBox::Ok;
}

void SetControlConfirmHandler(std::function<bool(const QString&)> handler)
{
    ConfirmHandler() = std::move(handler);
}

void SetControlMessageHandler(std::function<void(const QString&)> handler)
{
    MessageHandler() = std::move(handler);
}
