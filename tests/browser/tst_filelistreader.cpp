// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "browser/checklistbox.h"
#include "browser/filelistreader_p.h"
#include "platform/direntries.h"
#include "support/tree.h"

#include <QtTest>
#include <QtWidgets>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>

using namespace quillon;
using quillon::testing::CurrentDirectoryGuard;
using quillon::testing::Tree;

namespace {

QStringList Texts(const FileListPart& part) {
    QStringList texts;
    for (const std::uint32_t entry : part.order) {
        texts << part.entries.Text(entry).toString();
    }
    return texts;
}

// Reads the current directory to its end on the reader's thread and waits for the complete part.
FileListPart ReadCurrentDirectory(const QString& pattern) {
    std::mutex mutex;
    std::condition_variable done;
    std::optional<FileListPart> complete;
    StartFileListRead(platform::HeldDirectory::Current(), pattern,
                      std::make_shared<std::atomic<bool>>(false), [&](FileListPart part) {
                          if (part.complete) {
                              const std::lock_guard lock(mutex);
                              complete = std::move(part);
                              done.notify_all();
                          }
                      });
    std::unique_lock lock(mutex);
    done.wait(lock, [&] { return complete.has_value(); });
    return std::move(*complete);
}

} // namespace

class TestFileListReader : public QObject {
    Q_OBJECT

private slots:
    // Sub-directories by their bracketed names, each file at its place among their marked
    // texts, without regard to case, equal names in the order found; whatever order the parts
    // came in.
    void order_data() {
        QTest::addColumn<QStringList>("added"); // "d:name", "f:name", "parent"
        QTest::addColumn<int>("partEvery");     // a part after so many entries; 0: one at the end
        QTest::addColumn<QStringList>("expected");
        const QStringList added{"f:b", "d:a", "parent", "d:a b", "f:A", "f:.x", "d:Z", "f:!"};
        // "[a b]" sorts before "[a]", so ".a b" stands before ".a"; "!" sorts ahead of "...".
        const QStringList expected{"!", "...", ".a b", ".a", ".x", ".Z", "A", "b"};
        QTest::newRow("one part") << added << 0 << expected;
        QTest::newRow("a part after every entry") << added << 1 << expected;
        QTest::newRow("parts of three") << added << 3 << expected;
        QTest::newRow("equal names keep their order") << QStringList{"f:Read", "f:read", "f:READ"}
                                                      << 1 << QStringList{"Read", "read", "READ"};
    }

    void order() {
        QFETCH(QStringList, added);
        QFETCH(int, partEvery);
        QFETCH(QStringList, expected);
        FileListGathering gathering;
        FileListPart part;
        std::size_t parts = 0;
        for (const QString& item : added) {
            const QString name = item.section(':', 1);
            if (item == "parent") {
                gathering.AddParent();
            } else if (item.startsWith("d:")) {
                gathering.AddDirectory(name.toUtf8(), name);
            } else {
                gathering.AddFile(name.toUtf8(), name);
            }
            if (partEvery > 0 && gathering.Count() % std::size_t(partEvery) == 0) {
                const FileListPart before = gathering.Part(false);
                // Each part holds the one before it in the same places.
                for (std::size_t i = 0; i < part.entries.size(); ++i) {
                    QCOMPARE(before.entries.Text(i), part.entries.Text(i));
                }
                part = before;
                ++parts;
            }
        }
        part = gathering.Part(true);
        QVERIFY(part.complete);
        QCOMPARE(Texts(part), expected);
        QCOMPARE(parts, std::size_t(partEvery > 0 ? added.size() / partEvery : 0));
    }

    // A list being filled keeps what the user did to it between two parts: ticks, the entry
    // chosen, the place scrolled to; until the user chooses one, entry 0 is current.
    void listKeepsTheUserBetweenParts() {
        FileListGathering gathering;
        for (int i = 0; i < 400; ++i) {
            const QString name = QStringLiteral("m%1").arg(i, 3, 10, QLatin1Char('0'));
            gathering.AddFile(name.toUtf8(), name);
        }
        CheckListBox list;
        list.resize(200, 200);
        list.show();
        FileListPart part = gathering.Part(false);
        list.Fill(part.entries, part.order);
        QCOMPARE(list.ListIndex(), 0);
        gathering.AddFile("a", QStringLiteral("a"));
        part = gathering.Part(false);
        list.Fill(part.entries, part.order);
        // Entry 0 is the new first one while the user has chosen none.
        QCOMPARE(list.List(list.ListIndex()), QStringLiteral("a"));

        list.SetSelected(3, false);
        list.SetListIndex(200);
        list.verticalScrollBar()->setValue(list.verticalScrollBar()->maximum() / 2);
        const int scrolled = list.verticalScrollBar()->value();
        QVERIFY(scrolled > 0);
        const QString unticked = list.List(3);
        const QString chosen = list.List(200);
        gathering.AddFile("b", QStringLiteral("b"));
        gathering.AddFile("zz", QStringLiteral("zz"));
        part = gathering.Part(true);
        list.Fill(part.entries, part.order);
        QCOMPARE(list.ListCount(), 403);
        QCOMPARE(list.List(list.ListIndex()), chosen);
        QCOMPARE(list.verticalScrollBar()->value(), scrolled);
        for (int i = 0; i < list.ListCount(); ++i) {
            QCOMPARE(list.Selected(i), list.List(i) != unticked);
        }
    }

