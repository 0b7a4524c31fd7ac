// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QObject;

namespace quillon {

// A paste as the pane takes it: line breaks made CR LF, and its line starts found
// (PaneText::LineStartsIn), so that putting it in costs no search through it.
struct PreparedPaste {
    QString text;
    std::vector<qsizetype> lineStarts;
};

// Prepares pastes too long to prepare between two event turns on a thread of their own and
// hands each to take on the thread of context, which owns this. A newer paste drops the one
// before it; one that arrives after this has gone is dropped. Nothing waits for a thread.
class LargePastes {
public:
    // From this length on (UTF-16 units) a paste is prepared on a thread.
    static constexpr qsizetype kLarge = 1 << 20;

    LargePastes(QObject& context, std::function<void(PreparedPaste)> take);
    ~LargePastes();
    LargePastes(const LargePastes&) = delete;
    LargePastes& operator=(const LargePastes&) = delete;

    void Prepare(const QString& text);

private:
    struct Mailbox;
    std::shared_ptr<Mailbox> m_mailbox;
};

} // namespace quillon
