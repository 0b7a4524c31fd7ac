// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The shells' completions, sourced into a bash and loaded into a zsh of their own and asked as
// each shell asks them, and checked against the program's option table.

#include "app/optiontable_p.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace quillon;

namespace {

// Duplicates are dropped before sorting, so a comparison ignores both the order and any repeats in
// what a shell emits. The list is taken by value, so the caller's list is left as it was.
QStringList Sorted(QStringList list) {
    list.removeDuplicates();
    list.sort();
    return list;
}

// What bash completes for the words, the last being completed, in a shell whose current
// directory is directory: each match whole, line breaks and all.
QStringList BashCompletions(const QStringList& words, const QString& directory) {
    // The script sources the completion file given as $1, shifts it away so the remaining
    // arguments become COMP_WORDS, points COMP_CWORD at the last word, calls _quillon, and prints
    // each COMPREPLY entry followed by a NUL. For {"quillon", "--form"}, COMP_CWORD is 1. The NUL
    // separator keeps a name that holds a line break as one match.
    const QString line = QStringLiteral(". \"$1\"; shift; COMP_WORDS=(\"$@\"); "
                                        "COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _quillon; "
                                        "printf '%s\\0' \"${COMPREPLY[@]}\"");
    QProcess bash;
    bash.setWorkingDirectory(directory);
    // The "bash" after the script fills $0, so the completion file's path lands in $1 and the
    // words follow as $2 onwards.
    bash.start(QStringLiteral("bash"),
               QStringList{"-c", line, "bash", QStringLiteral(QUILLON_BASH_COMPLETION)} + words);
    // A timeout of 30 s or a nonzero exit yields one "bash failed" entry carrying stderr. That
    // entry makes the comparison fail, and the shell's error shows in the failure message.
    if (!bash.waitForFinished(30000) || bash.exitCode() != 0) {
        return {QStringLiteral("bash failed: ") + bash.readAllStandardError()};
    }
    // SkipEmptyParts drops the empty piece after the trailing NUL. It would also drop an empty
    // match.
    return Sorted(QString::fromUtf8(bash.readAllStandardOutput()).split(u'\0', Qt::SkipEmptyParts));
}

// What zsh completes, through a terminal of its own, as zsh would insert each match.
QStringList ZshCompletions(const QStringList& words, const QString& directory) {
    QProcess zsh;
    zsh.setWorkingDirectory(directory);
    // -f keeps zsh from reading startup files. The driver script gets the completion directory and
    // then the words as its arguments.
    zsh.start(QStringLiteral("zsh"), QStringList{"-f", QStringLiteral(QUILLON_ZSH_DRIVER),
                                                 QStringLiteral(QUILLON_ZSH_COMPLETION_DIR)} +
                                         words);
    if (!zsh.waitForFinished(30000) || zsh.exitCode() != 0) {
        return {QStringLiteral("zsh failed: ") + zsh.readAllStandardError()};
    }
    // Each match is read from between << and >>. The lazy quantifier keeps two pairs on one line
    // apart.
    static const QRegularExpression match(QStringLiteral("<<(.*?)>>"));
    QStringList matches;
    for (const QRegularExpressionMatch& found :
         match.globalMatch(QString::fromUtf8(zsh.readAllStandardOutput()))) {
        matches << found.captured(1);
    }
    return Sorted(matches);
}

// The options as the table has them, each spelling a shell may offer.
QStringList TableSpellings() {
    // A lone "--" is among what the shells complete for "-", so the list starts with it.
    QStringList spellings{QStringLiteral("--")};
    for (const CommandOption& option : CommandOptions()) {
        spellings << QStringLiteral("--") + QLatin1String(option.name);
        // A letter of 0 marks an option without a short form, so only options with a letter add a
        // "-x" spelling.
        if (option.letter != 0) {
            spellings << QStringLiteral("-") + QChar::fromLatin1(option.letter);
        }
    }
    return Sorted(spellings);
}

} // namespace

