#include "listing/structurecopy.h"

#include "app/form1.h"
#include "app/interfacetexts.h"
#include "listing/datetimetext.h"
#include "listing/modformatfilesize.h"
#include "pane/richtextpane.h"
#include "platform/checklistbox.h"
#include "platform/drivelistbox.h"
#include "platform/failure.h"
#include "platform/filesystemobject.h"
#include "platform/keystate.h"
#include "platform/msgbox.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

namespace quillon {
namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kDirPrefix = QStringLiteral("[ Dir ] ");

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

QString StatusText(const QString& name) {
    return LoadResString(102) + QLatin1Char(' ') + name;
}

bool EscapePressed() {
    return platform::GetAsyncKeyState(platform::VK_ESCAPE) != 0;
}

// One listing run from the first folder lookup to the last entry.
class Listing {
public:
    Listing(Form1& form, const QLocale& locale)
        : m_form(form), m_pane(*form.txtVerzeichnisse), m_locale(locale), m_dates(locale) {}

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
        if (m_form.UnloadRequested()) {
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
        return !m_form.UnloadRequested();
    }

    void ListSubFolders(const platform::Folder& folder, StatusLabel& status) {
        for (const platform::Folder& subFolder : folder.SubFolders()) {
            if (!Turn()) {
                return;
            }
            const QString name = subFolder.Name();
            m_line.clear();
            if (m_form.chkMarkDir->isChecked()) {
                m_line += kDirPrefix;
            }
            m_line += name;
            m_line += kCrLf;
            m_pane.Append(m_line);
            status.Set(StatusText(name));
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
            const auto attributes = static_cast<qint16>(file.Attributes());
            if (PassesAttributeFilter(m_form, attributes)) {
                WriteFileLine(file);
                status.Set(StatusText(file.Name()));
            }
            if (EscapePressed()) {
                return;
            }
        }
    }

    void WriteFileLine(const platform::File& file) {
        m_line.clear();
        if (m_form.chkFilesOnly->isChecked()) {
            m_line += file.Name();
        } else {
            m_line += file.Path();
        }
        m_line += QLatin1Char('\t');
        if (m_form.chkFileLength->isChecked()) {
            OpenField(103);
            if (const auto size = file.Size()) {
                m_line += FormatFileSize(static_cast<double>(*size), m_locale);
            }
            CloseField();
        }
        if (m_form.chkErstellt->isChecked()) {
            DateField(104, file.DateCreated());
        }
        if (m_form.chkZugriff->isChecked()) {
            DateField(105, file.DateLastAccessed());
        }
        if (m_form.chkWrite->isChecked()) {
            DateField(106, file.DateLastModified());
        }
        m_line += kCrLf;
        m_pane.Append(m_line);
    }

    // A field is a blank, its label, a blank, its value, " ]" and TAB; a value that cannot be
    // read stays empty.
    void OpenField(int labelId) {
        m_line += QLatin1Char(' ');
        m_line += LoadResString(labelId);
        m_line += QLatin1Char(' ');
    }

    void CloseField() { m_line += QLatin1String(" ]\t"); }

    void DateField(int labelId, std::optional<qint64> stamp) {
        OpenField(labelId);
        if (stamp) {
            m_dates.AppendTo(m_line, *stamp);
        }
        CloseField();
    }

    Form1& m_form;
    RichTextPane& m_pane;
    const QLocale m_locale;
    const DateTimeText m_dates;
    // Reused for every line, so a line costs no allocation once the longest has been seen.
    QString m_line;
};

} // namespace

bool PassesAttributeFilter(bool systemFiles, bool hiddenFiles, qint16 attributes) {
    if (!systemFiles) {
        switch (attributes) {
        case 6:
        case 18:
        case 20:
        case 21:
        case 22:
        case 38:
        case 39:
            return false;
        default:
            break;
        }
    }
    return hiddenFiles || attributes != 34;
}

bool PassesAttributeFilter(const Form1& form, const qint16& attributes) {
    const bool systemFiles = form.Check1[2]->isChecked();
    const bool hiddenFiles = form.Check1[1]->isChecked();
    return PassesAttributeFilter(systemFiles, hiddenFiles, attributes);
}

std::array<QWidget*, kLockedControlCount> LockedControls(const Form1& form) {
    return {form.cmdCopy,        form.Check1[1],  form.Check1[2],        form.chkErstellt,
            form.chkFileLength,  form.chkMarkDir, form.chkPath,          form.chkWrite,
            form.chkZugriff,     form.Text1,      form.Command2,         form.cmdClear,
            form.cmdToClipboard, form.cmdSave,    form.cmdPrint,         form.cmdAbout,
            form.Drive1,         form.List1,      form.txtVerzeichnisse, form.Command1};
}

void StructureCopy(Form1& form) {
    StructureCopy(form, QLocale::system());
}

void StructureCopy(Form1& form, const QLocale& locale) {
    RichTextPane& pane = *form.txtVerzeichnisse;
    if (pane.TextLength() != 0) {
        pane.Append(kCrLf);
    }
    const QString directory = CurrentDirectory();
    if (form.chkPath->isChecked()) {
        pane.Append(LoadResString(101) + QLatin1Char(' ') + directory + kCrLf + kCrLf);
    }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto locked = LockedControls(form);
    for (QWidget* control : locked) {
        control->setEnabled(false);
    }
    form.SetRunActive(true);
    platform::InstallKeyLatch();
    // An ESC pressed before the run (to close a menu, say) is not meant for it.
    platform::ClearKeyPresses();

    std::optional<platform::Failure> failure;
    {
        StatusLabel status(form.lblStatus);
        failure = Listing(form, locale).Run(directory, status);
        form.lblStatus->setText(QString());
    }
    for (QWidget* control : locked) {
        control->setEnabled(true);
    }
    QApplication::restoreOverrideCursor();
    form.SetRunActive(false);

    if (form.UnloadRequested()) {
        // The window was closed during the run and waited for it.
        form.close();
        return;
    }
    if (failure) {
        platform::MsgBox(failure->Description, platform::vbCritical,
                         LoadResString(114) + QLatin1Char(' ') + QString::number(failure->Number));
    }
}

} // namespace quillon
