#include "listing/structurecopy.h"

#include "listing/datetimetext.h"
#include "listing/modformatfilesize.h"
#include "pane/richtextpane.h"
#include "platform/direntries.h"
#include "platform/failure.h"
#include "platform/filesystemobject.h"
#include "platform/keystate.h"
#include "platform/msgbox.h"
#include "shared/fixedtexts.h"
#include "shared/interfacetexts.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>

#include <optional>

namespace quillon {
namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kDirPrefix = QLatin1String(fixed::kDirectoryMark);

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

QString CurrentDirectory() {
    return QDir::toNativeSeparators(QDir::currentPath());
}

QString StatusText(const QString& label, const QString& name) {
    return label + QLatin1Char(' ') + name;
}

bool EscapePressed() {
    return platform::GetAsyncKeyState(platform::VK_ESCAPE) != 0;
}

// One listing run from the first folder lookup to the last entry.
class Listing {
public:
    Listing(RichTextPane& pane, const ListingOptions& options, const ListingRun& run)
        : m_pane(pane), m_options(options), m_run(run), m_dates(m_locale) {}

    // Returns the failure to read the directory itself, if any; what could be listed is in the
    // pane either way.
    std::optional<platform::Failure> Run(const QString& directory, StatusLabel& status) {
        std::optional<platform::Failure> failure;
        const platform::FileSystemObject fileSystem;
        try {
            ListSubFolders(fileSystem.GetFolder(directory), status);
        } catch (const platform::Failure& caught) {
            failure = caught;
        }
        if (m_run.UnloadRequested()) {
            return failure;
        }
        try {
            ListFiles(fileSystem.GetFolder(directory), status);
        } catch (const platform::Failure& caught) {
            if (!failure) {
                failure = caught;
            }
        }
        return failure;
    }

private:
    // One turn of event processing per entry; false when the window is closing.
    bool Turn() {
        QCoreApplication::processEvents();
        return !m_run.UnloadRequested();
    }

    void ListSubFolders(const platform::Folder& folder, StatusLabel& status) {
        for (const platform::Folder& subFolder : folder.SubFolders()) {
            if (!Turn()) {
                return;
            }
            const QString name = subFolder.Name();
            m_line.clear();
            if (On(ListingOption::MarkDirectories)) {
                m_line += kDirPrefix;
            }
            m_line += name;
            m_line += kCrLf;
            m_pane.Append(m_line);
            status.Set(StatusText(m_processing, name));
            if (EscapePressed()) {
                return;
            }
        }
    }

    void ListFiles(const platform::Folder& folder, StatusLabel& status) {
        for (const platform::File& file : folder.Files()) {
            if (!Turn()) {
                return;
            }
            // Every value the filter leaves out has the hidden or the system bit, so only then
            // is the read-only bit asked for.
            const int basic = file.AttributesWithoutReadOnly();
            const bool mayBeLeftOut = (basic & (platform::attr::Hidden | platform::attr::System));
            const auto attributes = static_cast<qint16>(mayBeLeftOut ? file.Attributes() : basic);
            if (PassesAttributeFilter(m_options, attributes)) {
                WriteFileLine(file);
                status.Set(StatusText(m_processing, file.Name()));
            }
            if (EscapePressed()) {
                return;
            }
        }
    }

    void WriteFileLine(const platform::File& file) {
        m_line.clear();
        if (On(ListingOption::FilesOnly)) {
            m_line += file.Name();
        } else {
            m_line += file.Path();
        }
        m_line += QLatin1Char('\t');
        if (On(ListingOption::FileSize)) {
            OpenField(m_sizeLabel);
            if (const auto size = file.Size()) {
                m_line += FormatFileSize(static_cast<double>(*size), m_locale);
            }
            CloseField();
        }
        if (On(ListingOption::Created)) {
            DateField(m_createdLabel, file.DateCreated());
        }
        if (On(ListingOption::Accessed)) {
            DateField(m_accessedLabel, file.DateLastAccessed());
        }
        if (On(ListingOption::Modified)) {
            DateField(m_modifiedLabel, file.DateLastModified());
        }
        m_line += kCrLf;
        m_pane.Append(m_line);
    }

    // A field is a blank, its label, a blank, its value, " ]" and TAB; a value that cannot be
    // read stays empty.
    void OpenField(const QString& label) {
        m_line += QLatin1Char(' ');
        m_line += label;
        m_line += QLatin1Char(' ');
    }

    void CloseField() { m_line += QLatin1String(" ]\t"); }

    void DateField(const QString& label, std::optional<qint64> stamp) {
        OpenField(label);
        if (stamp) {
            m_dates.AppendTo(m_line, *stamp);
        }
        CloseField();
    }

    bool On(ListingOption option) const { return m_options.IsOn(option); }

    RichTextPane& m_pane;
    const ListingOptions& m_options;
    const ListingRun& m_run;
    const QLocale m_locale;
    const DateTimeText m_dates;
    // The language does not change during a run: each label is looked up once.
    const QString m_processing = LoadResString(TextId::Processing);
    const QString m_sizeLabel = LoadResString(TextId::SizeField);
    const QString m_createdLabel = LoadResString(TextId::CreatedField);
    const QString m_accessedLabel = LoadResString(TextId::AccessedField);
    const QString m_modifiedLabel = LoadResString(TextId::ModifiedField);
    // Reused for every line, so a line costs no allocation once the longest has been seen.
    QString m_line;
};

} // namespace

// The filter compares whole attribute values, never single bits: a value left out is exactly
// that combination, so a hidden read-only file (35) is listed even with hidden files off.
bool PassesAttributeFilter(bool systemFiles, bool hiddenFiles, qint16 attributes) {
    using namespace platform::attr;
    if (!systemFiles) {
        switch (attributes) {
        case Hidden + System:
        case Directory + Hidden:
        case Directory + System:
        case Directory + System + ReadOnly:
        case Directory + System + Hidden:
        case Archive + System + Hidden:
        case Archive + System + Hidden + ReadOnly:
            return false;
        default:
            break;
        }
    }
    return hiddenFiles || attributes != Archive + Hidden;
}

bool PassesAttributeFilter(const ListingOptions& options, qint16 attributes) {
    return PassesAttributeFilter(options.IsOn(ListingOption::SystemFiles),
                                 options.IsOn(ListingOption::HiddenFiles), attributes);
}

void StructureCopy(RichTextPane& pane, QLabel& statusLabel, const ListingOptions& options,
                   ListingRun& run) {
    if (pane.TextLength() != 0) {
        pane.Append(kCrLf);
    }
    const QString directory = CurrentDirectory();
    if (options.IsOn(ListingOption::PathHeader)) {
        pane.Append(LoadResString(TextId::PathHeader) + QLatin1Char(' ') + directory + kCrLf +
                    kCrLf);
    }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    run.SetBusy(true);
    platform::InstallKeyLatch();
    // An ESC pressed before the run (to close a menu, say) is not meant for it.
    platform::ClearKeyPresses();

    std::optional<platform::Failure> failure;
    {
        StatusLabel status(&statusLabel);
        failure = Listing(pane, options, run).Run(directory, status);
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
