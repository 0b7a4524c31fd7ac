// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/failure.h"
#include "platform/longpath.h"
#include "support/tree.h"

#include <QtTest>

#include <cstring>
#include <fcntl.h>
#include <unistd.h>

using namespace quillon;
using quillon::testing::CurrentDirectoryGuard;
using quillon::testing::Tree;

// Paths as the file system has them, of any length: how the command line reaches what it names.
class TestLongPath : public QObject {
    Q_OBJECT

private slots:
    // Paths are cleaned as written, the way the command line takes them.
    void cleanAbsolutePath_data() {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("clean");
        QTest::newRow("relative") << QByteArray("a/b") << QByteArray("/base/dir/a/b");
        QTest::newRow("absolute") << QByteArray("/x//y/") << QByteArray("/x/y");
        QTest::newRow("dots") << QByteArray("./a/./../b/.") << QByteArray("/base/dir/b");
        QTest::newRow("above the root") << QByteArray("/../../x") << QByteArray("/x");
        QTest::newRow("up to the root") << QByteArray("../..") << QByteArray("/");
        QTest::newRow("bytes that are no UTF-8")
            << QByteArray("\xff/\xfe") << QByteArray("/base/dir/\xff/\xfe");
        QTest::newRow("dot names that are names")
            << QByteArray("...") << QByteArray("/base/dir/...");
    }

    void cleanAbsolutePath() {
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, clean);
        QCOMPARE(platform::CleanAbsolutePath(path, "/base/dir"), clean);
    }

    // An empty path names nothing, nor does a relative one where there is no directory to take
    // it from.
    void cleanAbsolutePathOfNothing_data() {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("base");
        QTest::newRow("empty") << QByteArray("") << QByteArray("/base");
        QTest::newRow("relative without a base") << QByteArray("a") << QByteArray();
    }

    void cleanAbsolutePathOfNothing() {
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, base);
        QVERIFY_THROWS_EXCEPTION(platform::Failure, platform::CleanAbsolutePath(path, base));
    }

    // A path longer than the system takes is walked a piece at a time, and resolves as the kernel
    // would resolve it whole: links and ".." across the places where it is cut included.
    void longPathsResolveAsOnePath() {
        Tree tree;
        CurrentDirectoryGuard guard;
        QVERIFY(QDir::setCurrent(tree.Path()));
        const QString component(250, u'c');
        QByteArray deep = QFile::encodeName(tree.Path());
        for (int level = 0; level < 20; ++level) {
            QVERIFY(QDir().mkdir(component) && QDir::setCurrent(component));
            deep += '/' + component.toUtf8();
        }
        QVERIFY(QDir().mkdir("target") && QFile::link("target", "link"));
        QVERIFY(MakeMarker("target/marker"));
        QVERIFY(deep.size() > 4096);

        // Through the link and back up, and with separators doubled, from the root and from a
        // relative start.
        for (const QByteArray& path :
             {deep + "/link/marker", deep + "//link/../target/./marker",
              deep.mid(QFile::encodeName(tree.Path()).size() + 1) + "/target/marker"}) {
            CurrentDirectoryGuard inTree;
            QVERIFY(QDir::setCurrent(tree.Path()));
            const int fd = platform::OpenLongPath(path, O_RDONLY);
            char byte = 0;
            QCOMPARE(::read(fd, &byte, 1), 1);
            ::close(fd);
            QCOMPARE(byte, 'm');
        }
        platform::EnterDirectory(deep + "/target");
        QCOMPARE(QFileInfo("marker").exists(), true);
        platform::CheckDirectoryUsable(deep);

        try {
            platform::OpenLongPath(deep + '/' + QByteArray(300, 'n'), O_RDONLY);
            QFAIL("a name longer than the system takes was opened");
        } catch (const platform::Failure& failure) {
            QCOMPARE(failure.Description, QString::fromLocal8Bit(std::strerror(ENAMETOOLONG)));
        }
        QVERIFY(QDir::setCurrent(tree.Path()));
        QCOMPARE(QProcess::execute(QStringLiteral("rm"), {"-rf", component}), 0);
    }

private:
    static bool MakeMarker(const char* path) {
        QFile file{QLatin1String(path)};
        return file.open(QIODevice::WriteOnly) && file.write("m") == 1;
    }
};

QTEST_GUILESS_MAIN(TestLongPath)
#include "tst_longpath.moc"
