#include "listing/listingengine.h"

#include "listing/datetimetext.h"
#include "listing/modformatfilesize.h"
#include "platform/direntries.h"
#include "platform/filesystemobject.h"
#include "shared/fixedtexts.h"
#include "shared/interfacetexts.h"

namespace quillon {
namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kDirPrefix = QLatin1String(fixed::kDirectoryMark);

// One listing run from the first folder lookup to the last entry.
class Listing {
public:
    Listing(const ListingOptions& options, ListingHooks& hooks)
        : m_options(options), m_hooks(hooks), m_dates(m_locale) {}

    std::optional<platform::Failure> Run(const QString& directory) {
        std::optional<platform::Failure> failure;
        const platform::FileSystemObject fileSystem;
        // Read as ".", which holds for a directory whose path is no text or too long to pass.
        const QString current = QStringLiteral(".");
        const QString shown = platform::ShownName(directory);
        try {
            ListSubFolders(fileSystem.GetFolder(current, shown));
        } catch (const platform::Failure& caught) {
            failure = caught;
        }
        if (m_hooks.Abandoned()) {
            return failure;
        }
        try {
            ListFiles(fileSystem.GetFolder(current, shown));
        } catch (const platform::Failure& caught) {
            if (!failure) {
                failure = caught;
            }
        }
        return failure;
    }

private:
    void ListSubFolders(const platform::Folder& folder) {
        for (const platform::Folder& subFolder : folder.SubFolders()) {
            if (!m_hooks.Proceed()) {
                return;
            }
            const QString name = subFolder.Name();
            m_line.clear();
            if (On(ListingOption::MarkDirectories)) {
                m_line += kDirPrefix;
            }
            m_line += name;
            m_line += kCrLf;
            m_hooks.Write(m_line, name);
            if (m_hooks.StopLoop()) {
                return;
            }
        }
    }

    void ListFiles(const platform::Folder& folder) {
        for (const platform::File& file : folder.Files()) {
            if (!m_hooks.Proceed()) {
                return;
            }
            // Every value the filter leaves out has the hidden or the system bit, so only then
            // is the read-only bit asked for.
            const int basic = file.AttributesWithoutReadOnly();
            const bool mayBeLeftOut = (basic & (platform::attr::Hidden | platform::attr::System));
            const auto attributes = static_cast<qint16>(mayBeLeftOut ? file.Attributes() : basic);
            if (PassesAttributeFilter(m_options, attributes)) {
                WriteFileLine(file);
                m_hooks.Write(m_line, file.Name());
            }
            if (m_hooks.StopLoop()) {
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

    const ListingOptions& m_options;
    ListingHooks& m_hooks;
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

QString ListingOpening(bool afterText, const QString& directory, const ListingOptions& options) {
    QString opening;
    if (afterText) {
        opening += kCrLf;
    }
    if (options.IsOn(ListingOption::PathHeader)) {
        opening += LoadResString(TextId::PathHeader) + QLatin1Char(' ') +
                   platform::ShownName(directory) + kCrLf + kCrLf;
    }
    return opening;
}

std::optional<platform::Failure> ListDirectory(const QString& directory,
                                               const ListingOptions& options, ListingHooks& hooks) {
    return Listing(options, hooks).Run(directory);
}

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

} // namespace quillon
