// Measures the text pane against a plain QPlainTextEdit (the peer) on the steps a listing and
// its user take: appending a listing line by line with an event turn after each line, scrolling
// to the end, selecting all and copying it to the clipboard, and typing one key at the end and
// one in the middle, each key with its repaint. Each widget runs in a process of its own, so
// the memory figures do not mix; the parent prints both and the ratios.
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

#include <cstdio>
#include <functional>
#include <map>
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

// Prints one step as "step<TAB>ms<TAB>peak MB growth<TAB>resident MB" for the parent.
void Measure(const char* step, const std::function<void()>& work) {
    const long peakBefore = StatusKb("VmHWM:");
    QElapsedTimer timer;
    timer.start();
    work();
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    std::printf("%s\t%.2f\t%ld\t%ld\n", step, ms, (StatusKb("VmHWM:") - peakBefore) / 1024,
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
                 pane.SelectAll();
                 pane.Copy();
             },
             [&](bool middle) {
                 pane.FlushView();
                 pane.SetSelStart(static_cast<int>(middle ? pane.Model().LineStart(count / 2)
                                                          : pane.TextLength()));
             }};
    pane.setFocus();
    RunSteps(w, count);
    // Every line as appended, with the two keys typed.
    const QString text = pane.Text();
    const qsizetype middle = pane.Model().LineStart(count / 2);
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

struct Step {
    double ms = 0;
    long peakMb = 0;
    long residentMb = 0;
};

// Runs one widget in a child process and reads its steps.
std::vector<std::pair<QString, Step>> RunChild(const QString& program, int count,
                                               const char* which) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program, {QString::number(count), QLatin1String(which)});
    child.waitForFinished(-1);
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

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    const QString which = argc > 2 ? QString::fromLatin1(argv[2]) : QString();
    if (which == QLatin1String("pane")) {
        return RunPane(count);
    }
    if (which == QLatin1String("peer")) {
        return RunPeer(count);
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
    return 0;
}
