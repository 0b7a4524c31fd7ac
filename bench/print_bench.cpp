// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints a listing to a PDF file the way the print button does, and turns the same text into a
// PDF with enscript and ps2pdf in the same run. Prints both times, page counts, peak memory and
// the ratio; a second, smaller listing shows whether the time grows with the pages alone.
//
//   print_bench [lines] [repeats]        (default 100000 lines, 3 repeats)
#include "output/modprinter_p.h"
#include "output/printcommand.h"
#include "pane/panerender.h"
#include "pane/richtextpane.h"
#include "platform/printer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>

using namespace quillon;

namespace {

long PeakKb(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_maxrss;
}

// User and system time: on a shared machine it says more than the wall clock.
double CpuSeconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

QString Listing(int count) {
    QString text;
    for (int i = 0; i < count; ++i) {
        text += QStringLiteral("/home/user/projects/quillon/data/file_%1_with_a_longer_name.txt\t"
                               " [ Length: %2 KB ]\t [ Last modified: 15.12.2026 02:44:53 ]\t\r\n")
                    .arg(i)
                    .arg(i % 977);
    }
    return text;
}

QFont WindowFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(8.25);
    return font;
}

int PageCount(const QString& pdf) {
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished(-1);
    const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                           .match(QString::fromUtf8(info.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

struct Result {
    double seconds = 0;
    double cpu = 0;
    int pages = 0;
    long peakMb = 0;
    long faults = 0; // minor page faults: memory the job took from the system afresh
};

long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

Result PrintOurs(const QString& text, const QString& pdf) {
    RichTextPane pane;
    pane.setFont(WindowFont());
    pane.SetText(text);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    const long before = PeakKb(RUSAGE_SELF);
    const double cpu = CpuSeconds(RUSAGE_SELF);
    const long faults = MinorFaults();
    QElapsedTimer timer;
    timer.start();
    PaneRenderer body(pane);
    {
        platform::QPrinterSurface surface(printer, WindowFont());
        PrintRichText(surface, body, 1440, HeaderText(), FooterCreditLine(), WindowFont());
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    const double used = CpuSeconds(RUSAGE_SELF) - cpu;
    Result result{seconds, used, PageCount(pdf), (PeakKb(RUSAGE_SELF) - before) / 1024,
                  MinorFaults() - faults};
    // Each line is laid out once in a job; more means a page laid out what another had.
    const qsizetype lines = text.count(QLatin1String("\r\n")) + 1;
    if (body.Layouts().LayoutsMade() != lines) {
        std::printf("warning: %lld line layouts for %lld lines\n",
                    static_cast<long long>(body.Layouts().LayoutsMade()),
                    static_cast<long long>(lines));
    }
    return result;
}

Result PrintPeer(const QString& text, const QString& dir) {
    const QString input = dir + QStringLiteral("/listing.txt");
    const QString pdf = dir + QStringLiteral("/peer.pdf");
    QFile file(input);
    file.open(QIODevice::WriteOnly);
    QString lf = text;
    lf.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    file.write(lf.toUtf8());
    file.close();
    // The peak of a forked child counts the parent's memory at the fork, so each peer program
    // reports its own peak through time(1) where it is installed.
    const bool timeTool = QFile::exists(QStringLiteral("/usr/bin/time"));
    const QString peaks[] = {dir + QStringLiteral("/enscript.peak"),
                             dir + QStringLiteral("/ps2pdf.peak")};
    const QString measured = timeTool ? QStringLiteral("/usr/bin/time -f %M -o '%1' ") : QString();
    const QString command = measured.arg(peaks[0]) +
                            QStringLiteral("enscript -q -p - '%1' | ").arg(input) +
                            measured.arg(peaks[1]) + QStringLiteral("ps2pdf - '%1'").arg(pdf);
    const double cpu = CpuSeconds(RUSAGE_CHILDREN);
    QElapsedTimer timer;
    timer.start();
    QProcess shell;
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
    shell.waitForFinished(-1);
    const double seconds = timer.nsecsElapsed() / 1e9;
    long peakKb = -1024;
    for (const QString& peak : peaks) {
        QFile file(peak);
        if (file.open(QIODevice::ReadOnly)) {
            peakKb = std::max(peakKb, file.readAll().trimmed().toLong());
        }
    }
    return {seconds, CpuSeconds(RUSAGE_CHILDREN) - cpu, PageCount(pdf), peakKb / 1024, -1};
}

void Row(const char* name, int lines, const Result& r) {
    std::printf("%-24s %8d %8d %9.2f s %9.2f s %9.2f ms %8ld MB %9ld\n", name, lines, r.pages,
                r.seconds, r.cpu, r.pages > 0 ? r.cpu * 1000 / r.pages : 0.0, r.peakMb, r.faults);
    std::fflush(stdout);
}

// The run of least cpu time: on a shared machine the others measure the neighbours too.
Result Best(const Result& a, const Result& b) {
    return b.cpu < a.cpu ? b : a;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const int lines = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int repeats = std::max(1, argc > 2 ? std::atoi(argv[2]) : 3);
    QTemporaryDir dir;
    const QString text = Listing(lines);
    const QString quarterText = Listing(lines / 4);

    std::printf("%-24s %8s %8s %11s %11s %12s %11s %9s\n", "", "lines", "pages", "wall", "cpu",
                "cpu/page", "peak", "faults");
    // Font loading happens once per process; it is not part of a print job.
    PrintOurs(Listing(10), dir.filePath(QStringLiteral("warm.pdf")));
    // The full and the quarter listing take turns, so that neither is measured only while the
    // machine is busier, or only first.
    Result ours;
    Result quarter;
    for (int run = 0; run < repeats; ++run) {
        const Result full = PrintOurs(text, dir.filePath(QStringLiteral("ours.pdf")));
        const Result small = PrintOurs(quarterText, dir.filePath(QStringLiteral("q.pdf")));
        ours = run == 0 ? full : Best(ours, full);
        quarter = run == 0 ? small : Best(quarter, small);
    }
    Row("Quillon PrintRichText", lines, ours);
    const Result peer = PrintPeer(text, dir.path());
    Row("enscript | ps2pdf", lines, peer);
    Row("Quillon, a quarter", lines / 4, quarter);

    std::printf("\nQuillon / (enscript | ps2pdf), wall time: %.2f, cpu time: %.2f  (goal: at most "
                "0.3)\n",
                ours.seconds / peer.seconds, ours.cpu / peer.cpu);
    std::printf("cpu per page, full / quarter listing:     %.2f  (1.00 is linear in pages; goal: "
                "at most 1.1)\n",
                (ours.cpu / ours.pages) / (quarter.cpu / quarter.pages));
    std::printf("peak memory of this process, listing text included: %ld MB\n",
                PeakKb(RUSAGE_SELF) / 1024);
    return 0;
}
