#include "dialogs/savedialog.h"

#include "platform/directoryrequest.h"
#include "platform/direntries.h"
#include "platform/filesystemobject.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include <utility>

namespace quillon::platform {
namespace {

// The dialog's own words are those of Qt's file dialog, which Qt's translations already carry.
QString DialogText(const char* text) {
    return QCoreApplication::translate("QFileDialog", text);
}

bool MatchesAny(const QString& name, const QStringList& patterns) {
    for (const QString& pattern : patterns) {
        if (MatchesWildcard(name, pattern)) {
            return true;
        }
    }
    return false;
}

// The entries of one kind in the file list's order.
void AppendInNameOrder(std::vector<SaveDialogEntries::Entry>& out, std::vector<QString>& names,
                       bool directories) {
    const std::vector<std::size_t> order =
        NameOrder(names, directories ? NameKind::Directory : NameKind::File);
    for (std::size_t position : order) {
        QString& name = names[position];
        QString shown = ShownName(name);
        out.push_back({std::move(shown), std::move(name), directories});
    }
}

} // namespace

int SaveDialogEntries::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

QVariant SaveDialogEntries::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const Entry& entry = At(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return entry.shown;
    case Qt::DecorationRole:
        return QApplication::style()->standardIcon(entry.directory ? QStyle::SP_DirIcon
                                                                   : QStyle::SP_FileIcon);
    default:
        return {};
    }
}

void SaveDialogEntries::SetEntries(std::vector<Entry> entries) {
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

std::vector<SaveDialogEntries::Entry> ReadSaveDialogEntries(const QString& directory,
                                                            const QStringList& patterns,
                                                            const std::atomic<bool>& stop) {
    std::vector<QString> directories;
    std::vector<QString> files;
    try {
        VisitNamesAndKinds(directory, [&](QByteArrayView rawName, bool isDirectory) {
            if (stop.load(std::memory_order_relaxed)) {
                return false;
            }
            // Hidden entries stay out of sight, as in any file dialog; the parent is a button.
            if (rawName.startsWith('.')) {
                return true;
            }
            QString name =
                QFile::decodeName(QByteArray::fromRawData(rawName.data(), rawName.size()));
            if (isDirectory) {
                directories.push_back(std::move(name));
            } else if (MatchesAny(name, patterns)) {
                files.push_back(std::move(name));
            }
            return true;
        });
    } catch (const Failure&) {
        return {};
    }
    std::vector<SaveDialogEntries::Entry> entries;
    if (stop.load(std::memory_order_relaxed)) {
        return entries;
    }
    entries.reserve(directories.size() + files.size());
    AppendInNameOrder(entries, directories, true);
    AppendInNameOrder(entries, files, false);
    return entries;
}

SaveDialog::SaveDialog(const QString& directory, const QStringList& nameFilters,
                       const QString& startName, QWidget* parent)
    : QDialog(parent), m_nameFilters(nameFilters), m_lookIn(new QLabel(this)),
      m_toParent(new QToolButton(this)), m_entries(new QListView(this)),
      m_model(new SaveDialogEntries(this)), m_fileName(new QLineEdit(this)),
      m_fileType(new QComboBox(this)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this)) {
    setWindowTitle(DialogText("Save As"));
    m_lookIn->setObjectName(QStringLiteral("lookIn"));
    m_lookIn->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_toParent->setObjectName(QStringLiteral("toParent"));
    m_toParent->setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent));
    m_toParent->setToolTip(DialogText("Parent Directory"));
    m_toParent->setAccessibleName(DialogText("Parent Directory"));
    m_entries->setObjectName(QStringLiteral("entries"));
    m_entries->setModel(m_model);
    // One row height for all: the view never measures a million rows.
    m_entries->setUniformItemSizes(true);
    m_entries->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_fileName->setObjectName(QStringLiteral("fileName"));
    m_fileType->setObjectName(QStringLiteral("fileType"));
    m_fileType->addItems(nameFilters);
    m_buttons->setObjectName(QStringLiteral("buttons"));

    auto* lookInLabel = new QLabel(DialogText("Look in:"), this);
    auto* fileNameLabel = new QLabel(DialogText("File &name:"), this);
    fileNameLabel->setBuddy(m_fileName);
    auto* fileTypeLabel = new QLabel(DialogText("Files of type:"), this);
    fileTypeLabel->setBuddy(m_fileType);

    auto* grid = new QGridLayout(this);
    grid->addWidget(lookInLabel, 0, 0);
    grid->addWidget(m_lookIn, 0, 1);
    grid->addWidget(m_toParent, 0, 2);
    grid->addWidget(m_entries, 1, 0, 1, 3);
    grid->addWidget(fileNameLabel, 2, 0);
    grid->addWidget(m_fileName, 2, 1, 1, 2);
    grid->addWidget(fileTypeLabel, 3, 0);
    grid->addWidget(m_fileType, 3, 1, 1, 2);
    grid->addWidget(m_buttons, 4, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    resize(560, 400);

    connect(m_buttons, &QDialogButtonBox::accepted, this, &SaveDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &SaveDialog::reject);
    connect(m_toParent, &QToolButton::clicked, this, [this] {
        QDir up(m_directory);
        if (up.cdUp()) {
            Enter(up.absolutePath());
        }
    });
    connect(m_entries, &QListView::activated, this, &SaveDialog::OnActivated);
    connect(m_entries->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &SaveDialog::OnCurrentChanged);
    connect(m_fileName, &QLineEdit::textChanged, this, &SaveDialog::UpdateSaveButton);
    connect(m_fileType, &QComboBox::currentIndexChanged, this, &SaveDialog::StartReading);

    const QString start = QDir(directory).absolutePath();
    if (QFileInfo(startName).isAbsolute() && QFileInfo(startName).absolutePath() == start) {
        m_fileName->setText(QFileInfo(startName).fileName());
    } else {
        m_fileName->setText(startName);
    }
    m_fileName->selectAll();
    m_fileName->setFocus();
    UpdateSaveButton();
    Enter(start);
}