    // The list's two passes read one directory: hidden sub-directories stay out, files follow
    // the pattern (one with a directory part reads that directory), the parent comes but at the
    // root.
    void readsTheCurrentDirectory_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("every file")
            << ""
            << "*.*" << QStringList{"...", ".hidden", ".sub", "a.txt", "b.doc"};
        QTest::newRow("pattern") << ""
                                 << "*.doc" << QStringList{"...", ".sub", "b.doc"};
        QTest::newRow("empty pattern") << ""
                                       << "" << QStringList{"...", ".sub"};
        QTest::newRow("pattern with a directory part")
            << ""
            << "sub/*.*" << QStringList{"...", ".sub", "inner"};
        QTest::newRow("root") << "/"
                              << "no such file" << QStringList{};
    }

    void readsTheCurrentDirectory() {
        QFETCH(QString, start);
        QFETCH(QString, pattern);
        QFETCH(QStringList, expected);
        Tree tree;
        QVERIFY(tree.Dir("sub") && tree.Dir(".git") && tree.File("sub/inner"));
        QVERIFY(tree.File("a.txt") && tree.File("b.doc") && tree.File(".hidden"));
        CurrentDirectoryGuard guard;
        QVERIFY(QDir::setCurrent(start.isEmpty() ? tree.Path() : start));
        QStringList texts = Texts(ReadCurrentDirectory(pattern));
        if (!start.isEmpty()) {
            // The root's own sub-directories are the machine's; no parent entry is among them.
            QVERIFY(!texts.contains("..."));
            texts.erase(std::remove_if(texts.begin(), texts.end(),
                                       [](const QString& t) { return t.startsWith('.'); }),
                        texts.end());
        }
        QCOMPARE(texts, expected);
    }

    // A directory that may be entered but not read (as many home folders are) lists nothing,
    // but keeps the parent entry as the way back. Root reads every directory, so there the read
    // runs in a child that has become nobody.
    void enteredButNotRead_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("711") << 0711;
        QTest::newRow("111") << 0111;
    }

    void enteredButNotRead() {
        QFETCH(int, mode);
        Tree tree;
        QVERIFY(tree.Dir("closed") && tree.File("closed/secret"));
        QVERIFY(::chmod(QFile::encodeName(tree.Path()).constData(), 0755) == 0);
        QVERIFY(::chmod(QFile::encodeName(tree / "closed").constData(), mode_t(mode)) == 0);
        int channel[2];
        QVERIFY(::pipe(channel) == 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(channel[0]);
            QByteArray report = "setup failed";
            const bool unprivileged = ::geteuid() != 0 || (::setgroups(0, nullptr) == 0 &&
                                                           ::setresgid(65534, 65534, 65534) == 0 &&
                                                           ::setresuid(65534, 65534, 65534) == 0);
            if (unprivileged && ::chdir(QFile::encodeName(tree / "closed").constData()) == 0) {
                // On this thread: a child of a process with threads starts none of its own.
                FileListPart complete;
                ReadFileList(platform::HeldDirectory::Current(), QStringLiteral("*.*"),
                             std::make_shared<std::atomic<bool>>(false), [&](FileListPart part) {
                                 if (part.complete) {
                                     complete = std::move(part);
                                 }
                             });
                report = Texts(complete).join('|').toUtf8();
            }
            const bool sent =
                ::write(channel[1], report.constData(), size_t(report.size())) == report.size();
            ::_exit(sent ? 0 : 1);
        }
        ::close(channel[1]);
        QByteArray report;
        char buffer[256];
        for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;) {
            report.append(buffer, got);
        }
        ::close(channel[0]);
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        ::chmod(QFile::encodeName(tree / "closed").constData(), 0755);
        QCOMPARE(report, QByteArray("..."));
    }
};

QTEST_MAIN(TestFileListReader)
#include "tst_filelistreader.moc"
