// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/keystate.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>

#include <utility>

namespace quillon::platform {
namespace {

// Watches the events delivered to the application for Escape. m_down holds while the key is held.
// m_pressed stays set from any press until a query or ClearKeyPresses clears it.
class KeyLatch : public QObject {
public:
    explicit KeyLatch(QObject* parent) : QObject(parent) {}

    bool m_down = false;
    bool m_pressed = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                m_down = true;
                m_pressed = true;
            }
            break;
        case QEvent::KeyRelease: {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Auto-repeat sends release and press pairs while the key is held; skipping those
            // releases keeps m_down true throughout.
            if (key->key() == Qt::Key_Escape && !key->isAutoRepeat()) {
                m_down = false;
            }
            break;
        }
        case QEvent::ApplicationDeactivate:
            // The release of a key let go in another application never reaches us.
            m_down = false;
            break;
        default:
            break;
        }
        // The base filter's answer lets every event go on to its receiver; the latch only watches.
        return QObject::eventFilter(watched, event);
    }
};

QPointer<KeyLatch>& Latch() {
    // The QPointer turns null when the latch is destroyed with the application, so InstallKeyLatch
    // can then install a new one.
    static QPointer<KeyLatch> latch;
    return latch;
}

} // namespace

void InstallKeyLatch() {
    QCoreApplication* app = QCoreApplication::instance();
    if (Latch() || !app) {
        return;
    }
    Latch() = new KeyLatch(app);
    app->installEventFilter(Latch());
}

void ClearKeyPresses() {
    if (Latch()) {
        Latch()->m_pressed = false;
    }
}

short GetAsyncKeyState(int virtualKey) {
    KeyLatch* latch = Latch();
    if (virtualKey != VK_ESCAPE || !latch) {
        return 0;
    }
    const bool pressed = std::exchange(latch->m_pressed, false);
    // A press with the key still held answers 0x8001; a press released before the query answers
    // 0x0001.
    return static_cast<short>((latch->m_down ? 0x8000 : 0) | (pressed ? 1 : 0));
}

} // namespace quillon::platform
