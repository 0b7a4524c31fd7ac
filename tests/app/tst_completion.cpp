// The bash completion, sourced into a bash of its own and asked as bash asks it.

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The completions for the words, the last being completed, in a shell whose current directory
// is directory.
QStringList Completions(const QStringList& words, const QString& directory) {
    QString line = QStringLiteral(". \"$1\"; shift; COMP_WORDS=(\"$@\"); "
                                  "COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _quillon; "
                                  "printf '%s\\n' \"${COMPREPLY[@]}\"");
    QProcess bash;
    bash.setWorkingDirectory(directory);
    bash.start(QStringLiteral("bash"),
               QStringList{"-c", line, "bash", QStringLiteral(QUILLON_BASH_COMPLETION)} + words);
    if (!bash.waitForFinished(30000) || bash.exitCode() != 0) {
        return {QStringLiteral("bash failed: ") + bash.readAllStandardError()};
    }
    QStringList completions =
        QString::fromUtf8(bash.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    completions.sort();
    return completions;
}

} // namespace

class TestCompletion : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir(m_dir.path()).mkpath("photos/2024"));
        QVERIFY(QDir(m_dir.path()).mkpath("pictures"));
        QVERIFY(QDir(m_dir.path()).mkpath("with blank"));
        QFile file(m_dir.path() + "/plans.txt");
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    void completes_data() {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("options") << QStringList{"quillon", "--form"} << QStringList{"--format"};
        QTest::newRow("options sharing a start") << QStringList{"quillon", "--listing", "--no-"}
                                                 << QStringList{"--no-hidden", "--no-system"};
        QTest::newRow("format values") << QStringList{"quillon", "--format", ""}
                                       << QStringList{"csv", "html", "json", "text", "tsv"};
        QTest::newRow("format value begun")
            << QStringList{"quillon", "--format", "t"} << QStringList{"text", "tsv"};
        QTest::newRow("format after =")
            << QStringList{"quillon", "--format", "=", "j"} << QStringList{"json"};
        QTest::newRow("language") << QStringList{"quillon", "--lang", ""}
                                  << QStringList{"de", "en"};
        QTest::newRow("directories only")
            << QStringList{"quillon", "--listing", "p"} << QStringList{"photos", "pictures"};
        QTest::newRow("a name with a blank")
            << QStringList{"quillon", "-R", "wi"} << QStringList{"with blank"};
        QTest::newRow("below a directory")
            << QStringList{"quillon", "photos/"} << QStringList{"photos/2024"};
        QTest::newRow("files for the output")
            << QStringList{"quillon", "--output", "pl"} << QStringList{"plans.txt"};
        QTest::newRow("after --, names like options")
            << QStringList{"quillon", "--", "--"} << QStringList{};
    }
    void completes() {
        QFETCH(QStringList, words);
        QFETCH(QStringList, expected);
        QCOMPARE(Completions(words, m_dir.path()), expected);
    }

    // Every long option the help names is offered, and nothing else.
    void offersEveryOptionOfTheHelp() {
        QProcess help;
        help.start(QStringLiteral(QUILLON_BINARY), {"--help"});
        QVERIFY(help.waitForFinished(30000));
        const QString text = QString::fromUtf8(help.readAllStandardOutput());
        QStringList options{"--"};
        static const QRegularExpression option(QStringLiteral("^  (?:-\\w, )?(--[a-z-]+)"),
                                               QRegularExpression::MultilineOption);
        for (const QRegularExpressionMatch& match : option.globalMatch(text)) {
            options << match.captured(1);
        }
        options.removeDuplicates();
        options.sort();
        QVERIFY(options.contains("--recursive"));
        QCOMPARE(Completions({"quillon", "-"}, m_dir.path()), options);
    }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestCompletion)
#include "tst_completion.moc"
