// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Stand-ins that record what the program would show or start, or answer what it would ask the
// system, installed for as long as they live; the real ones come back when they go.

#include "platform/launcher.h"
#include "platform/msgbox.h"
#include "platform/volumes.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace quillon::testing {

struct Message {
    QString prompt;
    int style = 0;
    QString title;
};

class MessageRecorder {
public:
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;
    MessageRecorder() = default;

    QList<Message> messages;

private:
    const Replaceable<platform::MsgBoxHandler>::Scope m_answering =
        platform::MsgBoxService().Replace(
            [this](const QString& prompt, int style, const QString& title) {
                messages.append({prompt, style, title});
            });
};

// Every start is recorded and answered with `succeeds`; nothing is run.
class LaunchRecorder : public platform::Launcher {
public:
    LaunchRecorder() = default;
    LaunchRecorder(const LaunchRecorder&) = delete;
    LaunchRecorder& operator=(const LaunchRecorder&) = delete;

    bool Start(const platform::StartRequest& request) override {
        started.append(request);
        return succeeds;
    }

    QList<platform::StartRequest> started;
    bool succeeds = true;

private:
    const Replaceable<platform::Launcher*>::Scope m_launching =
        platform::LauncherService().Replace(this);
};

// A mount table of the test's own in place of the system's.
class VolumeTable {
public:
    explicit VolumeTable(std::vector<platform::Volume> volumes)
        : m_table(platform::VolumeService().Replace([volumes] { return volumes; })) {}
    // Each root as an ext4 file system of one device.
    explicit VolumeTable(const QStringList& roots) : VolumeTable(Ext4Volumes(roots)) {}

private:
    static std::vector<platform::Volume> Ext4Volumes(const QStringList& roots) {
        std::vector<platform::Volume> volumes;
        for (const QString& root : roots) {
            volumes.push_back({root, QStringLiteral("ext4"), QStringLiteral("/dev/sda1"), {}});
        }
        return volumes;
    }

    const Replaceable<platform::VolumeSource>::Scope m_table;
};

} // namespace quillon::testing
