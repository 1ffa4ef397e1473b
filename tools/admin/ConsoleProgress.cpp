#include "ConsoleProgress.h"

#include "CMessageBoxStyle.h"

namespace {

// The design's texts end lines with "\r\n" for the message box.
QString ConsoleText(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed();
}

} // namespace

void ConsoleProgress::SetMessage(QString text)
{
    err_ << ConsoleText(text) << Qt::endl;
}

void ConsoleProgress::SetPos(int position)
{
    err_ << position << '%' << Qt::endl;
}

int ConsoleProgress::ShowMessage(QString text, QString caption, int type)
{
    err_ << caption << ": " << ConsoleText(text) << Qt::endl;
    return (type & 0xF) == 4 ? MessageBoxCodes::IdYes : MessageBoxCodes::IdOk;
}
