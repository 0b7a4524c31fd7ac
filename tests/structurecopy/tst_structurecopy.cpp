// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pane/richtextpane.h"
#include "shared/interfacetexts.h"
#include "structurecopy/structurecopy.h"
#include "support/eventturns.h"
#include "support/fakedirectory.h"
#include "support/threads.h"

#include <QtTest>
#include <QtWidgets>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <set>

using namespace quillon;
using quillon::testing::FakeDirectory;
using quillon::testing::FakeFile;
using quillon::testing::Gate;
using quillon::testing::OnEveryTurn;
using quillon::testing::ThreadCount;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Fixed stamps make the date fields literal; the tests run with TZ=UTC.
const QDateTime kAccessed(QDate(2001, 2, 3), QTime(4, 5, 6), QTimeZone::utc());
const QDateTime kModified(QDate(2019, 11, 30), QTime(17, 8, 9), QTimeZone::utc());

void WriteFile(const QString& path, qint64 size = 0) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(size, 'x'));
}

void SetTimes(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(kAccessed, QFileDevice::FileAccessTime));
    QVERIFY(file.setFileTime(kModified, QFileDevice::FileModificationTime));
}

void MakeFifo(const QString& path) {
    QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0644), 0);
}

// Changes the process's current directory for one test and back.
class CurrentDirectory {
public:
    explicit CurrentDirectory(const QString& path) : m_previous(QDir::currentPath()) {
        QDir::setCurrent(path);
    }
    ~CurrentDirectory() { QDir::setCurrent(m_previous); }

private:
    QString m_previous;
};

// Options by short names; "noHidden" and "noSystem" turn the two filter options off.
void SetOptions(FixedListingOptions& options, const QString& names) {
    const QStringList on = names.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const std::pair<const char*, ListingOption> known[] = {
        {"path", ListingOption::PathHeader},      {"markDir", ListingOption::MarkDirectories},
        {"filesOnly", ListingOption::FilesOnly},  {"size", ListingOption::FileSize},
        {"created", ListingOption::Created},      {"accessed", ListingOption::Accessed},
        {"modified", ListingOption::Modified},    {"noHidden", ListingOption::HiddenFiles},
        {"noSystem", ListingOption::SystemFiles},
    };
    for (const auto& [name, option] : known) {
        const bool listed = on.contains(QLatin1String(name));
        const bool inverted = qstrncmp(name, "no", 2) == 0 && name[2] >= 'A' && name[2] <= 'Z';
        options.Set(option, inverted ? !listed : listed);
    }
}

// A listing run without a window: the pane, the status label, the options, and in the window's
// stead a lock that is counted and a close request that stops the run as a closing window does.
class Copier {
public:
    Copier() { pane.resize(300, 200); }

    void Copy() { outcome = StructureCopy(pane, status, options, Window()); }
    // Lists a made-up directory in place of the current one.
    void Copy(std::unique_ptr<FakeDirectory> source) {
        outcome = StructureCopy(pane, status, options, Window(), std::move(source));
    }
    QString Text() const { return pane.Text(); }

    bool Busy() const { return m_busy; }

    RichTextPane pane;
    QLabel status;
    FixedListingOptions options;
    ListingOutcome outcome;
    bool unload = false;
    int lockChanges = 0;

private:
    RunWindow Window() {
        return {.lockControls =
                    [this](bool locked) {
                        m_busy = locked;
                        ++lockChanges;
                    },
                .closeRequested = [this] { return unload; }};
    }

    bool m_busy = false;
};

// Sizes and dates follow the default locale; each test that sets one puts the old one back.
class DefaultLocale {
public:
    explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(m_saved); }

private:
    QLocale m_saved;
};

QStringList Lines(const QString& text) {
    QStringList lines = text.split(kCrLf);
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

// File lines carry a TAB after the name; sub-directory lines carry none.
QStringList FileLines(const QString& text) {
    return Lines(text).filter(QStringLiteral("\t"));
}

QStringList DirectoryLines(const QString& text) {
    QStringList lines;
    for (const QString& line : Lines(text)) {
        if (!line.contains(QLatin1Char('\t'))) {
            lines << line;
        }
    }
    return lines;
}

std::set<QString> NamesOf(const QStringList& fileLines) {
    std::set<QString> names;
    for (const QString& line : fileLines) {
        names.insert(line.section(QLatin1Char('\t'), 0, 0));
    }
    return names;
}

// Counts the paint events a widget gets.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget& widget) { widget.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++count;
        }
        return false;
    }
};

