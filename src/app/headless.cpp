#include "app/headless.h"

#include "app/commandline.h"
#include "listing/headlesslisting.h"
#include "output/printcommand.h"
#include "platform/failure.h"
#include "platform/msgbox.h"
#include "platform/savefile.h"
#include "platform/standardoutput.h"
#include "shared/windowfont.h"

#include <QApplication>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryFile>

#include <memory>
#include <optional>

namespace quillon {
namespace {

void Complain(const QString& text) {
    platform::WriteStandardError((QStringLiteral("quillon: ") + text + u'\n').toLocal8Bit());
}

// Lines are gathered and written in pieces of this many characters: one system call per piece,
// and the text is never held whole.
constexpr qsizetype kPieceChars = 32 * 1024;

// Sends the text on as it comes: to standard output or into a file that replaces the old one
// only once all of it is written, and, for a PDF, into the text that is printed at the end.
class TextSink : public ListingSink {
public:
    TextSink(const ListingRequest& request) {
        if (request.writeText) {
            if (request.outputFile.isEmpty()) {
                m_stdout.emplace();
            } else {
                m_file = std::make_unique<platform::AtomicFileWriter>(request.outputFile);
            }
        }
        m_keepAll = !request.pdfFile.isEmpty();
    }

    bool Write(QStringView text) override {
        if (m_keepAll) {
            m_all += text;
        }
        if (m_stdout || m_file) {
            m_piece += text;
            if (m_piece.size() >= kPieceChars) {
                return Flush();
            }
        }
        return true;
    }

    // False once the reader of standard output has gone. Throws Failure for a failed write.
    bool Flush() {
        const QByteArray bytes = m_piece.toUtf8();
        m_piece.clear();
        if (m_file) {
            m_file->Write(bytes);
        } else if (m_stdout && !m_stdout->Write(bytes)) {
            if (m_stdout->Failed()) {
                throw *m_stdout->Failed();
            }
            return m_keepAll;
        }
        return true;
    }

    void Finish() {
        Flush();
        if (m_file) {
            m_file->Commit();
        }
    }

    const QString& All() const { return m_all; }

private:
    std::optional<platform::StandardOutput> m_stdout;
    std::unique_ptr<platform::AtomicFileWriter> m_file;
    bool m_keepAll = false;
    QString m_piece;
    QString m_all;
};

// Printing reports its failures in message boxes; without a window they become lines on
// standard error.
class MessagesToStandardError {
public:
    MessagesToStandardError() {
        platform::SetMsgBoxHandler([this](const QString& prompt, int, const QString& title) {
            Complain(title + QStringLiteral(": ") + QString(prompt).replace(u'\n', u' '));
            m_shown = true;
        });
    }
    ~MessagesToStandardError() { platform::SetMsgBoxHandler({}); }
    bool Shown() const { return m_shown; }

private:
    bool m_shown = false;
};

// The pages go into a file beside the target, which takes the target's place once the
// document is finished: a failed print leaves no half a PDF, and an old file stays whole.
bool PrintToPdf(const QString& text, const QString& target) {
    QTemporaryFile pages(QFileInfo(target).absolutePath() + QStringLiteral("/.quillon-XXXXXX.pdf"));
    if (!pages.open()) {
        Complain(target + QStringLiteral(": ") + pages.errorString());
        return false;
    }
    pages.close();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pages.fileName());
    const MessagesToStandardError messages;
    if (!PrintText(text, printer, WindowFont()) || messages.Shown()) {
        return false;
    }
    try {
        platform::PlaceFile(pages.fileName(), target);
        pages.setAutoRemove(false);
    } catch (const platform::Failure& failure) {
        Complain(target + QStringLiteral(": ") + failure.Description);
        return false;
    }
    return true;
}

} // namespace

int RunListing(const ListingRequest& request) {
    std::optional<TextSink> sink;
    try {
        sink.emplace(request);
    } catch (const platform::Failure& failure) {
        Complain(request.outputFile + QStringLiteral(": ") + failure.Description);
        return kExitPathError;
    }
    try {
        if (const auto failed = WriteListings(request.directories, request.options, *sink)) {
            Complain(failed->directory + QStringLiteral(": ") + failed->failure.Description);
            return kExitPathError;
        }
        sink->Finish();
    } catch (const platform::Failure& failure) {
        const QString where =
            request.outputFile.isEmpty() ? QStringLiteral("standard output") : request.outputFile;
        Complain(where + QStringLiteral(": ") + failure.Description);
        return kExitPathError;
    }
    if (!request.pdfFile.isEmpty() && !PrintToPdf(sink->All(), request.pdfFile)) {
        return kExitPathError;
    }
    return kExitOk;
}

} // namespace quillon
