#pragma once
// A console has no message box: while this lives, every prompt of the
// program's classes (the defect store's messages among them) is written to
// the error stream and answered with OK.

#include "ShowPrompt.h"

#include <QTextStream>

class PromptsToStream
{
public:
    explicit PromptsToStream(QTextStream& err)
        : previous_(SetPromptHandler([&err](const PromptRequest& request) {
              err << "lumetra-admin: " << request.text << Qt::endl;
              return 1;
          }))
    {
    }
    ~PromptsToStream() { SetPromptHandler(previous_); }
    PromptsToStream(const PromptsToStream&) = delete;
    PromptsToStream& operator=(const PromptsToStream&) = delete;

private:
    PromptHandler previous_;
};