void VerifyIdle(const Copier& copier) {
    QCOMPARE(copier.status.text(), QString());
    QVERIFY(!copier.Busy());
    QCOMPARE(copier.lockChanges % 2, 0);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

} // namespace

class TestStructureCopy : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        qputenv("TZ", "UTC");
        tzset();
    }

    void init() { SetInterfaceLanguage(Language::English); }

    void listingOfAFolder_data() {
        QTest::addColumn<bool>("german");
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("expected");
        // %D the directory, %C the creation date text (empty where the file system keeps none).
        QTest::newRow("no options")
            << false << "" << QString::fromUtf8("Ordner Ä\r\n%D/Größe b.txt\t\r\n");
        QTest::newRow("English, every option, full path")
            << false << "path markDir size created accessed modified"
            << QString::fromUtf8(
                   "Directory: %D\r\n\r\n[ Dir ] Ordner Ä\r\n%D/Größe b.txt\t [ Length: 2 KB ]\t"
                   " [ Created: %C ]\t [ Last accessed: 2/3/2001 4:05:06 AM ]\t"
                   " [ Last modified: 11/30/2019 5:08:09 PM ]\t\r\n");
        QTest::newRow("German, every option, bare name")
            << true << "path markDir filesOnly size created accessed modified"
            << QString::fromUtf8(
                   "Verzeichnis: %D\r\n\r\n[ Dir ] Ordner Ä\r\nGröße b.txt\t [ Länge:  2 KB ]\t"
                   " [ Erstellt: %C ]\t [ Letzter Zugriff: 03.02.2001 04:05:06 ]\t"
                   " [ Zuletzt Geschrieben: 30.11.2019 17:08:09 ]\t\r\n");
        QTest::newRow("German size only")
            << true << "filesOnly size"
            << QString::fromUtf8("Ordner Ä\r\nGröße b.txt\t [ Länge:  2 KB ]\t\r\n");
        QTest::newRow("last access and prefix")
            << false << "markDir accessed"
            << QString::fromUtf8("[ Dir ] Ordner Ä\r\n%D/Größe b.txt\t"
                                 " [ Last accessed: 2/3/2001 4:05:06 AM ]\t\r\n");
        QTest::newRow("header and last write")
            << false << "path filesOnly modified"
            << QString::fromUtf8("Directory: %D\r\n\r\nOrdner Ä\r\nGröße b.txt\t"
                                 " [ Last modified: 11/30/2019 5:08:09 PM ]\t\r\n");
        QTest::newRow("German creation date")
            << true << "filesOnly created"
            << QString::fromUtf8("Ordner Ä\r\nGröße b.txt\t [ Erstellt: %C ]\t\r\n");
    }

    void listingOfAFolder() {
        QFETCH(bool, german);
        QFETCH(QString, options);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString file = dir.filePath(QString::fromUtf8("Größe b.txt"));
        WriteFile(file, 2000);
        SetTimes(file);
        QVERIFY(QDir(dir.path()).mkdir(QString::fromUtf8("Ordner Ä")));

        const QLocale locale = german ? QLocale(QLocale::German, QLocale::Germany)
                                      : QLocale(QLocale::English, QLocale::UnitedStates);
        const QDateTime born = QFileInfo(file).birthTime();
        const QString created = born.isValid()
                                    ? locale.toString(born.toUTC(), german ? "dd.MM.yyyy HH:mm:ss"
                                                                           : "M/d/yyyy h:mm:ss AP")
                                    : QString();
        expected.replace(QLatin1String("%D"), dir.path()).replace(QLatin1String("%C"), created);

        SetInterfaceLanguage(german ? Language::German : Language::English);
        Copier copier;
        SetOptions(copier.options, options);
        CurrentDirectory cwd(dir.path());
        DefaultLocale defaultLocale(locale);
        copier.Copy();
        QCOMPARE(copier.Text(), expected);
        VerifyIdle(copier);
    }

    void runsCollectInThePane() {
        QTemporaryDir empty;
        QTemporaryDir full;
        WriteFile(full.filePath("a"));
        Copier copier;
        {
            CurrentDirectory cwd(empty.path());
            copier.Copy();
            QCOMPARE(copier.Text(), QString());
        }
        CurrentDirectory cwd(full.path());
        copier.Copy();
        copier.Copy();
        const QString line = full.filePath("a") + "\t\r\n";
        QCOMPARE(copier.Text(), line + kCrLf + line);
    }

    void headerAtTheRoot() {
        Copier copier;
        SetOptions(copier.options, "path filesOnly");
        CurrentDirectory cwd(QStringLiteral("/"));
        copier.Copy();
        const QString text = copier.Text();
        QVERIFY2(text.startsWith("Directory: /\r\n\r\n"), qPrintable(text.left(40)));
        QVERIFY(text.mid(17).startsWith(QLatin1String("[ ")) == false);
        // Sub-directories of the root are listed by their own names.
        QVERIFY(DirectoryLines(text).contains("tmp"));
    }

    void attributeFilterOnRealEntries_data() {
        QTest::addColumn<QString>("options");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("both ticked") << "" << QStringList{"plain", ".hidden", "pipe", ".pipe"};
        QTest::newRow("hidden unticked") << "noHidden" << QStringList{"plain", "pipe", ".pipe"};
        QTest::newRow("system unticked") << "noSystem" << QStringList{"plain", ".hidden", "pipe"};
        QTest::newRow("both unticked") << "noHidden noSystem" << QStringList{"plain", "pipe"};
    }

    // A hidden plain file is 34 and a hidden FIFO 6; hidden directories are always listed.
    void attributeFilterOnRealEntries() {
        QFETCH(QString, options);
        QFETCH(QStringList, files);
        QTemporaryDir dir;
        WriteFile(dir.filePath("plain"));
        WriteFile(dir.filePath(".hidden"));
        MakeFifo(dir.filePath("pipe"));
        MakeFifo(dir.filePath(".pipe"));
        QVERIFY(QDir(dir.path()).mkdir(".hiddendir"));
        QVERIFY(QDir(dir.path()).mkdir("sub"));
        Copier copier;
        SetOptions(copier.options, options + " filesOnly");
        CurrentDirectory cwd(dir.path());
        copier.Copy();
        const QString text = copier.Text();
        QCOMPARE(NamesOf(FileLines(text)), std::set<QString>(files.begin(), files.end()));
        const QStringList dirs = DirectoryLines(text);
        QCOMPARE(std::set<QString>(dirs.begin(), dirs.end()),
                 (std::set<QString>{".hiddendir", "sub"}));
    }

    void statusLockAndCursorDuringTheRun() {
        QTemporaryDir dir;
        for (const char* name : {"d1", "d2"}) {
            QVERIFY(QDir(dir.path()).mkdir(name));
        }
        for (const char* name : {"f1", "f2", ".left-out", "f3"}) {
            WriteFile(dir.filePath(name));
        }
        Copier copier;
        copier.pane.show();
        SetOptions(copier.options, "noHidden");
        QStringList statuses;
        bool lockedEveryTurn = true;
        bool waitCursorEveryTurn = true;
        OnEveryTurn probe([&] {
            const QString status = copier.status.text();
            if (!status.isEmpty() && (statuses.isEmpty() || statuses.last() != status)) {
                statuses << status;
            }
            lockedEveryTurn = lockedEveryTurn && copier.Busy();
            waitCursorEveryTurn = waitCursorEveryTurn && QApplication::overrideCursor() &&
                                  QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            return false;
        });
        CurrentDirectory cwd(dir.path());
        copier.Copy();

        QVERIFY(lockedEveryTurn);
        QVERIFY(waitCursorEveryTurn);
        QCOMPARE(copier.lockChanges, 2);
        VerifyIdle(copier);

        // Each entry's status is seen at the next entry's turn, with the bare name also where
        // the line holds the full path; the left-out file writes no status. Only the last
        // status may go unseen, when no turn follows it.
        const QStringList lines = Lines(copier.Text());
        QCOMPARE(lines.size(), 5);
        QStringList expected;
        for (const QString& line : lines) {
            expected << "Processing: " + line.section('\t', 0, 0).section('/', -1);
        }
        QVERIFY2(statuses.size() >= lines.size() - 1, qPrintable(statuses.join('|')));
        QCOMPARE(statuses, expected.mid(0, statuses.size()));
    }

    // ESC at the turns of a run, as steps "<entry>:<key>": at the turn after the entry's line
    // the key is pressed ("press"), let go ("release"), both ("click"), or pressed again by the
    // keyboard's repeat while held ("repeat"). The query after an entry asks the key's state.
    void escapeStopsALoop_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("directories");
        QTest::addColumn<int>("files");
        // Pressed at the turn before an entry: that entry is the last of its loop.
        QTest::newRow("short press among sub-directories") << QStringList{"d0:click"} << 2 << 4;
        QTest::newRow("short press among files") << QStringList{"f0:click"} << 4 << 2;
        // The query answers while the key is down: a key still held when the files begin ends
        // them after their first.
        QTest::newRow("held into the files") << QStringList{"d0:press", "f1:release"} << 2 << 1;
        QTest::newRow("pressed again among files") << QStringList{"d0:click", "f1:click"} << 2 << 3;
        QTest::newRow("held until the keyboard repeats it")
            << QStringList{"d0:press", "f0:repeat"} << 2 << 1;
        QTest::newRow("released before the files begin")
            << QStringList{"d0:press", "d1:release"} << 2 << 4;
    }

    void escapeStopsALoop() {
        QFETCH(QStringList, steps);
        QFETCH(int, directories);
        QFETCH(int, files);
        QTemporaryDir dir;
        for (int i = 0; i < 4; ++i) {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("d%1").arg(i)));
            WriteFile(dir.filePath(QStringLiteral("f%1").arg(i)));
        }
        Copier copier;
        copier.pane.show();
        SetOptions(copier.options, "filesOnly");
        OnEveryTurn probe([&] {
            const QString entry = steps.first().section(':', 0, 0);
            const QString key = steps.first().section(':', 1);
            if (copier.status.text() != "Processing: " + entry) {
                return false;
            }
            if (key == "press" || key == "click") {
                QTest::keyPress(&copier.pane, Qt::Key_Escape);
            }
            if (key == "release" || key == "click") {
                QTest::keyRelease(&copier.pane, Qt::Key_Escape);
            }
            if (key == "repeat") {
                QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), true);
                QApplication::sendEvent(&copier.pane, &repeat);
            }
            steps.removeFirst();
            return steps.isEmpty();
        });
        CurrentDirectory cwd(dir.path());
        copier.Copy();
        QTest::keyRelease(&copier.pane, Qt::Key_Escape);

        const QString text = copier.Text();
        QCOMPARE(DirectoryLines(text).size(), directories);
        QCOMPARE(FileLines(text).size(), files);
        VerifyIdle(copier);
    }

    void escapeBeforeTheRunIsForgotten() {
        QTemporaryDir dir;
        for (const char* name : {"d1", "d2", "d3"}) {
            QVERIFY(QDir(dir.path()).mkdir(name));
        }
        Copier copier;
        copier.pane.show();
        CurrentDirectory cwd(dir.path());
        copier.Copy();
        QTest::keyClick(&copier.pane, Qt::Key_Escape);
        copier.pane.SetText(QString());
        copier.Copy();
        QCOMPARE(DirectoryLines(copier.Text()).size(), 3);
    }

    void filesOnlyToggledDuringTheRun() {
        QTemporaryDir dir;
        for (const char* name : {"f1", "f2", "f3"}) {
            WriteFile(dir.filePath(name));
        }
        Copier copier;
        OnEveryTurn probe([&] {
            if (copier.status.text().isEmpty()) {
                return false;
            }
            copier.options.Set(ListingOption::FilesOnly, true);
            return true;
        });
        CurrentDirectory cwd(dir.path());
        copier.Copy();
        const QStringList lines = FileLines(copier.Text());
        QCOMPARE(lines.size(), 3);
        QVERIFY2(lines[0].startsWith(dir.path() + '/'), qPrintable(lines[0]));
        QVERIFY2(!lines[1].contains('/') && !lines[2].contains('/'), qPrintable(lines.join('|')));
    }

    void unreadableEntriesKeepEmptyFields() {
        QTemporaryDir dir;
        QVERIFY(QFile::link(dir.filePath("gone"), dir.filePath("broken")));
        Copier copier;
        SetOptions(copier.options, "filesOnly size created accessed modified");
        CurrentDirectory cwd(dir.path());
        copier.Copy();
        QCOMPARE(copier.Text(),
                 QString("broken\t [ Length:  ]\t [ Created:  ]\t [ Last accessed:  ]\t"
                         " [ Last modified:  ]\t\r\n"));
    }

    void filesVanishingDuringTheRun() {
        QTemporaryDir dir;
        for (const char* name : {"f1", "f2", "f3"}) {
            WriteFile(dir.filePath(name), 5);
        }
        Copier copier;
        SetOptions(copier.options, "filesOnly size modified");
        OnEveryTurn probe([&] {
            if (copier.status.text().isEmpty()) {
                return false;
            }
            for (const char* name : {"f1", "f2", "f3"}) {
                QFile::remove(dir.filePath(name));
            }
            return true;
        });
        CurrentDirectory cwd(dir.path());
        copier.Copy();
        // Files gone before their turn are no longer there to be listed; the directory is.
        QCOMPARE(FileLines(copier.Text()).size(), 1);
        QVERIFY(copier.Text().startsWith("f1\t [ Length: 5 Bytes ]\t"));
        QVERIFY(!copier.outcome.failure);
        QCOMPARE(copier.outcome.unexaminedCount, std::size_t(0));
        VerifyIdle(copier);
    }

    // The run hands its failure up; the message the window makes of it is the one every
    // failure message is: the description under "Error:" and the number, with the stop icon.
    void unreadableCurrentDirectoryIsReported_data() {
        QTest::addColumn<bool>("german");
        QTest::addColumn<QString>("title");
        QTest::newRow("English") << false << "Error: 53";
        QTest::newRow("German") << true << "Fehler: 53";
    }

    void unreadableCurrentDirectoryIsReported() {
        QFETCH(bool, german);
        QFETCH(QString, title);
        SetInterfaceLanguage(german ? Language::German : Language::English);
        QTemporaryDir dir;
        const QString doomed = dir.filePath("doomed");
        QVERIFY(QDir().mkdir(doomed));
        Copier copier;
        SetOptions(copier.options, "path");
        {
            CurrentDirectory cwd(doomed);
            QVERIFY(QDir().rmdir(doomed));
            copier.Copy();
        }
        const auto message = MessageAfterRun(copier.outcome);
        QVERIFY(message);
        QCOMPARE(message->title, title);
        QCOMPARE(message->style, 16);
        QCOMPARE(message->prompt, QString::fromLocal8Bit(strerror(ENOENT)));
        // The header was written before the directory was read; nothing else.
        QCOMPARE(Lines(copier.Text()).size(), 2);
        VerifyIdle(copier);
    }

    // A stop far into a long run: the reader has written lines beyond it by then, and none of
    // them reaches the pane. The pane holds exactly the lines of a whole run up to the entry
    // at hand (ESC) or the one before (closing), then, after ESC among sub-directories, every
    // file; the reader's thread is gone after the run.
    void stopFarIntoALongRun_data() {
        QTest::addColumn<QString>("stop");
        QTest::addColumn<int>("atEntry"); // the entry before whose turn the stop comes, from 0
        QTest::newRow("ESC among files") << "escape" << 1500;
        QTest::newRow("closing among files") << "close" << 1500;
        QTest::newRow("ESC among sub-directories") << "escape" << 20;
        QTest::newRow("closing among sub-directories") << "close" << 20;
    }

    void stopFarIntoALongRun() {
        QFETCH(QString, stop);
        QFETCH(int, atEntry);
        constexpr int kDirectories = 40;
        constexpr int kFiles = 3000;
        QTemporaryDir dir;
        for (int i = 0; i < kDirectories; ++i) {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("dir%1").arg(i)));
        }
        for (int i = 0; i < kFiles; ++i) {
            WriteFile(dir.filePath(QStringLiteral("file%1").arg(i)), i);
        }
        CurrentDirectory cwd(dir.path());
        Copier whole;
        SetOptions(whole.options, "size");
        whole.Copy();
        const QStringList lines = Lines(whole.Text());
        QCOMPARE(lines.size(), kDirectories + kFiles);
        const qsizetype threads = ThreadCount();

        Copier copier;
        copier.pane.show();
        SetOptions(copier.options, "size");
        // Entries written so far, told by the status, which names each once it is written;
        // a wait for the reader gives turns of its own.
        int entries = 0;
        QString status;
        OnEveryTurn probe([&] {
            if (copier.status.text() != status) {
                status = copier.status.text();
                ++entries;
            }
            if (entries < atEntry) {
                return false;
            }
            if (stop == "close") {
                copier.unload = true;
            } else {
                QTest::keyClick(&copier.pane, Qt::Key_Escape);
            }
            return true;
        });
        copier.Copy();

        QStringList expected = lines.mid(0, stop == "close" ? atEntry : atEntry + 1);
        if (stop == "escape" && atEntry < kDirectories) {
            expected += lines.mid(kDirectories);
        }
        const QStringList written = Lines(copier.Text());
        QCOMPARE(written.size(), expected.size());
        QCOMPARE(written, expected);
        QTRY_COMPARE(ThreadCount(), threads);
        VerifyIdle(copier);
    }

    // Failures met by the reader's thread reach the window after the run: a directory that
    // cannot be opened writes nothing; one removed during the run keeps the lines written before
    // the removal showed.
    void failuresThroughTheReader_data() {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<int>("errorNumber");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no permission") << "permission" << EACCES << QString();
        QTest::newRow("removed during the run")
            << "removed" << ENOENT << "f1\t [ Length: 5 Bytes ]\t\r\n";
    }

    void failuresThroughTheReader() {
        QFETCH(QString, failure);
        QFETCH(int, errorNumber);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString doomed = dir.filePath("doomed");
        QVERIFY(QDir().mkdir(doomed));
        for (const char* name : {"f1", "f2", "f3"}) {
            WriteFile(doomed + '/' + name, 5);
        }
        Copier copier;
        SetOptions(copier.options, "filesOnly size");
        OnEveryTurn probe([&] {
            if (failure != "removed" || copier.status.text().isEmpty()) {
                return false;
            }
            QDir(doomed).removeRecursively();
            return true;
        });
        {
            CurrentDirectory cwd(doomed);
            if (failure == "permission") {
                QCOMPARE(chmod(QFile::encodeName(doomed).constData(), 0), 0);
                // Root reads any directory; without its file-system rights it cannot.
                setfsuid(65534);
            }
            copier.Copy();
            setfsuid(getuid());
            chmod(QFile::encodeName(doomed).constData(), 0700);
        }
        QCOMPARE(copier.Text(), expected);
        QVERIFY(copier.outcome.failure);
        QCOMPARE(copier.outcome.failure->Description,
                 QString::fromLocal8Bit(strerror(errorNumber)));
        VerifyIdle(copier);
    }

    // A closing owner stops the run at the next entry.
    void closingOwnerStopsTheRun() {
        QTemporaryDir dir;
        for (const char* name : {"d1", "d2", "d3"}) {
            QVERIFY(QDir(dir.path()).mkdir(name));
            WriteFile(dir.filePath(QString(name).replace('d', 'f')));
        }
        Copier copier;
        OnEveryTurn probe([&] {
            if (copier.status.text().isEmpty()) {
                return false;
            }
            copier.unload = true;
            return true;
        });
        CurrentDirectory cwd(dir.path());
        copier.Copy();
        QCOMPARE(Lines(copier.Text()).size(), 1);
        VerifyIdle(copier);
    }

    void messageAfterRun_data() {
        QTest::addColumn<bool>("german");
        QTest::addColumn<int>("unexamined"); // -1: the directory went
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("title");
        const QString io = QString::fromLocal8Bit(strerror(EIO));
        const QString gone = QString::fromLocal8Bit(strerror(ENOENT));
        QTest::newRow("nothing met") << false << 0 << QString() << 0 << QString();
        QTest::newRow("directory gone") << false << -1 << gone << 16 << "Error: 53";
        QTest::newRow("two files unexamined")
            << false << 2 << "f0: " + io + "\nf1: " + io << 48 << "Error: 68";
        QTest::newRow("twelve files unexamined, in German")
            << true << 12
            << "f0: " + io + "\nf1: " + io + "\nf2: " + io + "\nf3: " + io + "\nf4: " + io +
                   QString::fromUtf8("\n\u2026 (+7)")
            << 48 << "Fehler: 68";
    }

    // After a run the window says, once, what it met: a directory that went, else the files
    // whose fields stay empty because they could not be examined, the first few by name.
    void messageAfterRun() {
        QFETCH(bool, german);
        QFETCH(int, unexamined);
        QFETCH(QString, prompt);
        QFETCH(int, style);
        QFETCH(QString, title);
        SetInterfaceLanguage(german ? Language::German : Language::English);
        ListingOutcome outcome;
        if (unexamined < 0) {
            outcome.failure = platform::FailureFromErrno(ENOENT);
        }
        for (int i = 0; i < unexamined; ++i) {
            outcome.AddUnexamined(QStringLiteral("f%1").arg(i), EIO);
        }
        const auto message = MessageAfterRun(outcome);
        QCOMPARE(message.has_value(), style != 0);
        if (message) {
            QCOMPARE(message->prompt, prompt);
            QCOMPARE(message->style, style);
            QCOMPARE(message->title, title);
        }
    }

    // Files the system failed to examine are listed with empty fields and come back with the
    // run's outcome, in listing order.
    void unexaminedFilesComeBack() {
        std::vector<FakeFile> files(3);
        files[0].name = "a";
        files[1].name = "b";
        files[1].examination = platform::Examination::Failed;
        files[1].error = EIO;
        files[2].name = "c";
        files[2].size = 7;
        files[2].examination = platform::Examination::Failed;
        files[2].error = EACCES;
        Copier copier;
        SetOptions(copier.options, "filesOnly size");
        copier.Copy(std::make_unique<FakeDirectory>(QStringList{}, files));
        QCOMPARE(copier.Text(), QString("a\t [ Length: 0 Bytes ]\t\r\nb\t [ Length:  ]\t\r\n"
                                        "c\t [ Length:  ]\t\r\n"));
        QVERIFY(!copier.outcome.failure);
        QCOMPARE(copier.outcome.unexaminedCount, std::size_t(2));
        QCOMPARE(copier.outcome.unexamined[0].name, QString("b"));
        QCOMPARE(copier.outcome.unexamined[1].name, QString("c"));
        QCOMPARE(copier.outcome.unexamined[1].failure.Number,
                 platform::FailureFromErrno(EACCES).Number);
        VerifyIdle(copier);
    }

    // While the reader is held up by the file system (reading the names, or examining a file
    // the window waits for), the window keeps its turns: it paints, and ESC or closing ends the
    // run at once, without waiting for the request, which the reader leaves to end on its own.
    void windowKeepsItsTurnsWhileTheReaderIsHeldUp_data() {
        QTest::addColumn<bool>("namesWait");
        QTest::addColumn<QString>("stop");
        QTest::addColumn<int>("lines");
        QTest::newRow("names, ESC") << true << "escape" << 0;
        QTest::newRow("names, closing") << true << "close" << 0;
        // The sub-directory and the file before the one held up are listed: what the reader
        // has written is not held back while it waits for the file system.
        QTest::newRow("a file, ESC") << false << "escape" << 2;
        QTest::newRow("a file, closing") << false << "close" << 2;
    }

    void windowKeepsItsTurnsWhileTheReaderIsHeldUp() {
        QFETCH(bool, namesWait);
        QFETCH(QString, stop);
        QFETCH(int, lines);
        const qsizetype threads = ThreadCount();
        const auto gate = std::make_shared<Gate>();
        std::vector<FakeFile> files(4);
        for (std::size_t i = 0; i < files.size(); ++i) {
            files[i].name = "f" + QByteArray::number(int(i));
        }
        files[1].waits = !namesWait;
        auto source = std::make_unique<FakeDirectory>(QStringList{"sub"}, files, gate);
        source->namesWait = namesWait;

        Copier copier;
        copier.pane.show();
        SetOptions(copier.options, "filesOnly size");
        PaintCount paints(copier.pane);
        int turns = 0;
        OnEveryTurn probe([&] {
            if (!gate->Reached()) {
                return false;
            }
            // Held up: the window still paints and hears its keys.
            if (turns == 0) {
                paints.count = 0;
            }
            copier.pane.update();
            if (++turns < 5) {
                return false;
            }
            if (stop == "close") {
                copier.unload = true;
            } else {
                QTest::keyClick(&copier.pane, Qt::Key_Escape);
            }
            return true;
        });
        copier.Copy(std::move(source));
        const bool stillHeldUp = !gate->IsOpen() && !gate->TimedOut();
        gate->Open();
        QVERIFY2(stillHeldUp, "the run waited for the request to return");
        QCOMPARE(turns, 5);
        QVERIFY(paints.count > 0);
        QCOMPARE(Lines(copier.Text()).size(), lines);
        VerifyIdle(copier);
        // The request returns; the worker left behind ends on its own.
        QTRY_COMPARE(ThreadCount(), threads);
    }

    // A key held down from among the sub-directories ends the files after their first, also
    // where the reader is held up at that first file: it is waited for, and listed.
    void escapeHeldEndsTheFilesAfterTheFirst_data() {
        QTest::addColumn<int>("heldUpAt"); // -1: nowhere
        QTest::newRow("no wait") << -1;
        QTest::newRow("the first file held up") << 0;
        QTest::newRow("a later file held up") << 14;
    }

    void escapeHeldEndsTheFilesAfterTheFirst() {
        QFETCH(int, heldUpAt);
        const auto gate = std::make_shared<Gate>();
        std::vector<FakeFile> files(20);
        for (std::size_t i = 0; i < files.size(); ++i) {
            files[i].name = QStringLiteral("f%1").arg(i, 2, 10, QLatin1Char('0')).toLatin1();
        }
        if (heldUpAt >= 0) {
            files[std::size_t(heldUpAt)].waits = true;
        } else {
            gate->Open();
        }
        Copier copier;
        copier.pane.show();
        SetOptions(copier.options, "filesOnly size");
        bool pressed = false;
        int turnsHeldUp = 0;
        bool waitedThrough = false;
        OnEveryTurn probe([&] {
            if (!pressed) {
                if (copier.status.text() == "Processing: d0") {
                    QTest::keyPress(&copier.pane, Qt::Key_Escape);
                    pressed = true;
                }
                return false;
            }
            // The key stays down through a wait well past a hand-over's.
            if (heldUpAt >= 0 && gate->Reached() && ++turnsHeldUp == 20) {
                QTest::qWait(100);
                // Still waiting for the first file, the last sub-directory named.
                waitedThrough = copier.status.text() == "Processing: d1";
                gate->Open();
                return true;
            }
            return heldUpAt < 0;
        });
        copier.Copy(std::make_unique<FakeDirectory>(QStringList{"d0", "d1", "d2"}, files, gate));
        QTest::keyRelease(&copier.pane, Qt::Key_Escape);
        gate->Open();
        QVERIFY(pressed);
        QCOMPARE(DirectoryLines(copier.Text()), (QStringList{"d0", "d1"}));
        QCOMPARE(FileLines(copier.Text()).size(), 1);
        if (heldUpAt == 0) {
            QVERIFY(waitedThrough);
        }
        VerifyIdle(copier);
    }
};

QTEST_MAIN(TestStructureCopy)
#include "tst_structurecopy.moc"
