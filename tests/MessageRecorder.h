#pragma once

#include "Messages.h"

#include <QList>

// Records every message instead of showing it, and answers with a chosen button.
class MessageRecorder {
public:
    explicit MessageRecorder(MsgAnswer answer = MsgAnswer::Ok)
    {
        Previous = SetMessageHandler([this, answer](const MessageRequest& request) {
            Messages.append(request);
            return answer;
        });
    }
    ~MessageRecorder() { SetMessageHandler(Previous); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    QList<MessageRequest> Messages;

private:
    MessageHandler Previous;
};
