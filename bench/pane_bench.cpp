// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

// Measures the text pane against a plain QPlainTextEdit (the peer) on the steps a listing and
// its user take: appending a listing line by line with an event turn after each line, scrolling
// to the end, selecting all and copying it to the clipboard, and typing one key at the end and
// one in the middle, each key with its repaint. With "long" it measures what a listing never
// makes but a user can: a key in the middle of a million lines, a key in a 10 MB line, and
// pastes of 100 MB. Each widget runs in a process of its own, so the memory figures do not mix;
// the parent prints both and the ratios.
#include "pane/paneparts_p.h"
#include "pane/richtextpane.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Above this many lines the peer is left out unless asked: it takes minutes.
constexpr int kPeerLimit = 300000;
// Above this many lines the peer gets the whole text at once instead of line by line with an
// event turn each: it spends milliseconds per line (over a minute for 20,000 lines).
constexpr int kPeerLineByLine = 20000;

long StatusKb(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field)) {
            return line.mid(static_cast<int>(qstrlen(field))).trimmed().split(' ').first().toLong();
        }
    }
    return 0;
}

// One listing line of about 130 characters, TAB fields and CR LF, as the copy button writes.
QString Line(int i) {
    return QStringLiteral("/home/user/projects/quillon/data/file_%1_with_a_longer_name.txt\t"
                          " [ Length: %2 KB ]\t [ Last modified: 15.12.2026 02:44:53 ]\t\r\n")
        .arg(i, 7, 10, QLatin1Char('0'))
        .arg(i % 977, 3, 10, QLatin1Char(' '));
}

qsizetype LineStart(const quillon::RichTextPane& pane, qsizetype line) {
    return quillon::PaneParts::Editor(pane).Text().LineStart(line);
}

// Prints one step as "step<TAB>ms<TAB>peak MB growth<TAB>resident MB" for the parent; with
// `times`, the work does the step that many times and the time is that of one.
void Measure(const char* step, const std::function<void()>& work, int times = 1) {
    const long peakBefore = StatusKb("VmHWM:");
    QElapsedTimer timer;
    timer.start();
    work();
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6 / times;
    std::printf("%s\t%.2f\t%ld\t%ld\n", step, ms, (StatusKb("VmHWM:") - peakBefore) / 1024,
                StatusKb("VmRSS:") / 1024);
    std::fflush(stdout);
}

// Prints as Measure does, with the longest the event loop went without a turn as the time:
// the work starts at a turn, as a key does, and the loop runs until done() answers true; a
// timer of one millisecond marks the turns.
void MeasureStall(const char* step, const std::function<void()>& work,
                  const std::function<bool()>& done) {
    const long peakBefore = StatusKb("VmHWM:");
    QElapsedTimer sinceTurn;
    double longestMs = 0;
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestMs = std::max(longestMs, static_cast<double>(sinceTurn.nsecsElapsed()) / 1e6);
        sinceTurn.restart();
    });
    sinceTurn.start();
    ticker.start();
    QTimer::singleShot(0, work);
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    QCoreApplication::processEvents();
    longestMs = std::max(longestMs, static_cast<double>(sinceTurn.nsecsElapsed()) / 1e6);
    std::printf("%s\t%.2f\t%ld\t%ld\n", step, longestMs, (StatusKb("VmHWM:") - peakBefore) / 1024,
                StatusKb("VmRSS:") / 1024);
    std::fflush(stdout);
}

// The steps on one widget; `append`, `toEnd`, `copyAll` and `placeCaret` say how.
struct Widget {
    QWidget* widget;
    std::function<void(const QString&)> append;
    std::function<void()> toEnd;
    std::function<void()> copyAll;
    std::function<void(bool middle)> placeCaret;
    // Fills the widget at once instead of line by line, when set.
    std::function<void()> fill = nullptr;
};

void RunSteps(const Widget& w, int count) {
    w.widget->resize(800, 600);
    w.widget->show();
    QCoreApplication::processEvents();
    Measure("append, event turn per line", [&] {
        if (w.fill) {
            w.fill();
            QCoreApplication::processEvents();
            return;
        }
        for (int i = 0; i < count; ++i) {
            w.append(Line(i));
            QCoreApplication::processEvents();
        }
    });
    Measure("scroll to the end", [&] {
        w.toEnd();
        w.widget->repaint();
    });
    Measure("select all + copy", [&] { w.copyAll(); });
    for (bool middle : {false, true}) {
        w.placeCaret(middle);
        w.widget->repaint();
        QCoreApplication::processEvents();
        Measure(middle ? "key in the middle + repaint" : "key at the end + repaint", [&] {
            QTest::keyClick(w.widget->focusProxy() ? w.widget->focusProxy() : w.widget, Qt::Key_X);
            w.widget->repaint();
        });
    }
}