SaveDialog::~SaveDialog() {
    StopReading();
}

void SaveDialog::Enter(const QString& directory) {
    m_directory = directory;
    m_lookIn->setText(ShownName(directory));
    m_toParent->setEnabled(!QDir(directory).isRoot());
    StartReading();
}

QStringList SaveDialog::Patterns() const {
    const QString filter = m_fileType->currentText();
    const qsizetype open = filter.lastIndexOf(u'(');
    const qsizetype close = filter.lastIndexOf(u')');
    if (open < 0 || close < open) {
        return {QStringLiteral("*")};
    }
    return filter.mid(open + 1, close - open - 1).split(u' ', Qt::SkipEmptyParts);
}

void SaveDialog::StartReading() {
    StopReading();
    m_listed = false;
    m_model->SetEntries({});
    const quint64 generation = ++m_generation;
    m_stop = std::make_shared<std::atomic<bool>>(false);
    m_reader = std::thread(
        [this, generation, stop = m_stop, directory = m_directory, patterns = Patterns()] {
            auto entries = std::make_shared<std::vector<SaveDialogEntries::Entry>>(
                ReadSaveDialogEntries(directory, patterns, *stop));
            if (stop->load()) {
                return;
            }
            // Queued to the dialog, which joins this thread before it goes: a result that
            // arrives after the dialog moved on is dropped by its generation.
            QMetaObject::invokeMethod(
                this, [this, generation, entries] { TakeEntries(generation, std::move(*entries)); },
                Qt::QueuedConnection);
        });
}

void SaveDialog::StopReading() {
    if (m_stop) {
        m_stop->store(true);
    }
    if (m_reader.joinable()) {
        m_reader.join();
    }
}

void SaveDialog::TakeEntries(quint64 generation, std::vector<SaveDialogEntries::Entry> entries) {
    if (generation != m_generation) {
        return;
    }
    m_model->SetEntries(std::move(entries));
    m_listed = true;
    emit ListingReady();
}

void SaveDialog::OnActivated(const QModelIndex& index) {
    if (!index.isValid()) {
        return;
    }
    const SaveDialogEntries::Entry& entry = m_model->At(index.row());
    if (entry.directory) {
        Enter(QDir(m_directory).filePath(entry.name));
        return;
    }
    m_fileName->setText(entry.name);
    accept();
}

void SaveDialog::OnCurrentChanged(const QModelIndex& current) {
    if (current.isValid() && !m_model->At(current.row()).directory) {
        m_fileName->setText(m_model->At(current.row()).name);
    }
}

void SaveDialog::UpdateSaveButton() {
    m_buttons->button(QDialogButtonBox::Save)->setEnabled(!m_fileName->text().isEmpty());
}

void SaveDialog::accept() {
    const QString typed = m_fileName->text();
    if (typed.isEmpty()) {
        return;
    }
    const QString path = QDir::cleanPath(QDir(m_directory).filePath(typed));
    // A directory's name opens that directory, as in any file dialog.
    if (QFileInfo(path).isDir()) {
        m_fileName->clear();
        Enter(path);
        return;
    }
    m_chosen = path;
    QDialog::accept();
}

} // namespace quillon::platform
