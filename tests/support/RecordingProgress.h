#pragma once
// An IPrgDlgNotify that keeps what a work function reports: its texts, its
// positions and the messages it shows (each answered with 1).

#include "IPrgDlgNotify.h"

#include <QStringList>
#include <vector>

class RecordingProgress : public IPrgDlgNotify
{
public:
    std::vector<int> positions;
    QStringList messages;
    QStringList prompts;

    void SetMessage(QString text) override { messages << text; }
    void SetPos(int position) override { positions.push_back(position); }
    void Finish() override {}
    int ShowMessage(QString text, QString, int) override
    {
        prompts << text;
        return 1;
    }
};
