#include "listing/structurecopy.h"

#include "listing/listingengine.h"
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

QString StatusText(const QString& label, const QString& name) {
    return label + QLatin1Char(' ') + name;
}

bool EscapePressed() {
    return platform::GetAsyncKeyState(platform::VK_ESCAPE) != 0;
}

// The window's side of a run: an event turn per entry, the status label, and ESC.
class WindowHooks : public ListingHooks {
public:
    WindowHooks(RichTextPane& pane, StatusLabel& status, const ListingRun& run)
        : m_pane(pane), m_status(status), m_run(run) {}

    bool Proceed() override {
        QCoreApplication::processEvents();
        return !m_run.UnloadRequested();
    }
    bool Abandoned() const override { return m_run.UnloadRequested(); }
    void Write(const QString& line, const QString& name) override {
        m_pane.Append(line);
        m_status.Set(StatusText(m_processing, name));
    }
    bool StopLoop() override { return EscapePressed(); }

private:
    RichTextPane& m_pane;
    StatusLabel& m_status;
    const ListingRun& m_run;
    // The language does not change during a run: the label is looked up once.
    const QString m_processing = LoadResString(TextId::Processing);
};

} // namespace

void StructureCopy(RichTextPane& pane, QLabel& statusLabel, const ListingOptions& options,
                   ListingRun& run) {
    const QString directory = CurrentDirectory();
    pane.Append(ListingOpening(pane.TextLength() != 0, directory, options));

    QApplication::setOverrideCursor(Qt::WaitCursor);
    run.SetBusy(true);
    platform::InstallKeyLatch();
    // An ESC pressed before the run (to close a menu, say) is not meant for it.
    platform::ClearKeyPresses();

    std::optional<platform::Failure> failure;
    {
        StatusLabel status(&statusLabel);
        WindowHooks hooks(pane, status, run);
        failure = ListDirectory(directory, options, hooks);
        statusLabel.setText(QString());
    }
    run.SetBusy(false);
    QApplication::restoreOverrideCursor();

    // A window that was closed during the run closes now; it has no use for the message.
    if (failure && !run.UnloadRequested()) {
        platform::MsgBox(failure->Description, platform::vbCritical,
                         LoadResString(TextId::Error) + QLatin1Char(' ') +
                             QString::number(failure->Number));
    }
}

} // namespace quillon
