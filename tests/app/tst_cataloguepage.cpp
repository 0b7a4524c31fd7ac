// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The HTML catalogue as written: one page that loads nothing from outside, lets only its own
// style and script apply, and carries every name as escaped data in its JSON block.

#include "support/runprogram.h"
#include "support/tree.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

using quillon::testing::Outcome;
using quillon::testing::Tree;

namespace {

Outcome Quillon(const QStringList& arguments) {
    return quillon::testing::RunProgram(QLatin1String(QUILLON_BINARY), arguments);
}

// The text between the first open tag that begins with open and its end tag.
QByteArray Block(const QByteArray& page, const QByteArray& open, const QByteArray& end) {
    const qsizetype start = page.indexOf(open);
    if (start < 0) {
        return {};
    }
    const qsizetype from = page.indexOf('>', start) + 1;
    return page.mid(from, page.indexOf(end, from) - from);
}

QByteArray Hash(const QByteArray& block) {
    return "'sha256-" + QCryptographicHash::hash(block, QCryptographicHash::Sha256).toBase64() +
           "'";
}

} // namespace

class TestCataloguePage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(m_tree.IsValid());
        QVERIFY(m_tree.Dir("one/sub"));
        QVERIFY(m_tree.Dir("two"));
        for (const char* file :
             {"one/<img src=x onerror=alert(1)>", "one/<!-- comment", "one/sub/--> end",
              "one/\"quoted\" & <b>", "one/.hidden", "two/zwei.txt", "two/line\u2028break"}) {
            QVERIFY(m_tree.File(QString::fromUtf8(file)));
        }
        const QByteArray wrong = QFile::encodeName(m_tree / "one/") + "caf\xe9.txt";
        QFile file(QFile::decodeName(wrong));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();

        const Outcome run =
            Quillon({"--listing", "--format", "html", "-R", m_tree / "one", m_tree / "two"});
        QCOMPARE(run.exitCode, 0);
        m_page = run.out;
        QVERIFY(m_page.startsWith("<!DOCTYPE html>"));
        QVERIFY(QByteArrayView(m_page).isValidUtf8());
        m_data = Block(m_page, "<script type=\"application/json\"", "</script>");
        QVERIFY(!m_data.isEmpty());
    }

    void nothingIsLoadedFromOutside() {
        // The page without its data: the markup, style and script of the program's own.
        QByteArray own = m_page;
        own.replace(m_data, "");
        for (const char* reference :
             {"http:",   "https:",         "://",       "\"//",    "'//",
              "src=",    "href=",          "url(",      "@import", "<link",
              "<iframe", "<object",        "<embed",    "<base",   "<img",
              "fetch(",  "XMLHttpRequest", "innerHTML", "eval(",   "document.write"}) {
            QVERIFY2(!own.contains(reference), reference);
        }
        const QRegularExpression csp(
            QStringLiteral("<meta http-equiv=\"Content-Security-Policy\" content=\"([^\"]*)\">"));
        const QRegularExpressionMatch policy = csp.match(QString::fromUtf8(m_page));
        QVERIFY(policy.hasMatch());
        const QString rules = policy.captured(1);
        QVERIFY(rules.startsWith("default-src 'none'; "));
        // Only the page's own script and style, by their hashes.
        const QByteArray script = Block(m_page, "<script>", "</script>");
        const QByteArray style = Block(m_page, "<style>", "</style>");
        QVERIFY(!script.isEmpty() && !style.isEmpty());
        QVERIFY(rules.contains("script-src " + Hash(script) + ";"));
        QVERIFY(rules.contains("style-src " + Hash(style) + ";"));
        QVERIFY(!rules.contains("unsafe"));
        QCOMPARE(m_page.count("<script"), 2);
    }

    // No name can end the data block or open a comment: there is no "<" in it at all.
    void namesAreEscapedData() {
        QVERIFY(!m_data.contains('<'));
        QVERIFY(!m_data.contains('>'));
        QVERIFY(!m_data.contains('&'));
        for (const char* escaped :
             {"\\u003cimg src=x onerror=alert(1)\\u003e", "\\u003c!-- comment", "--\\u003e end",
              "\\\"quoted\\\" \\u0026 \\u003cb\\u003e", "line\\u2028break",
              "caf\xef\xbf\xbd.txt"}) {
            QVERIFY2(m_data.contains(escaped), escaped);
        }
        QJsonParseError error;
        const QJsonObject island = QJsonDocument::fromJson(m_data, &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        // Marks for the three folders (two given, one below), six values for each of the
        // nine entries, each name once.
        const QJsonArray items = island.value("items").toArray();
        QCOMPARE(items.size(), 3 + 6 * 9);
        QCOMPARE(m_data.count("zwei.txt"), 1);
        QCOMPARE(island.value("end").toObject().value("given").toArray().size(), 2);
    }

    // The attribute filters leave out what they leave out of the other formats; the field
    // options choose the columns shown first.
    void optionsShapeThePage_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("hiddenListed");
        QTest::addColumn<QStringList>("columns");
        QTest::newRow("no options")
            << QStringList{} << true << QStringList{"size", "created", "accessed", "modified"};
        QTest::newRow("no hidden, size and modified")
            << QStringList{"--no-hidden", "--size", "--modified"} << false
            << QStringList{"size", "modified"};
    }
    void optionsShapeThePage() {
        QFETCH(QStringList, options);
        QFETCH(bool, hiddenListed);
        QFETCH(QStringList, columns);
        const Outcome run = Quillon(QStringList{"--listing", "--format", "html"} + options +
                                    QStringList{m_tree / "one"});
        QCOMPARE(run.exitCode, 0);
        const QJsonObject island =
            QJsonDocument::fromJson(
                Block(run.out, "<script type=\"application/json\"", "</script>"))
                .object();
        QCOMPARE(island.value("items").toArray().contains(".hidden"), hiddenListed);
        const QJsonObject meta = island.value("meta").toObject();
        QCOMPARE(meta.value("columns").toVariant().toStringList(), columns);
        for (const QString& option : options) {
            QVERIFY(meta.value("options").toString().contains(option));
        }
    }

private:
    Tree m_tree;
    QByteArray m_page;
    QByteArray m_data;
};

QTEST_GUILESS_MAIN(TestCataloguePage)
#include "tst_cataloguepage.moc"
