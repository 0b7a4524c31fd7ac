// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/currentdirectory.h"

#include "support/tree.h"

#include <QtTest>

using namespace quillon::platform;
using quillon::testing::CurrentDirectoryGuard;
using quillon::testing::Tree;

class TestCurrentDirectory : public QObject {
    Q_OBJECT

private slots:
    void currentDirectoryRemoved() {
        Tree tree;
        QVERIFY(tree.Dir("gone"));
        CurrentDirectoryGuard guard;
        QVERIFY(QDir::setCurrent(tree / "gone"));
        // Removing the folder while it is the working directory leaves the process inside a
        // directory that no longer exists, and CurrentDirectory must report that by throwing
        // Failure instead of returning a path.
        QVERIFY(QDir(tree.Path()).rmdir("gone"));
        QVERIFY_THROWS_EXCEPTION(Failure, CurrentDirectory());
    }
};

QTEST_GUILESS_MAIN(TestCurrentDirectory)
#include "tst_currentdirectory.moc"
