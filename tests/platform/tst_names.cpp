// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/names.h"

#include <QtTest>

using namespace quillon::platform;

class TestNames : public QObject {
    Q_OBJECT

private slots:
    // Files are sorted from their raw names, most without making a text of them; the order must
    // be the one NameOrder gives their shown names, ties kept in the order read.
    void fileNameOrderIsNameOrder_data() {
        QTest::addColumn<QByteArrayList>("letters");
        QTest::addColumn<int>("seed");
        // Letters of both cases and marks that fall between upper- and lower-case letters.
        QTest::newRow("ASCII letters and marks")
            << QByteArray("a A b B z Z _ [ ] ^ ` { ~ . - 0 9").split(' ') << 1;
        // Control characters and DEL read as "?", which ties them with each other and "?".
        QTest::newRow("controls and ?")
            << QByteArrayList{"a", "?", "\n", "\r", "\t", "\x01", "\x7f"} << 2;
        // UTF-8 letters with case, bytes that are no UTF-8, mixed with ASCII.
        QTest::newRow("ASCII and beyond")
            << QByteArrayList{"a",        "A",        "z",    "\xc3\xa4",
                              "\xc3\x84", "\xc3\x9f", "\xff", "\xe2\x82\xac",
                              "\xe2",     "?",        "\n"}
            << 3;
        // What a name shows as "?" beyond ASCII (C1, bidi and zero-width characters) ties with
        // the ASCII controls and "?" that the raw bytes alone tell.
        QTest::newRow("shown as ? beyond ASCII") << QByteArrayList{"a",
                                                                   "?",
                                                                   "\x1b",
                                                                   "\xc2\x9b",
                                                                   "\xe2\x80\xae",
                                                                   "\xe2\x80\x8b",
                                                                   "\xef\xbb\xbf",
                                                                   "\xc3\xa4",
                                                                   "b"}
                                                 << 5;
        // Long names that share their first eight bytes and more, or end within them.
        QTest::newRow("long shared beginnings")
            << QByteArrayList{"abcdefgh", "ABCDEFGH", "abcdefg", "a", "B", "\t", "?", "\x7f"} << 4;
    }

    void fileNameOrderIsNameOrder() {
        QFETCH(QByteArrayList, letters);
        QFETCH(int, seed);
        QRandomGenerator random(static_cast<quint32>(seed));
        QByteArray block;
        std::vector<qsizetype> starts;
        std::vector<QString> shown;
        for (int i = 0; i < 3000; ++i) {
            QByteArray name;
            const int length = random.bounded(1, 6);
            for (int letter = 0; letter < length; ++letter) {
                name += letters.at(random.bounded(int(letters.size())));
            }
            starts.push_back(block.size());
            block += name;
            block += '\0';
            shown.push_back(ShownName(name));
        }
        const std::vector<std::uint32_t> order = FileNameOrder(block, starts);
        const std::vector<std::size_t> expected = NameOrder(shown, NameKind::File);
        QCOMPARE(order.size(), expected.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (order[i] != expected[i]) {
                QFAIL(qPrintable(QStringLiteral("place %1: \"%2\", not \"%3\"")
                                     .arg(i)
                                     .arg(shown[order[i]], shown[expected[i]])));
            }
        }
    }

    void joinPath_data() {
        QTest::addColumn<QString>("directory");
        QTest::addColumn<QString>("path");
        QTest::newRow("root") << "/"
                              << "/name";
        QTest::newRow("other") << "/home/user"
                               << "/home/user/name";
    }

    void joinPath() {
        QFETCH(QString, directory);
        QFETCH(QString, path);
        QCOMPARE(JoinPath(directory, "name"), path);
    }
};

QTEST_GUILESS_MAIN(TestNames)
#include "tst_names.moc"
