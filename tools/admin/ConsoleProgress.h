#pragma once
// The progress dialog's notify interface on a console: messages, positions
// and prompts as lines on `err`; every prompt is answered as its first
// button ("确定" or "是"), since a script cannot answer. One thread.

#include "IPrgDlgNotify.h"

#include <QTextStream>

class ConsoleProgress : public IPrgDlgNotify
{
public:
    explicit ConsoleProgress(QTextStream& err) : err_(err) {}

    void SetMessage(QString text) override;
    void SetPos(int position) override;
    void Finish() override {}
    int ShowMessage(QString text, QString caption, int type) override;

private:
    QTextStream& err_;
};
