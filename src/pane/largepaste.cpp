// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pane/largepaste_p.h"

#include "pane/panetext.h"

#include <QObject>

#include <mutex>
#include <thread>
#include <utility>

namespace quillon {

// What outlives the pane: a thread posts only under the lock, and the pane empties it under the
// lock as it goes, so nothing reaches a pane that is gone (and Qt drops what was posted to it
// before). Each paste carries its generation; an older one is dropped.
struct LargePastes::Mailbox {
    std::mutex mutex;
    QObject* context = nullptr;
    std::uint64_t generation = 0;
    // The owner's thread alone.
    std::function<void(PreparedPaste)> take;
};

LargePastes::LargePastes(QObject& context, std::function<void(PreparedPaste)> take)
    : m_mailbox(std::make_shared<Mailbox>()) {
    m_mailbox->context = &context;
    m_mailbox->take = std::move(take);
}

LargePastes::~LargePastes() {
    const std::lock_guard lock(m_mailbox->mutex);
    m_mailbox->context = nullptr;
}

void LargePastes::Prepare(const QString& text) {
    std::uint64_t generation = 0;
    {
        const std::lock_guard lock(m_mailbox->mutex);
        generation = ++m_mailbox->generation;
    }
    std::thread([mailbox = m_mailbox, generation, text] {
        auto prepared = std::make_shared<PreparedPaste>();
        prepared->text = WithPaneLineBreaks(text);
        prepared->lineStarts = PaneText::LineStartsIn(prepared->text);
        const std::lock_guard lock(mailbox->mutex);
        if (mailbox->context && mailbox->generation == generation) {
            QMetaObject::invokeMethod(
                mailbox->context,
                [mailbox, generation, prepared] {
                    // On the owner's thread, which alone changes the generation's meaning.
                    bool current = false;
                    {
                        const std::lock_guard lock(mailbox->mutex);
                        current = mailbox->generation == generation;
                    }
                    if (current && mailbox->take) {
                        mailbox->take(std::move(*prepared));
                    }
                },
                Qt::QueuedConnection);
        }
    }).detach();
}

} // namespace quillon
