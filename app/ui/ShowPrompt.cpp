#include "ShowPrompt.h"

#include "CMessageBox.h"
#include "SeamHandler.h"

#include <QApplication>
#include <QDebug>
#include <QThread>

namespace {
SeamHandler<PromptHandler> promptHandler;
}

int ShowPrompt(QWidget* parent, const QString& text, const QString& caption, unsigned type)
{
    if (const PromptHandler handler = promptHandler.Current())
        return handler(PromptRequest{text, caption, type});
    QCoreApplication* application = QCoreApplication::instance();
    // A command-line tool has no windows: the text still reaches the user.
    if (!qobject_cast<QApplication*>(application)) {
        qWarning().noquote() << caption << text;
        return MessageBoxCodes::IdClosed;
    }
    // Workers (task loading, the store during an import) may prompt too: the
    // box is shown by the user-interface thread while the worker waits.
    if (QThread::currentThread() != application->thread()) {
        int result = MessageBoxCodes::IdClosed;
        QMetaObject::invokeMethod(
            application, [&] { result = ShowPrompt(nullptr, text, caption, type); }, Qt::BlockingQueuedConnection);
        return result;
    }
    CMessageBox box(parent, text, caption, type);
    return box.RunModal();
}

PromptHandler SetPromptHandler(PromptHandler handler) { return promptHandler.Replace(std::move(handler)); }
