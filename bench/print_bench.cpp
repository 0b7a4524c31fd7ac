// Prints a listing to a PDF file the way the print button does, and turns the same text into a
// PDF with enscript and ps2pdf in the same run. Prints both times, page counts, peak memory and
// the ratio; a second, smaller listing shows whether the time grows with the pages alone.
//
//   print_bench [lines]        (default 100000)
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
};

Result PrintOurs(const QString& text, const QString& pdf) {
    RichTextPane pane;
    pane.setFont(WindowFont());
    pane.SetText(text);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    const long before = PeakKb(RUSAGE_SELF);
    const double cpu = CpuSeconds(RUSAGE_SELF);
    QElapsedTimer timer;
    timer.start();
    PaneRenderer body(pane);
    {
        platform::QPrinterSurface surface(printer, WindowFont());
        PrintRichText(surface, body, 1440, HeaderText(), FooterCreditLine(), WindowFont());
    }
    Result result{timer.nsecsElapsed() / 1e9, CpuSeconds(RUSAGE_SELF) - cpu, PageCount(pdf),
                  (PeakKb(RUSAGE_SELF) - before) / 1024};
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
    return {seconds, CpuSeconds(RUSAGE_CHILDREN) - cpu, PageCount(pdf), peakKb / 1024};
}

void Row(const char* name, int lines, const Result& r) {
    std::printf("%-24s %8d %8d %9.2f s %9.2f s %9.2f ms %8ld MB\n", name, lines, r.pages, r.seconds,
                r.cpu, r.pages > 0 ? r.cpu * 1000 / r.pages : 0.0, r.peakMb);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const int lines = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir dir;
    const QString text = Listing(lines);

    std::printf("%-24s %8s %8s %11s %11s %12s %11s\n", "", "lines", "pages", "wall", "cpu",
                "cpu/page", "peak");
    // Font loading happens once per process; it is not part of a print job.
    PrintOurs(Listing(10), dir.filePath(QStringLiteral("warm.pdf")));
    const Result ours = PrintOurs(text, dir.filePath(QStringLiteral("ours.pdf")));
    Row("Quillon PrintRichText", lines, ours);
    const Result peer = PrintPeer(text, dir.path());
    Row("enscript | ps2pdf", lines, peer);
    const Result quarter = PrintOurs(Listing(lines / 4), dir.filePath(QStringLiteral("q.pdf")));
    Row("Quillon, a quarter", lines / 4, quarter);

    std::printf("\nQuillon / (enscript | ps2pdf), wall time: %.2f, cpu time: %.2f  (goal: at most "
                "1.5)\n",
                ours.seconds / peer.seconds, ours.cpu / peer.cpu);
    std::printf("cpu per page, full / quarter listing:     %.2f  (1.00 is linear in pages)\n",
                (ours.cpu / ours.pages) / (quarter.cpu / quarter.pages));
    std::printf("peak memory of this process, listing text included: %ld MB\n",
                PeakKb(RUSAGE_SELF) / 1024);
    return 0;
}