int RunPane(int count) {
    quillon::RichTextPane pane;
    Widget w{&pane, [&](const QString& line) { pane.Append(line); },
             [&] {
                 pane.FlushView();
                 QTest::keyClick(&pane, Qt::Key_End, Qt::ControlModifier);
             },
             [&] {
                 QTest::keyClick(&pane, Qt::Key_A, Qt::ControlModifier);
                 QTest::keyClick(&pane, Qt::Key_C, Qt::ControlModifier);
             },
             [&](bool middle) {
                 pane.FlushView();
                 pane.SetSelStart(
                     static_cast<int>(middle ? LineStart(pane, count / 2) : pane.TextLength()));
             }};
    pane.setFocus();
    RunSteps(w, count);
    // Every line as appended, with the two keys typed.
    const QString text = pane.Text();
    const qsizetype middle = LineStart(pane, count / 2);
    const bool exact = text.size() == count * Line(0).size() + 2 &&
                       text.count(QLatin1String("\r\n")) == count && text.startsWith(Line(0)) &&
                       text.at(middle) == u'x' &&
                       QStringView(text).mid(middle + 1).startsWith(Line(count / 2)) &&
                       text.endsWith(Line(count - 1) + QLatin1Char('x'));
    std::printf("exact\t%s\n", exact ? "yes" : "NO");
    return exact ? 0 : 1;
}

int RunPeer(int count) {
    QPlainTextEdit edit;
    edit.setLineWrapMode(QPlainTextEdit::NoWrap);
    QTextCursor end(edit.document());
    Widget w{&edit,
             [&](const QString& line) {
                 end.movePosition(QTextCursor::End);
                 end.insertText(QString(line).replace(QLatin1String("\r\n"), QLatin1String("\n")));
             },
             [&] {
                 edit.moveCursor(QTextCursor::End);
                 edit.ensureCursorVisible();
             },
             [&] {
                 edit.selectAll();
                 edit.copy();
             },
             [&](bool middle) {
                 QTextCursor cursor(edit.document());
                 if (middle) {
                     cursor.setPosition(edit.document()->findBlockByNumber(count / 2).position());
                 } else {
                     cursor.movePosition(QTextCursor::End);
                 }
                 edit.setTextCursor(cursor);
             }};
    if (count > kPeerLineByLine) {
        std::printf("note\tfilled by setPlainText at once, not line by line\n");
        w.fill = [&] {
            QString text;
            text.reserve(static_cast<qsizetype>(count) * Line(0).size());
            for (int i = 0; i < count; ++i) {
                text += Line(i);
            }
            text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            edit.setPlainText(text);
        };
    }
    edit.setFocus();
    RunSteps(w, count);
    return 0;
}

// ---- long lines and large pastes -----------------------------------------------------------

constexpr int kMillionLines = 1000000;
// A line of 10 MB and a paste of 100 MB, counted in characters of one byte each in UTF-8.
constexpr qsizetype kLongLine = 10 * 1000 * 1000;
constexpr qsizetype kPaste = 100 * 1000 * 1000;
// Keys typed after the first one into the long line; their mean is one row.
constexpr int kMoreKeys = 10;

// Listing lines up to `units` UTF-16 units, whole lines only.
QString ListingText(qsizetype units) {
    QString text;
    text.reserve(units);
    for (int i = 0;; ++i) {
        const QString line = Line(i);
        if (text.size() + line.size() > units) {
            return text;
        }
        text += line;
    }
}

// One line of words and blanks, `units` long.
QString OneLine(qsizetype units) {
    const QString words = QStringLiteral("listing of file_000123_name.txt with size 42 KB ");
    QString text;
    text.reserve(units);
    while (text.size() + words.size() <= units) {
        text += words;
    }
    text += words.left(units - text.size());
    return text;
}

// One widget for the long steps: how to fill it, where to put the caret, what it holds.
struct LongWidget {
    std::function<QWidget*()> make;
    std::function<void(QWidget*, const QString&)> setText;
    std::function<void(QWidget*, int line, qsizetype column)> placeCaret;
    std::function<QString(QWidget*)> text;
    // The text as the widget takes it: the pane CR LF, the peer LF.
    std::function<QString(QString)> adapt;
    // The text's length, for a widget that takes a paste at a later event turn (the pane, for
    // a long one); empty for one that takes it within the key.
    std::function<qsizetype(QWidget*)> length = {};
};

