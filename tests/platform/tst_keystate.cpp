// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/keystate.h"

#include <QtTest>
#include <QtWidgets>

using namespace quillon::platform;

class TestKeyState : public QObject {
    Q_OBJECT

private slots:
    // One sequence, since the latch is application-wide and remembers across steps.
    void latchAnswersDownAndPressedSince() {
        QWidget window;
        QTest::keyClick(&window, Qt::Key_Escape);
        QCOMPARE(GetAsyncKeyState(VK_ESCAPE), short(0)); // nothing watched before installing

        InstallKeyLatch();
        InstallKeyLatch();
        QCOMPARE(GetAsyncKeyState(VK_ESCAPE), short(0));

        // A short press answers once.
        QTest::keyClick(&window, Qt::Key_Escape);
        QCOMPARE(GetAsyncKeyState(VK_ESCAPE), short(1));
        QCOMPARE(GetAsyncKeyState(VK_ESCAPE), short(0));

        // A held key answers until it is released; a repeated release does not let it go.
        QTest::keyPress(&window, Qt::Key_Escape);
        QCOMPARE(GetAsyncKeyState(VK_ESCAPE), short(0x8001));
        QCOMPARE(GetAsyncKeyState(VK_ESCAPE), short(0x8000));
        QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(&window, &repeat);
        QVERIFY(GetAsyncKeyState(VK_ESCAPE) != 0);
        QTest::keyRelease(&window, Qt::Key_Escape);
        QCOMPARE(GetAsyncKeyState(VK_ESCAPE), short(0));

        // Other keys and other key codes do not count.
        QTest::keyClick(&window, Qt::Key_A);
        QCOMPARE(GetAsyncKeyState(VK_ESCAPE), short(0));
        QTest::keyClick(&window, Qt::Key_Escape);
        QCOMPARE(GetAsyncKeyState(13), short(0));

        // Forgetting presses leaves a held key held.
        ClearKeyPresses();
        QCOMPARE(GetAsyncKeyState(VK_ESCAPE), short(0));
        QTest::keyPress(&window, Qt::Key_Escape);
        ClearKeyPresses();
        QCOMPARE(GetAsyncKeyState(VK_ESCAPE), short(0x8000));
        QTest::keyRelease(&window, Qt::Key_Escape);
    }
};

QTEST_MAIN(TestKeyState)
#include "tst_keystate.moc"
