// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/entryrequests.h"

#include <QElapsedTimer>
#include <QTest>

#include <cerrno>
#include <chrono>
#include <mutex>
#include <thread>

using namespace quillon::platform;

namespace {

// A request that answers with its own position in size, after delay; with oneAtATime, a server
// that serves one request after the other however many wait.
OrderedRequests::Request Answering(std::chrono::microseconds delay,
                                   std::atomic<int>* inFlight = nullptr,
                                   std::atomic<int>* mostInFlight = nullptr,
                                   std::mutex* oneAtATime = nullptr) {
    return [=](std::size_t position, EntryLook& look) {
        if (inFlight) {
            const int now = ++*inFlight;
            int most = mostInFlight->load();
            while (now > most && !mostInFlight->compare_exchange_weak(most, now)) {
            }
        }
        if (delay.count() > 0) {
            std::unique_lock<std::mutex> served;
            if (oneAtATime) {
                served = std::unique_lock(*oneAtATime);
            }
            std::this_thread::sleep_for(delay);
        }
        look.size = position;
        if (inFlight) {
            --*inFlight;
        }
    };
}

} // namespace

class TestEntryRequests : public QObject {
    Q_OBJECT

private slots:
    // Answers come in the order asked for, whether asked one by one or many at once, and a
    // slow one-by-one run turns into many in flight.
    void inOrder_data() {
        QTest::addColumn<int>("delayUs");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("pooled");
        QTest::newRow("fast: one at a time") << 0 << 500 << false;
        QTest::newRow("slow: many at once") << 500 << 600 << true;
        QTest::newRow("slow, longer than the window") << 200 << 9000 << true;
    }
    void inOrder() {
        QFETCH(int, delayUs);
        QFETCH(int, count);
        QFETCH(bool, pooled);
        std::atomic<int> inFlight{0};
        std::atomic<int> most{0};
        OrderedRequests requests(std::size_t(count),
                                 Answering(std::chrono::microseconds(delayUs), &inFlight, &most),
                                 nullptr);
        for (int i = 0; i < count; ++i) {
            QVERIFY(!requests.AtEnd());
            const EntryLook look = requests.Next();
            QCOMPARE(look.error, 0);
            QCOMPARE(look.size, std::uint64_t(i));
        }
        QVERIFY(requests.AtEnd());
        QCOMPARE(most.load() > 1, pooled);
    }

    // Against a server that answers side by side the pool widens past its first width, and
    // never past its most; against one that answers one request at a time it stops widening
    // once a wider pool brought nothing. Answers keep their order either way.
    void widensWhilePaying_data() {
        QTest::addColumn<bool>("oneAtATime");
        QTest::addColumn<int>("delayUs");
        QTest::addColumn<int>("count");
        QTest::newRow("side by side") << false << 2000 << 6000;
        QTest::newRow("one at a time") << true << 1000 << 300;
    }
    void widensWhilePaying() {
        QFETCH(bool, oneAtATime);
        QFETCH(int, delayUs);
        QFETCH(int, count);
        std::atomic<int> inFlight{0};
        std::atomic<int> most{0};
        std::mutex server;
        OrderedRequests requests(std::size_t(count),
                                 Answering(std::chrono::microseconds(delayUs), &inFlight, &most,
                                           oneAtATime ? &server : nullptr),
                                 nullptr);
        unsigned widest = 0;
        for (int i = 0; i < count; ++i) {
            const EntryLook look = requests.Next();
            QCOMPARE(look.error, 0);
            QCOMPARE(look.size, std::uint64_t(i));
            widest = std::max(widest, requests.PoolWidth());
        }
        QVERIFY(int(widest) >= most.load());
        QVERIFY2(most.load() <= int(OrderedRequests::kMostThreads),
                 qPrintable(QString::number(most)));
        if (oneAtATime) {
            // One widening tried, then no more.
            QVERIFY2(widest <= 2 * OrderedRequests::kFirstThreads,
                     qPrintable(QString::number(widest)));
        } else {
            QVERIFY2(most.load() > int(OrderedRequests::kFirstThreads),
                     qPrintable(QString::number(most)));
        }
    }

    // Answers as slow as a round trip start the pool after two, not after the four a merely
    // slow disk needs; its answers still come in order.
    void roundTripsStartThePool() {
        OrderedRequests requests(200, Answering(std::chrono::microseconds(1500)), nullptr);
        QCOMPARE(requests.Next().size, std::uint64_t(0));
        QCOMPARE(requests.PoolWidth(), 0u);
        QCOMPARE(requests.Next().size, std::uint64_t(1));
        QCOMPARE(requests.PoolWidth(), OrderedRequests::kFirstThreads);
        for (std::uint64_t i = 2; !requests.AtEnd(); ++i) {
            QCOMPARE(requests.Next().size, i);
        }
    }

    // A stop while answers are outstanding ends the waiting at once: what was not asked comes
    // back cancelled, and the pool's threads end.
    void stopWhileWaiting() {
        std::atomic<bool> stop{false};
        QElapsedTimer clock;
        {
            OrderedRequests requests(100000, Answering(std::chrono::microseconds(2000)), &stop);
            for (int i = 0; i < 20; ++i) {
                QCOMPARE(requests.Next().error, 0);
            }
            stop = true;
            clock.start();
            int cancelled = 0;
            while (!requests.AtEnd() && cancelled == 0) {
                cancelled += requests.Next().error == ECANCELED ? 1 : 0;
            }
            QCOMPARE(cancelled, 1);
        }
        QVERIFY2(clock.elapsed() < 100, qPrintable(QString::number(clock.elapsed())));
    }
};

QTEST_APPLESS_MAIN(TestEntryRequests)
#include "tst_entryrequests.moc"
