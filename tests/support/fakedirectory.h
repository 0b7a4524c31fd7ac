// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A directory a test makes up, for the listing's reader and writer: its names, what examining
// each file gives, a removal of the directory part way, and a gate at which a request waits, as
// one held up by a slow or hung file system does, until the test opens it.

#include "platform/direntries.h"
#include "platform/failure.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace quillon::testing {

// Lets requests through once the test opens it. Shared by the test and the directory, so that a
// request left waiting by a reader that has gone still finds it. A gate that is never opened lets
// its requests through after a few seconds, so that a fault under test ends as a failure, not
// a hang.
class Gate {
public:
    void Open() {
        {
            const std::lock_guard lock(m_mutex);
            m_open = true;
        }
        m_changed.notify_all();
    }
    bool IsOpen() const {
        const std::lock_guard lock(m_mutex);
        return m_open;
    }
    // Whether a request has come to the gate.
    bool Reached() const {
        const std::lock_guard lock(m_mutex);
        return m_reached;
    }
    // Whether the last request that waited went through by the time limit, not by Open.
    bool TimedOut() const {
        const std::lock_guard lock(m_mutex);
        return m_timedOut;
    }
    void Pass() {
        std::unique_lock lock(m_mutex);
        m_reached = true;
        if (!m_changed.wait_for(lock, std::chrono::seconds(10), [this] { return m_open; })) {
            m_timedOut = true;
        }
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
    bool m_reached = false;
    bool m_timedOut = false;
};

struct FakeFile {
    QByteArray name;
    platform::Examination examination = platform::Examination::Done;
    int error = 0;
    // As the examination gives them: 32 for a plain file, 34 for a hidden one, 4 for a FIFO.
    int attributes = platform::attr::Archive;
    qint64 size = 0;
    qint64 modified = 0;
    // Examining this file finds the directory removed, as an rm -r that has reached it does.
    bool removesDirectory = false;
    // Examining this file waits at the directory's gate.
    bool waits = false;
    bool readOnly = false;
};

class FakeDirectory : public platform::DirectorySource {
public:
    FakeDirectory(QStringList directories, std::vector<FakeFile> files,
                  std::shared_ptr<Gate> gate = {})
        : m_directories(std::move(directories)), m_files(std::move(files)),
          m_gate(std::move(gate)) {}

    // Reading the names waits at the gate too.
    bool namesWait = false;

    void ReadNames(std::vector<QString>& directories, QByteArray& fileNames,
                   std::vector<qsizetype>& fileStarts) override {
        if (namesWait) {
            m_gate->Pass();
        }
        for (const QString& name : m_directories) {
            directories.push_back(name);
        }
        for (const FakeFile& file : m_files) {
            fileStarts.push_back(fileNames.size());
            fileNames.append(file.name);
            fileNames.append('\0');
        }
    }
    void Examine(platform::DirEntry& entry, const char* encodedName) const override {
        const FakeFile* file = Find(encodedName);
        if (file->waits) {
            m_gate->Pass();
        }
        if (file->removesDirectory) {
            m_removed = true;
        }
        entry.examination = file->examination;
        entry.error = file->error;
        entry.attributes = file->attributes;
        entry.isDirectory = false;
        if (file->examination == platform::Examination::Done) {
            entry.size = file->size;
            entry.times = {std::nullopt, file->modified, file->modified};
        } else {
            entry.size.reset();
            entry.times = {};
        }
        ++m_examined;
    }
    // A file that waits at a gate not open yet has no answer ready.
    bool AnswerReady(std::size_t fileIndex) const override {
        return !m_files[fileIndex].waits || !m_gate || m_gate->IsOpen();
    }
    bool ReadOnly(const char* encodedName) const override { return Find(encodedName)->readOnly; }
    std::optional<platform::Failure> Removal() const override {
        if (m_removed) {
            return platform::FailureFromErrno(ENOENT);
        }
        return std::nullopt;
    }

    // How many files were examined so far; read from the test's thread while the reader runs.
    int Examined() const { return m_examined; }

private:
    const FakeFile* Find(const char* encodedName) const {
        for (const FakeFile& file : m_files) {
            if (std::strcmp(file.name.constData(), encodedName) == 0) {
                return &file;
            }
        }
        return nullptr;
    }

    QStringList m_directories;
    std::vector<FakeFile> m_files;
    std::shared_ptr<Gate> m_gate;
    mutable std::atomic<bool> m_removed{false};
    mutable std::atomic<int> m_examined{0};
};

} // namespace quillon::testing
