// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/saveplaces_p.h"

#include <QtTest>

using namespace quillon::dialogs;
namespace platform = quillon::platform;

namespace {

// Flattens each place to "label=path", keeping their order, so a failing QCOMPARE prints both
// lists as readable text.
QStringList Shown(const std::vector<SavePlace>& places) {
    QStringList shown;
    for (const SavePlace& place : places) {
        shown << place.label + u'=' + place.path;
    }
    return shown;
}

} // namespace

class TestSavePlaces : public QObject {
    Q_OBJECT

private slots:
    void bookmarks_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("places");
        // A line without a label is expected to take its last path element as the label, and %20
        // in the address becomes a space in the path.
        QTest::newRow("with and without label")
            << QByteArray("file:///home/ann/Projekte\nfile:///srv/Listen%20alt Alte Listen\n")
            << QStringList{"Projekte=/home/ann/Projekte", "Alte Listen=/srv/Listen alt"};
        // Only the file address survives: the sftp line, the blank line and the text that is no
        // address give nothing, and the trailing CR is dropped.
        QTest::newRow("remote and broken lines left out")
            << QByteArray("sftp://host/srv Remote\n\nnot an address\r\nfile:///tmp\r\n")
            << QStringList{"tmp=/tmp"};
        // Builds the expected name with the same decoding the file system uses, so the check holds
        // whatever that decoding is.
        const QString latin1Name = "gr" + QFile::decodeName("\xf6\xdf") + "e";
        QTest::newRow("non-UTF-8 name as the file system has it")
            << QByteArray("file:///srv/gr%F6%DFe")
            << QStringList{latin1Name + "=/srv/" + latin1Name};
        QTest::newRow("empty file") << QByteArray() << QStringList{};
    }

    void bookmarks() {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, places);
        QCOMPARE(Shown(ReadBookmarks(text)), places);
    }

    // Home first, then the whole file system, the volumes and the bookmarks, each folder once.
    void placesInOrder() {
        const std::vector<platform::Volume> volumes{
            {"/", "ext4", "/dev/vda1", ""},
            {"/media/ann/STICK", "vfat", "/dev/sdb1", "STICK"},
            {"/srv/data", "ext4", "/dev/vdb", ""}};
        // The first bookmark ends in a slash yet names the same folder as the /srv/data volume.
        const std::vector<SavePlace> bookmarks{{"Daten", "/srv/data/"}, {"Listen", "/srv/listen"}};
        // Expected: "/" shows as Computer, an unlabelled folder shows its last path element, and
        // the "Daten" bookmark is dropped because its folder already appears.
        QCOMPARE(Shown(SavePlaces("/home/ann", volumes, bookmarks)),
                 (QStringList{"ann=/home/ann", "Computer=/", "STICK=/media/ann/STICK",
                              "data=/srv/data", "Listen=/srv/listen"}));
    }
};

QTEST_GUILESS_MAIN(TestSavePlaces)
#include "tst_saveplaces.moc"
