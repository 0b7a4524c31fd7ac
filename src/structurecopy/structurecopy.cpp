// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "structurecopy/structurecopy.h"

#include "listing/windowlisting.h"
#include "pane/richtextpane.h"
#include "platform/currentdirectory.h"
#include "platform/direntries.h"
#include "platform/failure.h"
#include "platform/keystate.h"
#include "platform/msgbox.h"
#include "shared/interfacetexts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>

#include <optional>
#include <utility>

namespace quillon {
namespace {

// A person reads the status label a few times a second; painting it for each of 100,000
// entries would cost more than listing them.
constexpr qint64 kStatusPaintIntervalMs = 50;
// A wait for the reader longer than this is the file system holding it up, not a chunk being
// handed over: a press made before the wait, or a key held down, then ends it.
constexpr int kHeldUpMs = 50;
// The failures named one by one in the message after a run; the rest are counted.
constexpr std::size_t kNamedInMessage = 5;

// The status label's text is set for every entry at once, but the label is painted at most
// every kStatusPaintIntervalMs while the listing runs. Its size is held fixed meanwhile, since
// a label that may change size asks its parent for a new layout with every text.
class StatusLabel {
public:
    explicit StatusLabel(QLabel* label)
        : m_label(label), m_minimumSize(label->minimumSize()), m_maximumSize(label->maximumSize()) {
        m_label->setFixedSize(m_label->size());
        m_label->setUpdatesEnabled(false);
        m_sincePaint.start();
    }
    ~StatusLabel() {
        m_label->setMinimumSize(m_minimumSize);
        m_label->setMaximumSize(m_maximumSize);
        m_label->setUpdatesEnabled(true);
    }
    StatusLabel(const StatusLabel&) = delete;
    StatusLabel& operator=(const StatusLabel&) = delete;

    void Set(const QString& text) {
        m_label->setText(text);
        if (m_sincePaint.elapsed() >= kStatusPaintIntervalMs) {
            m_label->setUpdatesEnabled(true);
            m_label->repaint();
            m_label->setUpdatesEnabled(false);
            m_sincePaint.restart();
        }
    }

    // While the window waits for the reader the label paints as any other does; between
    // entries only at the interval.
    void SetWaiting(bool waiting) { m_label->setUpdatesEnabled(waiting); }

private:
    QLabel* m_label;
    const QSize m_minimumSize;
    const QSize m_maximumSize;
    QElapsedTimer m_sincePaint;
};

// Empty when it cannot be read (removed meanwhile): reading it then says why.
QString CurrentDirectory() {
    try {
        return platform::CurrentDirectory();
    } catch (const platform::Failure&) {
        return {};
    }
}

// The run's ESC queries. After an entry the query answers as the key does: non-zero while it is
// down or when it was pressed since the query before, so a key held through the sub-directories
// ends the files after their first. While the window waits for the reader, a press made during
// the wait or before it, or a key held down, belong to the query after the entry waited for, so
// that a reader merely handing over its next lines keeps the order of line and query that a
// press at a turn expects; once the wait has gone on for kHeldUpMs (the file system is holding
// the reader up) they end the wait, but for a key merely still held while the first file after
// the sub-directories is awaited: that file comes first.
class EscapeKey {
public:
    EscapeKey() { m_heldUp.setSingleShot(true); }

    bool AfterEntry() {
        const short state = platform::GetAsyncKeyState(platform::VK_ESCAPE);
        m_awaitingFirstFile = false;
        return std::exchange(m_deferred, false) || state != 0;
    }

    // A wait for the reader begins; its timer wakes the wait once it is a long one.
    void WaitBegins() {
        m_deferred =
            m_deferred || (platform::GetAsyncKeyState(platform::VK_ESCAPE) & kPressedSince) != 0;
        m_waited.start();
        m_heldUp.start(kHeldUpMs + 1);
    }

    // Asked after each event turn of a wait.
    bool DuringWait() {
        const short state = platform::GetAsyncKeyState(platform::VK_ESCAPE);
        m_deferred = m_deferred || (state & kPressedSince) != 0;
        const bool held = (state & kDown) != 0 && !m_awaitingFirstFile;
        if (m_waited.hasExpired(kHeldUpMs) && (m_deferred || held)) {
            m_deferred = false;
            return true;
        }
        return false;
    }

