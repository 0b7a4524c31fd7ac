// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "browser/checklistbox.h"
#include "browser/drivelistbox.h"
#include "browser/filelist.h"
#include "browser/navigation.h"
#include "support/filllist.h"
#include "support/recorders.h"
#include "support/tree.h"
#include "support/xdgdesktop.h"

#include <QtTest>

using namespace quillon;
using quillon::testing::CurrentDirectoryGuard;
using quillon::testing::Entries;
using quillon::testing::LaunchRecorder;
using quillon::testing::Tree;
using quillon::testing::XdgDesktop;

// A double-clicked document opens with the program the user chose for its kind of file on a
// made-up desktop, and with the fixed list's where the user chose none.
class TestOpenWithDefault : public QObject {
    Q_OBJECT

private slots:
    // An empty defaultFor writes no mimeapps.list, so the fixed list decides which program opens
    // the file.
    void opensWithTheUsersProgram_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("defaultFor"); // the type the user chose "mine" for
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments"); // "FILE": the full path
        // The "mine --new-window %U" line of mine.desktop expands to these two arguments, with %U
        // becoming the file's full path.
        const QStringList mine{"--new-window", "FILE"};
        QTest::newRow("text") << "notes.txt"
                              << "text/plain"
                              << "mine" << mine;
        // The ".INI" extension in capitals is expected to map to text/plain.
        QTest::newRow("a settings file opens in the text editor") << "win.INI"
                                                                  << "text/plain"
                                                                  << "mine" << mine;
        QTest::newRow("picture") << "Bild.bmp"
                                 << "image/bmp"
                                 << "mine" << mine;
        // Blanks, a semicolon and quotes in the name must arrive inside one argument, without
        // added quoting.
        QTest::newRow("document with blanks") << "my letter; 'x'.doc"
                                              << "application/msword"
                                              << "mine" << mine;
        QTest::newRow("text, nothing chosen") << "notes.txt"
                                              << ""
                                              << "gedit" << QStringList{"FILE"};
        // A choice made for image/bmp does not cover a text file, so gedit from the fixed list is
        // expected.
        QTest::newRow("text, a picture program chosen") << "notes.txt"
                                                        << "image/bmp"
                                                        << "gedit" << QStringList{"FILE"};
    }

    void opensWithTheUsersProgram() {
        QFETCH(QString, name);
        QFETCH(QString, defaultFor);
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        XdgDesktop xdg;
        // A fake executable is made for each program a row may expect, so each can be found under
        // the made-up desktop's bin.
        for (const char* fake : {"mine", "gedit", "kolourpaint", "abiword"}) {
            QVERIFY(xdg.Program(fake));
        }
        QVERIFY(xdg.Application("home/applications/mine.desktop", "mine --new-window %U"));
        if (!defaultFor.isEmpty()) {
            QVERIFY(xdg.Write("config/mimeapps.list",
                              "[Default Applications]\n" + defaultFor + "=mine.desktop;\n"));
        }
        Tree tree;
        QVERIFY(tree.File(name));
        CurrentDirectoryGuard guard;
        QVERIFY(QDir::setCurrent(tree.Path()));
        CheckListBox list;
        QVERIFY(testing::FillFileList(list, QStringLiteral("*.*")));
        // ListIndex() > 0 fails both when the name is not found (indexOf gives -1) and when it is
        // entry 0.
        list.SetListIndex(int(Entries(list).indexOf(name)));
        QVERIFY(list.ListIndex() > 0);
        DriveListBox drive;
        LaunchRecorder launches;

        OpenCurrentEntry(list, drive, [] {});

        // Exactly one start must be recorded for the double-clicked entry.
        QCOMPARE(launches.started.size(), 1);
        const platform::StartRequest& request = launches.started.first();
        const QString fullPath = tree / name;
        QCOMPARE(request.program, xdg / ("bin/" + program));
        // "FILE" is replaced by the full path before the comparison.
        arguments.replaceInStrings(QStringLiteral("FILE"), fullPath);
        QCOMPARE(request.arguments, arguments);
        QByteArrayList encoded;
        for (const QString& argument : std::as_const(arguments)) {
            encoded.append(QFile::encodeName(argument));
        }
        QCOMPARE(request.encodedArguments, encoded);
        // The working directory is the tree's folder with a trailing slash.
        QCOMPARE(request.workingDirectory, tree.Path() + u'/');
    }
};

QTEST_MAIN(TestOpenWithDefault)
#include "tst_opendefault.moc"
