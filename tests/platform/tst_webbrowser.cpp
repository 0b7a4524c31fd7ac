// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/webbrowser.h"

#include "support/recorders.h"

#include <QtTest>

using namespace quillon::platform;

namespace {

const QString kUrl = QStringLiteral("https://example.org/page");

} // namespace

// Browsers are stand-in executables in a scratch folder; the start itself is recorded, so no
// program ever runs.
class TestWebBrowser : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<quillon::testing::LaunchRecorder> m_launches;
    // PATH as the test process received it; init and cleanupTestCase put it back because rows
    // overwrite it.
    QByteArray m_savedPath;

    // Returns the path of a shell script in the scratch folder, writing it with owner read, write
    // and execute rights only when it does not exist yet, so later calls for the same name just
    // hand back the path and can serve as a copy source.
    QString Executable(const QString& name) {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.exists()) {
            file.open(QIODevice::WriteOnly);
            file.write("#!/bin/sh\nexit 0\n");
            file.close();
            file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                QFileDevice::ExeOwner);
        }
        return path;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_savedPath = qgetenv("PATH");
        // Two Chromium-family names, Firefox ESR and one unknown browser; the family decides which
        // geometry arguments are added.
        for (const char* name : {"chromium", "google-chrome-stable", "firefox-esr", "mybrowser"}) {
            Executable(QLatin1String(name));
        }
        // x-www-browser is a symbolic link to firefox-esr, so the arguments test can check that
        // the family follows the link while the program started stays the link itself.
        QVERIFY(QFile::link(m_dir.filePath(QStringLiteral("firefox-esr")),
                            m_dir.filePath(QStringLiteral("x-www-browser"))));
        // Present but not executable: not a browser that can be found.
        QFile plain(m_dir.filePath(QStringLiteral("notexec")));
        // Opening for writing creates an empty file without execute rights; nothing is written
        // into it.
        QVERIFY(plain.open(QIODevice::WriteOnly));
        // Each test reads started and may set succeeds on this recorder.
        m_launches = std::make_unique<quillon::testing::LaunchRecorder>();
    }

    void init() {
        // Every test starts with no recorded starts, a recorder set to succeed, the original PATH
        // and no BROWSER, since rows set both variables.
        m_launches->started.clear();
        m_launches->succeeds = true;
        qputenv("PATH", m_savedPath);
        qunsetenv("BROWSER");
    }

    void cleanupTestCase() {
        // The recorder goes first, then PATH is restored for whatever runs after the tests.
        m_launches.reset();
        qputenv("PATH", m_savedPath);
    }

    // Which program the object stands for; an empty expectation means no object.
    void create_data() {
        QTest::addColumn<QString>("browser");
        // pathDir, when not empty, becomes a second PATH directory; xdgOpenOnPath puts an xdg-open
        // copy into a private first one.
        QTest::addColumn<QString>("pathDir");
        QTest::addColumn<bool>("xdgOpenOnPath");
        QTest::addColumn<QString>("expected");
        const QString dir = m_dir.path();
        QTest::newRow("BROWSER by full path") << dir + "/chromium"
                                              << "" << false << "chromium";
        QTest::newRow("BROWSER by name on PATH") << "firefox-esr" << dir << false << "firefox-esr";
        QTest::newRow("first of a list that is found") << "nosuchbrowser:" + dir + "/mybrowser"
                                                       << "" << false << "mybrowser";
        // A BROWSER that is set but names nothing runnable gives no object, even with xdg-open on
        // PATH.
        QTest::newRow("BROWSER not found, no fallback") << "nosuchbrowser" << dir << true << "";
        // notexec exists but lacks execute rights, so naming it by full path still gives no
        // object.
        QTest::newRow("BROWSER names a file that cannot run") << dir + "/notexec"
                                                              << "" << true << "";
        QTest::newRow("no BROWSER: xdg-open") << ""
                                              << "" << true << "xdg-open";
        // A value made only of blanks and a separator counts as no BROWSER, so xdg-open is used.
        QTest::newRow("blank BROWSER: xdg-open") << " : "
                                                 << "" << true << "xdg-open";
        QTest::newRow("no BROWSER, no xdg-open") << ""
                                                 << "" << false << "";
    }
    void create() {
        QFETCH(QString, browser);
        QFETCH(QString, pathDir);
        QFETCH(bool, xdgOpenOnPath);
        QFETCH(QString, expected);

        // Per-row directory, removed when the row ends, so an xdg-open put there does not reach
        // the next row.
        QTemporaryDir pathOnly;
        QVERIFY(pathOnly.isValid());
        if (xdgOpenOnPath) {
            QFile::copy(Executable(QStringLiteral("mybrowser")),
                        pathOnly.filePath(QStringLiteral("xdg-open")));
        }
        // The private directory comes first; with pathDir empty it is the only PATH entry, so a
        // browser named without a directory cannot be found.
        QStringList path{pathOnly.path()};
        if (!pathDir.isEmpty()) {
            path << pathDir;
        }
        qputenv("PATH", path.join(QLatin1Char(':')).toLocal8Bit());
        // An empty column leaves BROWSER unset, as init left it.
        if (!browser.isEmpty()) {
            qputenv("BROWSER", browser.toLocal8Bit());
        }

        const std::unique_ptr<WebBrowser> object = WebBrowser::Create();
        if (expected.isEmpty()) {
            QVERIFY(!object);
            return;
        }
        QVERIFY(object);
        // Only the file name is compared, since xdg-open lives in the per-row directory and the
        // others in the scratch folder; the next check still requires a full path.
        QCOMPARE(QFileInfo(object->Program()).fileName(), expected);
        QVERIFY(QFileInfo(object->Program()).isAbsolute());
    }

    // The command line carries the geometry in the form each browser family understands.
    void arguments_data() {
        QTest::addColumn<QString>("browser");
        QTest::addColumn<bool>("placed");
        QTest::addColumn<QStringList>("expected");
        // For Chromium the placement becomes position and size switches, left 0 and top 0 then
        // width 1024 and height 743, after --new-window and before the address.
        QTest::newRow("chromium placed")
            << "chromium" << true
            << QStringList{"--new-window", "--window-position=0,0", "--window-size=1024,743", kUrl};
        QTest::newRow("chrome placed")
            << "google-chrome-stable" << true
            << QStringList{"--new-window", "--window-position=0,0", "--window-size=1024,743", kUrl};
        // Without the four setters only --new-window and the address are passed.
        QTest::newRow("chromium at its own size")
            << "chromium" << false << QStringList{"--new-window", kUrl};
        // Firefox takes width and height as separate arguments; the position set through SetTop
        // and SetLeft is not passed.
        QTest::newRow("firefox placed")
            << "firefox-esr" << true
            << QStringList{"--width", "1024", "--height", "743", "--new-window", kUrl};
        QTest::newRow("firefox through a link")
            << "x-www-browser" << true
            << QStringList{"--width", "1024", "--height", "743", "--new-window", kUrl};
        QTest::newRow("firefox at its own size")
            << "firefox-esr" << false << QStringList{"--new-window", kUrl};
        // An unknown browser receives just the address, even when placed.
        QTest::newRow("other browser: address only") << "mybrowser" << true << QStringList{kUrl};
    }
    void arguments() {
        QFETCH(QString, browser);
        QFETCH(bool, placed);
        QFETCH(QStringList, expected);
        // Full path in BROWSER, so PATH as restored by init does not matter.
        qputenv("BROWSER", m_dir.filePath(browser).toLocal8Bit());
        {
            std::unique_ptr<WebBrowser> object = WebBrowser::Create();
            QVERIFY(object);
            object->SetVisible(true);
            object->Navigate(kUrl);
            // The inner scope ends the object's life: the test expects nothing started while the
            // setters run and exactly one start afterwards, so the launch waits until the object
            // goes away and then uses every setting made.
            if (placed) {
                object->SetWidth(1024);
                object->SetHeight(743);
                object->SetTop(0);
                object->SetLeft(0);
            }
            QVERIFY(m_launches->started.isEmpty());
        }
        QCOMPARE(m_launches->started.size(), 1);
        // The program is the path named in BROWSER as it stands; for x-www-browser the link is not
        // replaced by its target.
        QCOMPARE(m_launches->started[0].program, m_dir.filePath(browser));
        QCOMPARE(m_launches->started[0].arguments, expected);
    }

    // BROWSER's common form: a command line with "%s" for the address. "%1" in BROWSER stands for
    // the folder of the stand-in browsers, which is also on PATH.
    void commandLine_data() {
        QTest::addColumn<QString>("browser");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("expected"); // "{url}" stands for the address
        // An address with blanks, shell characters, quotes, its own %s and %%; the expected list
        // holds it as one argument, unchanged and not expanded again.
        const QString weird = QStringLiteral("https://example.org/a b;$(touch x)'q'&c=%s%%");
        QTest::newRow("arguments before the address")
            << "mybrowser --new %s" << kUrl << "mybrowser" << QStringList{"--new", "{url}"};
        // Once BROWSER gives a command line, the family's geometry arguments are not added,
        // although the test sets all four.
        QTest::newRow("known family: no geometry added")
            << "firefox-esr %s" << kUrl << "firefox-esr" << QStringList{"{url}"};
        QTest::newRow("address inside a word")
            << "chromium --app=%s" << kUrl << "chromium" << QStringList{"--app={url}"};
        QTest::newRow("arguments after the address")
            << "mybrowser %s --tail" << kUrl << "mybrowser" << QStringList{"{url}", "--tail"};
        // %% yields one percent sign, so %%s is a literal %s and not the address.
        QTest::newRow("%% is a percent sign") << "mybrowser 100%% %%s %s" << kUrl << "mybrowser"
                                              << QStringList{"100%", "%s", "{url}"};
        // A percent sign followed by anything else, or standing at the end, is kept as it is.
        QTest::newRow("other % left alone")
            << "mybrowser %x %s %" << kUrl << "mybrowser" << QStringList{"%x", "{url}", "%"};
        QTest::newRow("address twice")
            << "mybrowser %s %s" << kUrl << "mybrowser" << QStringList{"{url}", "{url}"};
        // Spaces and tabs separate words; runs of them and blanks at either end produce no empty
        // arguments.
        QTest::newRow("blanks around and between")
            << "  mybrowser \t -a   %s  " << kUrl << "mybrowser" << QStringList{"-a", "{url}"};
        QTest::newRow("program by full path")
            << "%1/mybrowser --new %s" << kUrl << "mybrowser" << QStringList{"--new", "{url}"};
        QTest::newRow("address with blanks and shell characters is one argument")
            << "mybrowser --open %s" << weird << "mybrowser" << QStringList{"--open", "{url}"};
        // Entries are split at colons; the first entry whose program is found wins, and only its
        // own words are used.
        QTest::newRow("first of a list that is found") << "nosuchbrowser %s:mybrowser -x %s" << kUrl
                                                       << "mybrowser" << QStringList{"-x", "{url}"};
        // An entry without %s is a program name as in create, so firefox-esr gets its geometry
        // arguments.
        QTest::newRow("list entry without %s: as before")
            << "nosuchbrowser %s:firefox-esr" << kUrl << "firefox-esr"
            << QStringList{"--width", "1024", "--height", "743", "--new-window", "{url}"};
        // With %% but no %s the entry stays one program name, blank included, which is not found,
        // so the next entry, chromium, is taken and placed.
        QTest::newRow("only %% and no %s: the whole entry names the program")
            << "mybrowser %%s:chromium" << kUrl << "chromium"
            << QStringList{"--new-window", "--window-position=0,0", "--window-size=1024,743",
                           "{url}"};
    }

    void commandLine() {
        QFETCH(QString, browser);
        QFETCH(QString, url);
        QFETCH(QString, program);
        QFETCH(QStringList, expected);
        qputenv("PATH", QFile::encodeName(m_dir.path()));
        // arg is applied only where %1 appears, since QString::arg on a string without a marker
        // prints a warning; other rows pass BROWSER unchanged.
        qputenv("BROWSER", (browser.contains("%1") ? browser.arg(m_dir.path()) : browser).toUtf8());
        {
            std::unique_ptr<WebBrowser> object = WebBrowser::Create();
            QVERIFY(object);
            // The program is known right after Create, before any setter.
            QCOMPARE(object->Program(), m_dir.filePath(program));
            object->SetVisible(true);
            object->Navigate(url);
            object->SetWidth(1024);
            object->SetHeight(743);
            object->SetTop(0);
            object->SetLeft(0);
        }
        // The row's address is filled in only now, so {url} inside a word such as --app={url} is
        // replaced too.
        for (QString& argument : expected) {
            argument.replace(QLatin1String("{url}"), url);
        }
        QCOMPARE(m_launches->started.size(), 1);
        QCOMPARE(m_launches->started[0].program, m_dir.filePath(program));
        QCOMPARE(m_launches->started[0].arguments, expected);
    }

    // A browser named in BROWSER, or xdg-open, is looked up only in absolute PATH entries: a
    // program of that name in the current (browsed) directory is never the browser. "%1" in PATH
    // is the folder of the stand-in browsers; the current directory holds firefox, xdg-open and
    // rel/firefox. An empty expectation means no object.
    void browserOnlyFromAbsolutePathEntries_data() {
        QTest::addColumn<QString>("browser");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("dot") << "firefox"
                             << "."
                             << "";
        // An empty PATH entry means the current directory under POSIX PATH rules, so it is refused
        // like dot.
        QTest::newRow("empty entry") << "firefox"
                                     << ":"
                                     << "";
        QTest::newRow("relative directory") << "firefox"
                                            << "rel"
                                            << "";
        QTest::newRow("relative path in BROWSER") << "./firefox"
                                                  << "%1"
                                                  << "";
        QTest::newRow("command line, dot") << "firefox %s"
                                           << ".:%1"
                                           << "";
        // firefox exists only in the current and rel directories, so the first entry is skipped
        // and mybrowser is found in the one absolute entry after the dot, empty and relative ones.
        QTest::newRow("later entry on an absolute directory") << "firefox:mybrowser"
                                                              << ".::rel:%1"
                                                              << "mybrowser";
        // Dot, rel and the trailing empty entry all lead to an xdg-open, yet none counts.
        QTest::newRow("no BROWSER, xdg-open only in dot") << ""
                                                          << ".:rel:"
                                                          << "";
    }

    void browserOnlyFromAbsolutePathEntries() {
        QFETCH(QString, browser);
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QTemporaryDir browsed;
        QVERIFY(browsed.isValid());
        QVERIFY(QDir(browsed.path()).mkdir("rel"));
        for (const char* name : {"firefox", "xdg-open", "rel/firefox", "rel/xdg-open"}) {
            QVERIFY(QFile::copy(Executable(QStringLiteral("mybrowser")),
                                browsed.filePath(QLatin1String(name))));
        }
        const QString saved = QDir::currentPath();
        QVERIFY(QDir::setCurrent(browsed.path()));
        // Restores the working directory on every way out of the row, including a failed QVERIFY
        // that returns early.
        const auto restore = qScopeGuard([&] { QDir::setCurrent(saved); });
        qputenv("PATH", QFile::encodeName(path.arg(m_dir.path())));
        if (!browser.isEmpty()) {
            qputenv("BROWSER", browser.toUtf8());
        }
        const std::unique_ptr<WebBrowser> object = WebBrowser::Create();
        if (expected.isEmpty()) {
            // On failure the message names the program that was found.
            QVERIFY2(!object, object ? qPrintable(object->Program()) : "");
            return;
        }
        QVERIFY(object);
        QCOMPARE(object->Program(), m_dir.filePath(expected));
    }

    void startsOnlyWhenVisibleAndSentSomewhere_data() {
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("navigated");
        QTest::addColumn<int>("starts");
        QTest::newRow("visible, navigated") << true << true << 1;
        QTest::newRow("never made visible") << false << true << 0;
        // Visible but without Navigate there is nothing to open, so nothing starts.
        QTest::newRow("no address") << true << false << 0;
    }
    void startsOnlyWhenVisibleAndSentSomewhere() {
        QFETCH(bool, visible);
        QFETCH(bool, navigated);
        QFETCH(int, starts);
        qputenv("BROWSER", m_dir.filePath(QStringLiteral("mybrowser")).toLocal8Bit());
        std::unique_ptr<WebBrowser> object = WebBrowser::Create();
        QVERIFY(object);
        object->SetVisible(visible);
        if (navigated) {
            object->Navigate(kUrl);
        }
        // Destroying the object is where the start is expected; starts counts what was recorded by
        // then.
        object.reset();
        QCOMPARE(m_launches->started.size(), starts);
    }
};

QTEST_GUILESS_MAIN(TestWebBrowser)
#include "tst_webbrowser.moc"