class TestCompletion : public QObject {
    Q_OBJECT

private slots:
    // This builds the names the rows complete against: a nested directory, names with a blank, a
    // line break and an apostrophe, and a dot-led one. Opening plans.txt for writing creates it
    // empty, and it is the only plain file. That lets rows tell directory-only completion from
    // file completion.
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        const QDir dir(m_dir.path());
        for (const char* directory :
             {"photos/2024", "pictures", "with blank", "two\nlines", "it's", ".hidden"}) {
            QVERIFY(dir.mkpath(QString::fromUtf8(directory)));
        }
        QFile file(dir.filePath("plans.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    void bash_data() {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("options") << QStringList{"quillon", "--form"} << QStringList{"--format"};
        // The "--listing" before the partial word checks that an earlier option does not change
        // what the last word completes to.
        QTest::newRow("options sharing a start") << QStringList{"quillon", "--listing", "--no-"}
                                                 << QStringList{"--no-hidden", "--no-system"};
        QTest::newRow("format values") << QStringList{"quillon", "--format", ""}
                                       << QStringList{"csv", "html", "json", "text", "tsv"};
        QTest::newRow("format value begun")
            << QStringList{"quillon", "--format", "t"} << QStringList{"text", "tsv"};
        // Bash splits "--format=j" at '=' into three words, so the row passes them that way.
        QTest::newRow("format after =")
            << QStringList{"quillon", "--format", "=", "j"} << QStringList{"json"};
        QTest::newRow("language") << QStringList{"quillon", "--lang", ""}
                                  << QStringList{"de", "en"};
        // "p" would also match plans.txt; after --listing only the two directories are expected.
        QTest::newRow("directories only")
            << QStringList{"quillon", "--listing", "p"} << QStringList{"photos", "pictures"};
        QTest::newRow("hidden ones when asked for")
            << QStringList{"quillon", ".h"} << QStringList{".hidden"};
        QTest::newRow("a name with a blank")
            << QStringList{"quillon", "-R", "wi"} << QStringList{"with blank"};
        // Words are passed as typed, escapes and quotes included, while the expected match is the
        // bare name.
        QTest::newRow("a blank typed with a backslash")
            << QStringList{"quillon", "with\\ b"} << QStringList{"with blank"};
        QTest::newRow("a blank typed inside quotes")
            << QStringList{"quillon", "\"with b"} << QStringList{"with blank"};
        QTest::newRow("a quote typed with a backslash")
            << QStringList{"quillon", "it\\'"} << QStringList{"it's"};
        // Thanks to the NUL separators in BashCompletions, the name with a line break comes back
        // as one entry, not two.
        QTest::newRow("a name with a line break is one match")
            << QStringList{"quillon", "tw"} << QStringList{"two\nlines"};
        QTest::newRow("below a directory")
            << QStringList{"quillon", "photos/"} << QStringList{"photos/2024"};
        QTest::newRow("files for the output")
            << QStringList{"quillon", "--output", "pl"} << QStringList{"plans.txt"};
        // No name in the directory starts with "--", so after "--" the list must be empty rather
        // than full of options.
        QTest::newRow("after --, names like options")
            << QStringList{"quillon", "--", "--"} << QStringList{};
    }
    // Each row runs in the temporary directory, so file matches come only from the names made in
    // initTestCase.
    void bash() {
        QFETCH(QStringList, words);
        QFETCH(QStringList, expected);
        QCOMPARE(BashCompletions(words, m_dir.path()), expected);
    }

    // zsh shows each match as it would insert it: quoted for the command line.
    void zsh_data() {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("options") << QStringList{"quillon", "--form"} << QStringList{"--format"};
        QTest::newRow("options sharing a start")
            << QStringList{"quillon", "--no-"} << QStringList{"--no-hidden", "--no-system"};
        QTest::newRow("format values") << QStringList{"quillon", "--format", ""}
                                       << QStringList{"csv", "html", "json", "text", "tsv"};
        // Unlike bash, zsh gets "--format=t" as a single word.
        QTest::newRow("format after =")
            << QStringList{"quillon", "--format=t"} << QStringList{"text", "tsv"};
        QTest::newRow("language") << QStringList{"quillon", "--lang="} << QStringList{"de", "en"};
        QTest::newRow("a name with a blank")
            << QStringList{"quillon", "-R", "wi"} << QStringList{"with\\ blank"};
        QTest::newRow("a name with a quote")
            << QStringList{"quillon", "it"} << QStringList{"it\\'s"};
        // zsh quotes a line break as $'\n', so the match stays on one output line where the <<>>
        // pattern can find it.
        QTest::newRow("a name with a line break")
            << QStringList{"quillon", "tw"} << QStringList{"two$'\\n'lines"};
        QTest::newRow("files for the output")
            << QStringList{"quillon", "--output", "pl"} << QStringList{"plans.txt"};
        QTest::newRow("nothing beside --help")
            << QStringList{"quillon", "--help", "--"} << QStringList{};
    }
    void zsh() {
        QFETCH(QStringList, words);
        QFETCH(QStringList, expected);
        QCOMPARE(ZshCompletions(words, m_dir.path()), expected);
    }

    // Both shells offer every option of the table, its letter too, and nothing else.
    void offerEveryOptionOfTheTable() {
        // Bash, asked for "-", must give exactly the table's spellings: none missing and none
        // extra.
        QCOMPARE(BashCompletions({"quillon", "-"}, m_dir.path()), TableSpellings());
        QStringList zsh = ZshCompletions({"quillon", "-"}, m_dir.path());
        // zsh leaves out "--", which it takes for granted.
        zsh << QStringLiteral("--");
        // Sorting again puts the appended "--" back in place before comparing.
        QCOMPARE(Sorted(zsh), TableSpellings());
    }

    // Both shells offer the values the table gives each option.
    void offerEveryValueOfTheTable_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QStringList>("values");
        // Each option completed with files expects the whole directory listing. Any other option
        // that takes a value expects its completion words, sorted. Options taking no value get no
        // row.
        for (const CommandOption& option : CommandOptions()) {
            if (option.completion == ValueCompletion::File) {
                QTest::newRow(option.name)
                    << QString::fromLatin1(option.name)
                    << QStringList{".hidden",   "it's",       "photos",    "pictures",
                                   "plans.txt", "two\nlines", "with blank"};
            } else if (option.TakesValue()) {
                QTest::newRow(option.name)
                    << QString::fromLatin1(option.name) << Sorted(CompletionWords(option));
            }
        }
    }
    void offerEveryValueOfTheTable() {
        QFETCH(QString, option);
        QFETCH(QStringList, values);
        // The empty last word asks for every value, with "--listing" placed before the option
        // under test.
        const QStringList words{"quillon", "--listing", "--" + option, ""};
        QStringList bash = BashCompletions(words, m_dir.path());
        // Bash offers hidden names only where the word begins with a dot.
        if (values.contains(".hidden")) {
            values.removeAll(".hidden");
        }
        QCOMPARE(bash, values);
        const QStringList zsh = ZshCompletions(words, m_dir.path());
        for (const QString& value : values) {
            QVERIFY2(zsh.contains(value) || zsh.contains(QString(value).replace(' ', "\\ ")) ||
                         value.contains(u'\n') || value.contains(u'\''),
                     qPrintable(value + " not offered by zsh: " + zsh.join(", ")));
        }
    }

private:
    // One directory serves every test in the class; QTemporaryDir removes it when the test object
    // is destroyed.
    QTemporaryDir m_dir;
};

// The completion tests need no widgets, so a GUI-less application object suffices.
QTEST_GUILESS_MAIN(TestCompletion)
#include "tst_completion.moc"