// Shows a fresh widget with `text`, puts the caret at (line, column) and repaints; nothing of
// that is timed.
std::unique_ptr<QWidget> Prepared(const LongWidget& w, const QString& text, int line,
                                  qsizetype column) {
    std::unique_ptr<QWidget> widget(w.make());
    widget->resize(800, 600);
    widget->show();
    w.setText(widget.get(), w.adapt(text));
    QCoreApplication::processEvents();
    w.placeCaret(widget.get(), line, column);
    widget->repaint();
    QCoreApplication::processEvents();
    return widget;
}

void Key(QWidget* widget) {
    QTest::keyClick(widget->focusProxy() ? widget->focusProxy() : widget, Qt::Key_X);
    widget->repaint();
}

void Paste(QWidget* widget) {
    QTest::keyClick(widget->focusProxy() ? widget->focusProxy() : widget, Qt::Key_V,
                    Qt::ControlModifier);
    widget->repaint();
}

int RunLong(const LongWidget& w, bool checked) {
    bool exact = true;
    {
        QString lines;
        lines.reserve(static_cast<qsizetype>(kMillionLines) * Line(0).size());
        for (int i = 0; i < kMillionLines; ++i) {
            lines += Line(i);
        }
        auto widget = Prepared(w, lines, kMillionLines / 2, 0);
        Measure("key, middle of 1,000,000 lines", [&] { Key(widget.get()); });
        if (checked) {
            const qsizetype middle = static_cast<qsizetype>(kMillionLines / 2) * Line(0).size();
            exact = exact && w.text(widget.get()).mid(middle, 2) == QStringLiteral("x/");
        }
    }
    {
        const QString line = OneLine(kLongLine);
        auto widget = Prepared(w, line, 0, kLongLine / 2);
        Measure("key, middle of a 10 MB line", [&] { Key(widget.get()); });
        Measure(
            "10 more keys there, each",
            [&] {
                for (int i = 0; i < kMoreKeys; ++i) {
                    Key(widget.get());
                }
            },
            kMoreKeys);
        if (checked) {
            const QString typed(kMoreKeys + 1, QLatin1Char('x'));
            exact = exact && w.text(widget.get()) ==
                                 line.left(kLongLine / 2) + typed + line.mid(kLongLine / 2);
        }
    }
    const std::pair<const char*, QString> pastes[] = {
        {"paste 100 MB of lines", ListingText(kPaste)},
        {"paste a 100 MB line", OneLine(kPaste)},
    };
    for (const auto& [name, text] : pastes) {
        QGuiApplication::clipboard()->setText(w.adapt(text));
        auto widget = Prepared(w, QString(), 0, 0);
        // Until the text is there, also where it arrives at a later turn.
        const qsizetype expected = w.adapt(text).size();
        const auto arrived = [&](QWidget* widget) {
            return !w.length || w.length(widget) == expected;
        };
        Measure(name, [&] {
            Paste(widget.get());
            while (!arrived(widget.get())) {
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            }
            widget->repaint();
        });
        if (checked) {
            exact = exact && w.text(widget.get()) == text;
        }
        widget.reset();
        {
            // The same paste into a fresh widget, as the longest the window went without a turn.
            auto again = Prepared(w, QString(), 0, 0);
            const std::string stall = std::string(name) + ", longest stall";
            MeasureStall(
                stall.c_str(), [&] { Paste(again.get()); }, [&] { return arrived(again.get()); });
        }
        QGuiApplication::clipboard()->clear();
    }
    if (checked) {
        std::printf("exact\t%s\n", exact ? "yes" : "NO");
    }
    return exact ? 0 : 1;
}

int RunPaneLong() {
    using quillon::RichTextPane;
    auto pane = [](QWidget* widget) { return static_cast<RichTextPane*>(widget); };
    LongWidget w{[] {
                     auto* widget = new RichTextPane;
                     widget->setFocus();
                     return widget;
                 },
                 [=](QWidget* widget, const QString& text) { pane(widget)->SetText(text); },
                 [=](QWidget* widget, int line, qsizetype column) {
                     pane(widget)->SetSelStart(
                         static_cast<int>(LineStart(*pane(widget), line) + column));
                 },
                 [=](QWidget* widget) { return pane(widget)->Text(); },
                 [](QString text) { return text; },
                 [=](QWidget* widget) { return pane(widget)->TextLength(); }};
    return RunLong(w, true);
}

