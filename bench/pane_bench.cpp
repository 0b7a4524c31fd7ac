// Measures the text widgets a pane could be built on with a listing-sized text: setting the
// whole text at once, and appending it line by line the way a listing grows. Prints wall time
// and peak memory growth per widget.
#include "pane/richtextpane.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <cstdio>
#include <functional>
#include <sys/resource.h>

namespace {

long PeakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

QStringList Lines(int count) {
    QStringList lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i) {
        lines << QStringLiteral("/home/user/projects/quillon/data/file_%1_with_a_longer_name.txt\t"
                                " [ Length: %2 KB ]\t [ Last modified: 15.12.2026 02:44:53 ]\t\r\n")
                     .arg(i)
                     .arg(i % 977);
    }
    return lines;
}

void Measure(const char* name, const std::function<void()>& work) {
    const long before = PeakKb();
    QElapsedTimer timer;
    timer.start();
    work();
    QCoreApplication::processEvents();
    std::printf("%-44s %8.0f ms  peak +%6ld MB\n", name, timer.nsecsElapsed() / 1e6,
                (PeakKb() - before) / 1024);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    const QStringList lines = Lines(count);
    const QString crlf = lines.join(QString());
    QString lf = crlf;
    lf.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    std::printf("%d lines, %lld characters\n", count, static_cast<long long>(crlf.size()));

    // Each widget is measured in a fresh process when a name is given, so peaks do not mix.
    const QString only = argc > 2 ? QString::fromLatin1(argv[2]) : QString();
    auto wanted = [&](const char* name) { return only.isEmpty() || only == QLatin1String(name); };

    if (wanted("textedit-set")) {
        QTextEdit edit;
        edit.show();
        Measure("QTextEdit setPlainText, scrolled to end", [&] {
            edit.setPlainText(lf);
            edit.moveCursor(QTextCursor::End);
            edit.ensureCursorVisible();
        });
    }
    if (wanted("plain-set")) {
        QPlainTextEdit edit;
        edit.show();
        Measure("QPlainTextEdit setPlainText, scrolled to end", [&] {
            edit.setPlainText(lf);
            edit.moveCursor(QTextCursor::End);
            edit.ensureCursorVisible();
        });
    }
    if (wanted("textedit-append")) {
        QTextEdit edit;
        edit.show();
        Measure("QTextEdit insert per line", [&] {
            QTextCursor cursor(edit.document());
            for (const QString& line : lines) {
                cursor.movePosition(QTextCursor::End);
                cursor.insertText(QString(line).replace(QLatin1String("\r\n"), "\n"));
            }
        });
    }
    if (wanted("plain-append")) {
        QPlainTextEdit edit;
        edit.show();
        Measure("QPlainTextEdit insert per line", [&] {
            QTextCursor cursor(edit.document());
            for (const QString& line : lines) {
                cursor.movePosition(QTextCursor::End);
                cursor.insertText(QString(line).replace(QLatin1String("\r\n"), "\n"));
            }
        });
    }
    if (wanted("pane-append")) {
        quillon::RichTextPane pane;
        pane.show();
        Measure("RichTextPane Append per line, event turn each", [&] {
            for (const QString& line : lines) {
                pane.Append(line);
                QCoreApplication::processEvents();
            }
            pane.FlushView();
        });
        std::printf("  exact: %s\n", pane.Text() == crlf ? "yes" : "NO");
    }
    return 0;
}
