#include "listing/structurecopy.h"

#include "listing/listingengine.h"
#include "listing/listingreader.h"
#include "pane/richtextpane.h"
#include "platform/drives.h"
#include "platform/failure.h"
#include "platform/keystate.h"
#include "platform/msgbox.h"
#include "shared/interfacetexts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>

#include <optional>

namespace quillon {
namespace {

// A person reads the status label a few times a second; painting it for each of 100,000
// entries would cost more than listing them.
constexpr qint64 kStatusPaintIntervalMs = 50;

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

bool EscapePressed() {
    return platform::GetAsyncKeyState(platform::VK_ESCAPE) != 0;
}

// The window's side of a run: per entry an event turn, the entry's line into the pane, its name
// into the status label, and the ESC query, as the reader hands the entries over. Lines the
// reader wrote beyond the point where the run stops are dropped with it.
class WindowRun {
public:
    WindowRun(RichTextPane& pane, StatusLabel& status, const ListingOptions& options,
              const RunWindow& window)
        : m_pane(pane), m_status(status), m_options(options), m_window(window) {}

    std::optional<platform::Failure> List(ListingReader& reader) {
        const std::size_t directories = reader.DirectoryCount();
        const std::size_t files = reader.FileCount();
        ListedEntry entry;
        std::size_t taken = 0;
        // ESC ends the sub-directories only; a closing window ends the whole run.
        while (taken < directories) {
            if (!Proceed() || !reader.Next(entry)) {
                return reader.Finish();
            }
            ++taken;
            m_pane.Append(entry.line);
            ShowStatus(entry.name);
            if (EscapePressed()) {
                break;
            }
        }
        if (m_window.closeRequested()) {
            return reader.Finish();
        }
        for (; taken < directories; ++taken) {
            if (!reader.Next(entry)) {
                return reader.Finish();
            }
        }
        for (std::size_t file = 0; file < files; ++file) {
            if (!Proceed() || !reader.Next(entry)) {
                break;
            }
            if (entry.kind == ListedEntry::Kind::File) {
                // The one option the lock leaves free, read at each line as the user may change
                // it during the run.
                m_pane.Append(m_options.IsOn(ListingOption::FilesOnly) ? entry.fromName
                                                                       : entry.line);
                ShowStatus(entry.name);
            }
            if (EscapePressed()) {
                break;
            }
        }
        return reader.Finish();
    }

private:
    bool Proceed() {
        QCoreApplication::processEvents();
        return !m_window.closeRequested();
    }

    // The label keeps the text it was given last; the other of two texts is then free to be
    // written over, so a status costs no allocation once both have grown to a long name.
    void ShowStatus(QStringView name) {
        QString& text = m_statusTexts[m_nextStatus];
        m_nextStatus = 1 - m_nextStatus;
        text.resize(m_processing.size() + 1);
        text.append(name);
        m_status.Set(text);
    }

    RichTextPane& m_pane;
    StatusLabel& m_status;
    const ListingOptions& m_options;
    const RunWindow& m_window;
    // The language does not change during a run: the label is looked up once.
    const QString m_processing = LoadResString(TextId::Processing);
    QString m_statusTexts[2] = {m_processing + QLatin1Char(' '), m_processing + QLatin1Char(' ')};
    int m_nextStatus = 0;
};

} // namespace

void StructureCopy(RichTextPane& pane, QLabel& statusLabel, const ListingOptions& options,
                   const RunWindow& window) {
    const QString directory = CurrentDirectory();
    pane.Append(ListingOpening(pane.TextLength() != 0, directory, options));

    QApplication::setOverrideCursor(Qt::WaitCursor);
    window.lockControls(true);
    platform::InstallKeyLatch();
    // An ESC pressed before the run (to close a menu, say) is not meant for it.
    platform::ClearKeyPresses();

    std::optional<platform::Failure> failure;
    {
        StatusLabel status(&statusLabel);
        // Started once the controls are locked: the options it reads cannot change any more,
        // but for the name-only option, which the window reads at each line.
        ListingReader reader(directory, options, ReaderUse::Window);
        failure = WindowRun(pane, status, options, window).List(reader);
        statusLabel.setText(QString());
    }
    window.lockControls(false);
    QApplication::restoreOverrideCursor();

    // A window that was closed during the run closes now; it has no use for the message.
    if (failure && !window.closeRequested()) {
        platform::MsgBox(failure->Description, platform::vbCritical,
                         LoadResString(TextId::Error) + QLatin1Char(' ') +
                             QString::number(failure->Number));
    }
}

} // namespace quillon
