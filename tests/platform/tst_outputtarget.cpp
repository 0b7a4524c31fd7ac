// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/failure.h"
#include "platform/outputtarget.h"
#include "support/testfiles.h"
#include "support/tree.h"

#include <QtTest>

#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

using namespace quillon;
using quillon::testing::ReadAll;
using quillon::testing::Tree;

namespace {

mode_t ModeOf(const QString& path) {
    struct stat status {};
    ::stat(QFile::encodeName(path).constData(), &status);
    return status.st_mode & 07777;
}

// The names in a directory, hidden ones too.
QStringList Names(const QString& directory) {
    return QDir(directory).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                     QDir::System);
}

} // namespace

// Where the command line writes its text and its pages.
class TestOutputTarget : public QObject {
    Q_OBJECT

private slots:
    // A regular file is replaced only at Commit: until then, and when dropped, the old file
    // stays as it was and nothing else is left. A replaced file keeps its mode; a link stays a
    // link and the file it leads to is replaced.
    void replacesAFileWhole_data() {
        QTest::addColumn<QString>("existing"); // "", "file" or "link"
        QTest::addColumn<bool>("committed");
        QTest::newRow("new file") << "" << true;
        QTest::newRow("new file, dropped") << "" << false;
        QTest::newRow("old file") << "file" << true;
        QTest::newRow("old file, dropped") << "file" << false;
        QTest::newRow("link to an old file") << "link" << true;
    }

    void replacesAFileWhole() {
        QFETCH(QString, existing);
        QFETCH(bool, committed);
        Tree tree;
        QVERIFY(tree.Dir("real"));
        const QString real = tree / "real/out.txt";
        const QString path = existing == "link" ? tree / "out.txt" : real;
        if (!existing.isEmpty()) {
            QVERIFY(tree.File("real/out.txt", "old"));
            QVERIFY(::chmod(QFile::encodeName(real).constData(), 0640) == 0);
        }
        if (existing == "link") {
            QVERIFY(QFile::link("real/out.txt", path));
        }
        const QStringList before = Names(tree / "real");
        {
            platform::OutputTarget target(QFile::encodeName(path));
            QVERIFY(target.Write("new "));
            QVERIFY(target.Write("text"));
            QCOMPARE(Names(tree / "real"), before);
            QCOMPARE(QFile::exists(real), !existing.isEmpty());
            if (committed) {
                target.Commit();
            }
        }
        if (committed) {
            QCOMPARE(ReadAll(real), QByteArray("new text"));
            const mode_t mask = ::umask(0);
            ::umask(mask);
            QCOMPARE(ModeOf(real), existing.isEmpty() ? 0666 & ~mask : 0640);
            QCOMPARE(QFileInfo(path).isSymLink(), existing == "link");
            QCOMPARE(Names(tree / "real"), QStringList{"out.txt"});
        } else {
            QCOMPARE(Names(tree / "real"), before);
            if (!existing.isEmpty()) {
                QCOMPARE(ReadAll(real), QByteArray("old"));
            }
        }
    }

    // Closed at start, standard output cannot take anything: that is said at once.
    void closedStandardOutputIsRefused() {
        try {
            platform::OutputTarget::StandardOutput(true);
            QFAIL("a closed standard output was taken");
        } catch (const platform::Failure& failure) {
            QCOMPARE(failure.Description, QString::fromLocal8Bit(std::strerror(EBADF)));
        }
    }
};

QTEST_GUILESS_MAIN(TestOutputTarget)
#include "tst_outputtarget.moc"
