// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pane/panesave.h"
#include "pane/richtextpane.h"
#include "platform/failure.h"
#include "support/failingvolumes.h"
#include "support/testfiles.h"

#include <QtTest>
#include <QtWidgets>

#include <cstring>
#include <optional>

using namespace quillon;

namespace {

using quillon::testing::ReadAll;
using quillon::testing::WriteAll;

// The system's message for an errno value in the local encoding; a Failure's Description must
// equal it.
QString SystemText(int errorNumber) {
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

// Saves the text through a fresh pane and returns the platform::Failure that SaveFile throws, or
// nothing on success; other exceptions pass through.
std::optional<platform::Failure> TrySave(const QString& text, const QString& path) {
    RichTextPane pane;
    pane.SetText(text);
    try {
        SaveFile(pane, path, rtfText);
    } catch (const platform::Failure& failure) {
        return failure;
    }
    return std::nullopt;
}

// Lists hidden entries too, so a temporary file with a dot name would still show up.
QStringList Entries(const QString& directory) {
    return QDir(directory).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                     QDir::Name);
}

} // namespace

class TestPaneSave : public QObject {
    Q_OBJECT

    QTemporaryDir m_root;
    QString m_dir;

private slots:
    void init() {
        // Each row works in its own directory named after its data tag, with spaces turned into
        // underscores.
        m_dir = m_root.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'));
        QVERIFY(QDir().mkpath(m_dir));
    }

    void cleanup() {
        // Release runs before the directory is removed, undoing what the row's failingvolumes
        // calls set up on it.
        failingvolumes::Release(m_dir);
        QDir(m_dir).removeRecursively();
    }

