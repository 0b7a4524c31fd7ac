#include "platform/entryrequests.h"

#include <QElapsedTimer>
#include <QTest>

#include <cerrno>
#include <chrono>
#include <thread>

using namespace quillon::platform;

namespace {

// A request that answers with its own position in size, after delay.
OrderedRequests::Request Answering(std::chrono::microseconds delay,
                                   std::atomic<int>* inFlight = nullptr,
                                   std::atomic<int>* mostInFlight = nullptr) {
    return [=](std::size_t position, EntryLook& look) {
        if (inFlight) {
            const int now = ++*inFlight;
            int most = mostInFlight->load();
            while (now > most && !mostInFlight->compare_exchange_weak(most, now)) {
            }
        }
        if (delay.count() > 0) {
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
