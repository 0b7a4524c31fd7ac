// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QTimer>

#include <functional>
#include <utility>

namespace quillon::testing {

// Calls a function at every event turn a run gives (a zero timer fires once per turn), until
// the function answers true or the object goes.
class OnEveryTurn : public QObject {
public:
    explicit OnEveryTurn(std::function<bool()> step) : m_step(std::move(step)) {
        m_timer.setInterval(0);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (m_step()) {
                m_timer.stop();
            }
        });
        m_timer.start();
    }

private:
    std::function<bool()> m_step;
    QTimer m_timer;
};

} // namespace quillon::testing