    void writesTextAsItStands_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("oldContent");
        QTest::newRow("CR LF and TAB kept")
            << QStringLiteral("a.txt\t [ 1 KB ]\t\r\nb\r\n")
            << QByteArray("a.txt\t [ 1 KB ]\t\r\nb\r\n") << QByteArray();
        // Ö and ß take two bytes each in UTF-8; the literal is split after the hex escapes so the
        // following e is not read as part of one.
        QTest::newRow("umlauts in UTF-8") << QString::fromUtf8("Größe\r\n")
                                          << QByteArray("Gr\xC3\xB6\xC3\x9F"
                                                        "e\r\n")
                                          << QByteArray();
        QTest::newRow("empty pane") << QString() << QByteArray() << QByteArray();
        // A lone half of a surrogate pair has no UTF-8 form: it becomes U+FFFD, as printing
        // shows it, never a question mark that reads like a real one.
        QTest::newRow("unpaired surrogates as U+FFFD")
            << QStringView(u"a\xd800"
                           u"b\xdc00?\r\n\xd83d")
                   .toString()
            << QByteArray("a\xef\xbf\xbd"
                          "b\xef\xbf\xbd?\r\n\xef\xbf\xbd")
            << QByteArray();
        QTest::newRow("pairs kept") << QString::fromUtf8("\U0001F4C1\r\n")
                                    << QByteArray("\xf0\x9f\x93\x81\r\n") << QByteArray();
        // The new content is shorter, so any old bytes left after it would show that the file was
        // not replaced whole.
        QTest::newRow("longer old file replaced whole")
            << QStringLiteral("new") << QByteArray("new")
            << QByteArray("old text that is longer than the new one\r\n");
        // Saving an empty pane must empty the existing file, not leave its old content.
        QTest::newRow("old file emptied") << QString() << QByteArray() << QByteArray("old\r\n");
    }

    void writesTextAsItStands() {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, oldContent);
        const QString path = m_dir + QStringLiteral("/Liste ohne Endung");
        // oldContent is a null QByteArray in rows without an earlier file, so a file exists before
        // the save only where a row asks for one.
        if (!oldContent.isNull()) {
            WriteAll(path, oldContent);
        }
        const auto failure = TrySave(text, path);
        // A failed save puts the system's reason into the test message.
        QVERIFY2(!failure, qPrintable(failure ? failure->Description : QString()));
        QCOMPARE(ReadAll(path), bytes);
        // Nothing of the temporary file is left beside it.
        QCOMPARE(Entries(m_dir), QStringList{QStringLiteral("Liste ohne Endung")});
    }

    // Every failure names the system's error; an existing file keeps its content and no
    // temporary file stays behind.
    void failureLeavesOldFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("errorNumber");
        // number is the platform's failure code; errorNumber is the errno whose message the
        // description must carry.
        QTest::newRow("missing directory")
            << "missing" << platform::failure::PathNotFound << ENOENT;
        QTest::newRow("name of a directory")
            << "directory" << platform::failure::PathFileAccess << EISDIR;
        // The 0 is replaced by the errno that MakeReadOnly returns for the read-only directory.
        QTest::newRow("read-only directory")
            << "read-only" << platform::failure::PermissionDenied << 0;
        QTest::newRow("device full") << "full" << platform::failure::DiskFull << ENOSPC;
        // A write cut short by the file size limit is reported as General with EFBIG's message.
        QTest::newRow("write cut short") << "limit" << platform::failure::General << EFBIG;
    }

    void failureLeavesOldFile() {
        QFETCH(QString, kind);
        QFETCH(int, number);
        QFETCH(int, errorNumber);
        const QByteArray oldContent("the listing saved before\r\n");
        // Larger than the device and the size limit below.
        const QString text = QStringLiteral("x\t[ 1 KB ]\t\r\n").repeated(20000);
        QString path = m_dir + QStringLiteral("/liste.txt");

        std::optional<platform::Failure> failure;
        if (kind == "missing") {
            // The directory named in the path does not exist, so the save cannot create its file.
            path = m_dir + QStringLiteral("/fehlt/liste.txt");
            failure = TrySave(text, path);
        } else if (kind == "directory") {
            QVERIFY(QDir().mkpath(path));
            failure = TrySave(text, path);
            // Saving onto a directory's name must leave the directory standing.
            QVERIFY(QFileInfo(path).isDir());
        } else if (kind == "read-only") {
            WriteAll(path, oldContent);
            errorNumber = failingvolumes::MakeReadOnly(m_dir);
            if (errorNumber == 0) {
                QSKIP("root without a mount namespace ignores directory permissions");
            }
            failure = TrySave(text, path);
        } else if (kind == "full") {
            if (!failingvolumes::MountSmallDevice(m_dir, 64)) {
                QSKIP("mounting a small device needs root");
            }
            WriteAll(path, oldContent);
            failure = TrySave(text, path);
        } else {
            WriteAll(path, oldContent);
            failingvolumes::FileSizeLimit limit(4096);
            failure = TrySave(text, path);
        }

        QVERIFY(failure);
        QCOMPARE(failure->Number, number);
        QCOMPARE(failure->Description, SystemText(errorNumber));
        // Old content is compared only where a file stands at the path; the missing and directory
        // rows have none.
        if (QFileInfo(path).isFile()) {
            QCOMPARE(ReadAll(path), oldContent);
        }
        // Afterwards the directory holds only the target's name, where it exists, so no temporary
        // file was left behind.
        const QStringList expected =
            QFileInfo::exists(path) ? QStringList{QFileInfo(path).fileName()} : QStringList{};
        QCOMPARE(Entries(m_dir), expected);
    }

    void plainTextOnly() {
        RichTextPane pane;
        pane.SetText(QStringLiteral("x"));
        const QString path = m_dir + QStringLiteral("/rich.rtf");
        // A format value of 0 instead of rtfText is refused with a Failure, and no file is
        // created.
        QVERIFY_THROWS_EXCEPTION(platform::Failure, SaveFile(pane, path, 0));
        QVERIFY(!QFileInfo::exists(path));
    }
};

int main(int argc, char* argv[]) {
    // Called before the application object and before any row; the read-only and full-device rows
    // rely on what it sets up.
    failingvolumes::EnterPrivateMounts();
    QApplication app(argc, argv);
    // The test object is run by hand with qExec, so the setup above comes first.
    TestPaneSave test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_panesave.moc"
