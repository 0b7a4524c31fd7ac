#pragma once

// Stand-ins that record what the program would show or start, installed for as long as they
// live; the real message box and program start come back when they go.

#include "platform/launcher.h"
#include "platform/msgbox.h"

#include <QList>
#include <QString>

namespace quillon::testing {

struct Message {
    QString prompt;
    int style = 0;
    QString title;
};

class MessageRecorder {
public:
    MessageRecorder() {
        platform::SetMsgBoxHandler([this](const QString& prompt, int style, const QString& title) {
            messages.append({prompt, style, title});
        });
    }
    ~MessageRecorder() { platform::SetMsgBoxHandler({}); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    QList<Message> messages;
};

// Every start is recorded and answered with `succeeds`; nothing is run.
class LaunchRecorder : public platform::Launcher {
public:
    LaunchRecorder() { platform::SetLauncher(this); }
    ~LaunchRecorder() override { platform::SetLauncher(nullptr); }
    LaunchRecorder(const LaunchRecorder&) = delete;
    LaunchRecorder& operator=(const LaunchRecorder&) = delete;

    bool Start(const platform::StartRequest& request) override {
        started.append(request);
        return succeeds;
    }

    QList<platform::StartRequest> started;
    bool succeeds = true;
};

} // namespace quillon::testing