    // ESC ended the sub-directories: the files begin, and their first is listed whatever the
    // key does meanwhile.
    void EndedDirectories() { m_awaitingFirstFile = true; }

private:
    static constexpr int kPressedSince = 0x0001;
    static constexpr int kDown = 0x8000;

    // A press that has not been answered yet.
    bool m_deferred = false;
    bool m_awaitingFirstFile = false;
    QElapsedTimer m_waited;
    QTimer m_heldUp;
};

// The window's side of a run: per entry an event turn, the entry's line into the pane, its name
// into the status label, and the ESC query, as the reader hands the entries over. While the
// reader is behind, the window waits for it with its event turns, and ESC and closing count
// there too. Lines the reader wrote beyond the point where the run stops are dropped with it.
class WindowRun {
public:
    WindowRun(RichTextPane& pane, StatusLabel& status, const ListingOptions& options,
              const RunWindow& window)
        : m_pane(pane), m_status(status), m_options(options), m_window(window) {}

    ListingOutcome List(WindowListing& reader) {
        ListingOutcome outcome = ListEntries(reader);
        outcome.listed = m_listed;
        outcome.stopped = m_stopped;
        return outcome;
    }

private:
    ListingOutcome ListEntries(WindowListing& reader) {
        std::optional<std::size_t> directories = reader.DirectoryCount();
        if (!directories) {
            m_escape.WaitBegins();
            m_status.SetWaiting(true);
        }
        while (!directories) {
            // Nothing is listed before the names are read: ESC ends the run here.
            if (const Awaited awaited = Await(); awaited != Awaited::Nothing) {
                m_stopped = awaited == Awaited::Escape;
                return reader.Finish();
            }
            directories = reader.DirectoryCount();
        }
        m_status.SetWaiting(false);
        const std::size_t files = reader.FileCount().value_or(0);
        WindowListing::Entry entry;
        std::size_t taken = 0;
        // ESC ends the sub-directories only; a closing window ends the whole run.
        bool escaped = false;
        while (taken < *directories && !escaped) {
            if (!Proceed()) {
                return reader.Finish();
            }
            switch (Take(reader, entry)) {
            case Awaited::Nothing:
                break;
            case Awaited::End:
            case Awaited::Closing:
                return reader.Finish();
            case Awaited::Escape:
                escaped = true;
                continue;
            }
            ++taken;
            m_pane.Append(entry.line);
            ShowStatus(entry.name);
            escaped = m_escape.AfterEntry();
        }
        if (taken < *directories) {
            m_stopped = true;
            reader.SkipDirectories();
            m_escape.EndedDirectories();
        }
        for (std::size_t file = 0; file < files; ++file) {
            if (!Proceed()) {
                break;
            }
            if (const Awaited awaited = Take(reader, entry); awaited != Awaited::Nothing) {
                m_stopped = awaited == Awaited::Escape;
                break;
            }
            if (entry.kind == WindowListing::Entry::Kind::File) {
                // The one option the lock leaves free, read at each line as the user may change
                // it during the run.
                m_pane.Append(m_options.IsOn(ListingOption::FilesOnly) ? entry.fromName
                                                                       : entry.line);
                ShowStatus(entry.name);
            }
            if (m_escape.AfterEntry()) {
                m_stopped = file + 1 < files;
                break;
            }
        }
        return reader.Finish();
    }

    // What a wait for the reader ended with; Nothing: the entry (or the names) came.
    enum class Awaited { Nothing, End, Escape, Closing };

    bool Proceed() {
        QCoreApplication::processEvents();
        return !m_window.closeRequested();
    }

    // One event turn of a wait for the reader: until the next event, the reader's news among
    // them.
    Awaited Await() {
        WindowListing::AwaitEvents();
        if (m_window.closeRequested()) {
            return Awaited::Closing;
        }
        return m_escape.DuringWait() ? Awaited::Escape : Awaited::Nothing;
    }