int RunPeerLong() {
    auto edit = [](QWidget* widget) { return static_cast<QPlainTextEdit*>(widget); };
    LongWidget w{
        [] {
            auto* widget = new QPlainTextEdit;
            widget->setLineWrapMode(QPlainTextEdit::NoWrap);
            widget->setFocus();
            return widget;
        },
        [=](QWidget* widget, const QString& text) { edit(widget)->setPlainText(text); },
        [=](QWidget* widget, int line, qsizetype column) {
            QTextCursor cursor(edit(widget)->document()->findBlockByNumber(line));
            cursor.setPosition(cursor.position() + static_cast<int>(column));
            edit(widget)->setTextCursor(cursor);
        },
        [=](QWidget* widget) { return edit(widget)->toPlainText(); },
        [](QString text) { return text.replace(QLatin1String("\r\n"), QLatin1String("\n")); }};
    return RunLong(w, false);
}

struct Step {
    double ms = 0;
    long peakMb = 0;
    long residentMb = 0;
};

// Runs one widget in a child process and reads its steps; a child still running after
// `limitMs` is stopped, and the steps it finished count.
std::vector<std::pair<QString, Step>> RunChild(const QString& program, int count, const char* which,
                                               int limitMs = -1) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program, {QString::number(count), QLatin1String(which)});
    if (!child.waitForFinished(limitMs)) {
        std::printf("  %s stopped after %d s\n", which, limitMs / 1000);
        child.kill();
        child.waitForFinished(-1);
    }
    std::vector<std::pair<QString, Step>> steps;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() == 2) {
            std::printf("  %s %s: %s\n", which, fields[0].constData(), fields[1].constData());
        } else if (fields.size() == 4) {
            steps.push_back({QString::fromUtf8(fields[0]),
                             {fields[1].toDouble(), fields[2].toLong(), fields[3].toLong()}});
        }
    }
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        std::printf("  %s ended with status %d\n", which, child.exitCode());
    }
    return steps;
}

void PrintTable(const std::vector<std::pair<QString, Step>>& pane,
                const std::vector<std::pair<QString, Step>>& peer) {
    std::printf("%-30s %12s %10s %10s   %12s %10s %10s   %8s\n", "step", "pane ms", "peak +MB",
                "RSS MB", "peer ms", "peak +MB", "RSS MB", "peer/pane");
    for (std::size_t i = 0; i < pane.size(); ++i) {
        const auto& [name, ours] = pane[i];
        std::printf("%-30s %12.2f %10ld %10ld", qPrintable(name), ours.ms, ours.peakMb,
                    ours.residentMb);
        if (i < peer.size()) {
            const Step& theirs = peer[i].second;
            std::printf("   %12.2f %10ld %10ld   %8.1f", theirs.ms, theirs.peakMb,
                        theirs.residentMb, ours.ms > 0 ? theirs.ms / ours.ms : 0.0);
        }
        std::printf("\n");
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QString first = argc > 1 ? QString::fromLatin1(argv[1]) : QString();
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    const QString which = argc > 2 ? QString::fromLatin1(argv[2]) : QString();
    if (which == QLatin1String("pane")) {
        return RunPane(count);
    }
    if (which == QLatin1String("peer")) {
        return RunPeer(count);
    }
    if (which == QLatin1String("pane-long")) {
        return RunPaneLong();
    }
    if (which == QLatin1String("peer-long")) {
        return RunPeerLong();
    }
    if (first == QLatin1String("long")) {
        const int limitMs = argc > 2 ? std::atoi(argv[2]) * 1000 : 30 * 60 * 1000;
        std::printf("long lines and large pastes: a key in the middle of %d lines, in a line of "
                    "%lld units, pastes of %lld units\n",
                    kMillionLines, static_cast<long long>(kLongLine),
                    static_cast<long long>(kPaste));
        const QString program = QCoreApplication::applicationFilePath();
        const auto pane = RunChild(program, 0, "pane-long");
        const auto peer = RunChild(program, 0, "peer-long", limitMs);
        PrintTable(pane, peer);
        return 0;
    }

    const bool withPeer = which == QLatin1String("with-peer") || count <= kPeerLimit;
    std::printf("%d lines, %lld UTF-16 units\n", count,
                static_cast<long long>(count) * Line(0).size());
    const auto pane = RunChild(QCoreApplication::applicationFilePath(), count, "pane");
    const auto peer = withPeer ? RunChild(QCoreApplication::applicationFilePath(), count, "peer")
                               : decltype(pane){};
    if (!withPeer) {
        std::printf("  peer skipped above %d lines (it takes minutes); pass with-peer to run it\n",
                    kPeerLimit);
    }
    PrintTable(pane, peer);
    return 0;
}
