// Times the save dialog in a large directory: from the call that shows it until the window
// answers input, and until a typed name has been confirmed, against Qt's own (widget) file
// dialog set up as the save command would set it, in the same directory and the same run.
// Each dialog runs in a process of its own, so the peaks of memory do not mix; one that has
// not answered within the limit is stopped and shown as such.
//
//   savedialog_bench DIRECTORY [--typing MS] [--limit SECONDS]
//   savedialog_bench --child own|qt DIRECTORY MS    (one measurement; used by the above)
#include "dialogs/commondialog.h"
#include "platform/failure.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sys/resource.h>

namespace {

constexpr auto kTypedName = "bench-output.txt";

long PeakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

struct Timings {
    double shownMs = -1;       // the dialog is up and its window takes events
    double longestStallMs = 0; // the longest time the window took no events while up
};

// Plays the user: once the dialog is up, takes typingMs to type a name into its name field,
// then presses Enter. Each look is an event of its own, so a dialog that keeps the event loop
// busy delays it as it would delay a person's key press, and the longest wait between two
// looks is how long the window froze.
void AnswerWhenUp(const char* nameField, const QElapsedTimer& clock, double typingMs,
                  Timings& timings) {
    auto* poll = new QTimer(qApp);
    poll->setInterval(2);
    auto lastLook = std::make_shared<double>(-1);
    QObject::connect(poll, &QTimer::timeout, [=, &clock, &timings] {
        const double now = clock.nsecsElapsed() / 1e6;
        QWidget* dialog = QApplication::activeModalWidget();
        auto* field = dialog ? dialog->findChild<QLineEdit*>(QLatin1String(nameField)) : nullptr;
        if (field == nullptr || !dialog->isVisible()) {
            return;
        }
        if (timings.shownMs < 0) {
            timings.shownMs = now;
        } else {
            timings.longestStallMs = std::max(timings.longestStallMs, now - *lastLook);
        }
        *lastLook = now;
        if (now - timings.shownMs < typingMs) {
            return;
        }
        poll->stop();
        poll->deleteLater();
        field->setText(QLatin1String(kTypedName));
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent key(type, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(field, &key);
        }
    });
    poll->start();
}

int RunChild(const QString& which, const QString& directory, double typingMs) {
    const long baseKb = PeakKb();
    QElapsedTimer clock;
    Timings timings;
    QString chosen;
    clock.start();
    if (which == QLatin1String("own")) {
        AnswerWhenUp("fileName", clock, typingMs, timings);
        quillon::platform::CommonDialog dialog;
        dialog.InitDir = directory;
        dialog.Filter = QStringLiteral("Text files (*.txt)|*.txt");
        try {
            dialog.ShowSave();
            chosen = dialog.FileName;
        } catch (const quillon::platform::Failure&) {
        }
    } else {
        AnswerWhenUp("fileNameEdit", clock, typingMs, timings);
        // The widget dialog, as the save command showed it before it had one of its own.
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.setNameFilters({QStringLiteral("Text files (*.txt)")});
        dialog.setDirectory(directory);
        if (dialog.exec() == QDialog::Accepted) {
            chosen = dialog.selectedFiles().value(0);
        }
    }
    const double confirmedMs = clock.nsecsElapsed() / 1e6;
    if (!chosen.endsWith(QLatin1String(kTypedName))) {
        std::fprintf(stderr, "the %s dialog returned \"%s\"\n", qPrintable(which),
                     qPrintable(chosen));
        return 1;
    }
    std::printf("%.1f %.1f %.1f %ld\n", timings.shownMs, timings.longestStallMs, confirmedMs,
                (PeakKb() - baseKb) / 1024);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 5 && args[1] == QLatin1String("--child")) {
        return RunChild(args[2], args[3], args[4].toDouble());
    }
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: savedialog_bench DIRECTORY [--typing MS] [--limit SECONDS]\n");
        return 2;
    }
    const QString directory = args[1];
    int limitS = 120;
    int typingMs = 1000;
    for (qsizetype i = 2; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--limit")) {
            limitS = args[i + 1].toInt();
        } else if (args[i] == QLatin1String("--typing")) {
            typingMs = args[i + 1].toInt();
        }
    }

    std::printf("name typed %d ms after the dialog is up\n", typingMs);
    std::printf("%-22s %10s %14s %14s %10s\n", "dialog", "up ms", "longest freeze", "confirmed ms",
                "growth MB");
    for (const char* which : {"own", "qt"}) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), QLatin1String(which), directory,
                     QString::number(typingMs)});
        const char* label = which == QByteArrayView("own") ? "Quillon" : "Qt QFileDialog (peer)";
        if (!child.waitForFinished(limitS * 1000)) {
            child.kill();
            child.waitForFinished();
            std::printf("%-22s %10s %14s %14s %10s\n", label, "-", "-",
                        qPrintable(QStringLiteral("> %1000").arg(limitS)), "-");
            continue;
        }
        const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
        if (child.exitCode() != 0 || figures.size() != 4) {
            std::printf("%-22s failed\n", label);
            return 1;
        }
        std::printf("%-22s %10s %14s %14s %10s\n", label, figures[0].constData(),
                    figures[1].constData(), figures[2].constData(), figures[3].constData());
        std::fflush(stdout);
    }
    return 0;
}