    // The next entry, waited for with the window's turns while the reader is behind.
    Awaited Take(WindowListing& reader, WindowListing::Entry& entry) {
        bool waiting = false;
        const auto waited = [&](Awaited awaited) {
            if (waiting) {
                m_status.SetWaiting(false);
            }
            return awaited;
        };
        for (;;) {
            switch (reader.Next(entry)) {
            case WindowListing::Take::Entry:
                return waited(Awaited::Nothing);
            case WindowListing::Take::End:
                return waited(Awaited::End);
            case WindowListing::Take::Later:
                break;
            }
            if (!std::exchange(waiting, true)) {
                m_escape.WaitBegins();
                m_status.SetWaiting(true);
            }
            if (const Awaited awaited = Await(); awaited != Awaited::Nothing) {
                return waited(awaited);
            }
        }
    }

    // The label keeps the text it was given last; the other of two texts is then free to be
    // written over, so a status costs no allocation once both have grown to a long name.
    void ShowStatus(QStringView name) {
        QString& text = m_statusTexts[m_nextStatus];
        m_nextStatus = 1 - m_nextStatus;
        text.resize(m_processing.size() + 1);
        text.append(name);
        m_status.Set(text);
        ++m_listed;
    }

    RichTextPane& m_pane;
    StatusLabel& m_status;
    const ListingOptions& m_options;
    const RunWindow& m_window;
    // The language does not change during a run: the label is looked up once.
    const QString m_processing = LoadResString(TextId::Processing);
    QString m_statusTexts[2] = {m_processing + QLatin1Char(' '), m_processing + QLatin1Char(' ')};
    int m_nextStatus = 0;
    EscapeKey m_escape;
    std::size_t m_listed = 0;
    bool m_stopped = false;
};

QString FailureTitle(const platform::Failure& failure) {
    return LoadResString(TextId::Error) + QLatin1Char(' ') + QString::number(failure.Number);
}

} // namespace

ListingOutcome StructureCopy(RichTextPane& pane, QLabel& statusLabel, const ListingOptions& options,
                             const RunWindow& window) {
    return StructureCopy(pane, statusLabel, options, window, nullptr);
}

ListingOutcome StructureCopy(RichTextPane& pane, QLabel& statusLabel, const ListingOptions& options,
                             const RunWindow& window,
                             std::unique_ptr<platform::DirectorySource> source) {
    const QString directory = CurrentDirectory();
    pane.Append(WindowListing::Opening(pane.TextLength() != 0, directory, options));

    QApplication::setOverrideCursor(Qt::WaitCursor);
    window.lockControls(true);
    platform::InstallKeyLatch();
    // An ESC pressed before the run (to close a menu, say) is not meant for it.
    platform::ClearKeyPresses();

    ListingOutcome outcome;
    {
        StatusLabel status(&statusLabel);
        // Started once the controls are locked: the options it reads cannot change any more,
        // but for the name-only option, which the window reads at each line.
        WindowListing reader(std::move(source), directory, options);
        outcome = WindowRun(pane, status, options, window).List(reader);
        statusLabel.setText(QString());
    }
    window.lockControls(false);
    QApplication::restoreOverrideCursor();
    return outcome;
}

std::optional<RunMessage> MessageAfterRun(const ListingOutcome& outcome) {
    if (outcome.failure) {
        return RunMessage{outcome.failure->Description, platform::vbCritical,
                          FailureTitle(*outcome.failure)};
    }
    if (outcome.unexamined.empty()) {
        return std::nullopt;
    }
    QStringList lines;
    for (const UnexaminedFile& file : outcome.unexamined) {
        if (static_cast<std::size_t>(lines.size()) == kNamedInMessage) {
            break;
        }
        lines << file.name + QStringLiteral(": ") + file.failure.Description;
    }
    if (outcome.unexaminedCount > static_cast<std::size_t>(lines.size())) {
        const std::size_t more = outcome.unexaminedCount - static_cast<std::size_t>(lines.size());
        lines << QStringLiteral("\u2026 (+%1)").arg(more);
    }
    return RunMessage{lines.join(u'\n'), platform::vbExclamation,
                      FailureTitle(outcome.unexamined.front().failure)};
}

} // namespace quillon
