// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/savedialog_p.h"

#include "dialogs/commondialog.h"
#include "dialogs/saveplaces_p.h"
#include "dialogs/typedname_p.h"
#include "platform/names.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QSizePolicy>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <mutex>
#include <thread>
#include <utility>

namespace quillon::dialogs {
namespace {

// The dialog's own words are those of Qt's file dialog, which Qt's translations already carry.
QString DialogText(const char* text) {
    return QCoreApplication::translate("QFileDialog", text);
}

bool IsReturn(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto* key = static_cast<const QKeyEvent*>(event);
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

// Reading in the background, as everywhere in this program: a reader runs on a thread of its
// own with copies of what it needs, never calls into the dialog, and posts what it read to the
// dialog's thread (queued). Each read carries the dialog's generation at its start; the dialog
// drops a result of an older generation. A read that is no longer wanted is told so by its own
// stop flag and left to end by itself: the dialog's thread never waits for a reader, neither
// when it opens another folder nor when it goes. The mailbox is what outlives the dialog: a
// reader posts only under its lock, and the dialog empties it under that lock as it goes, so
// no post can reach a dialog that is gone (and Qt drops what was posted to it before).
struct ReaderMailbox {
    std::mutex mutex;
    SaveDialog* owner = nullptr;

    void Post(quint64 generation, std::vector<SaveDialogEntries::Entry> entries) {
        auto shared = std::make_shared<std::vector<SaveDialogEntries::Entry>>(std::move(entries));
        const std::lock_guard<std::mutex> lock(mutex);
        if (owner == nullptr) {
            return;
        }
        SaveDialog* dialog = owner;
        QMetaObject::invokeMethod(
            dialog,
            [dialog, generation, shared] { dialog->TakeEntries(generation, std::move(*shared)); },
            Qt::QueuedConnection);
    }
};

SaveDialog::SaveDialog(const QString& directory, const QStringList& nameFilters,
                       const QString& startName, QWidget* parent)
    : QDialog(parent), m_mailbox(std::make_shared<ReaderMailbox>()),
      m_places(new QListWidget(this)), m_lookIn(new QLabel(this)),
      m_toParent(new QToolButton(this)), m_entries(new QListView(this)),
      m_model(new SaveDialogEntries(this)), m_fileName(new QLineEdit(this)),
      m_problem(new QLabel(this)), m_fileType(new QComboBox(this)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this)) {
    m_mailbox->owner = this;
    setWindowTitle(DialogText("Save As"));
    m_places->setObjectName(QStringLiteral("places"));
    m_places->setAccessibleName(DialogText("Sidebar"));
    m_places->setAccessibleDescription(DialogText("List of places and bookmarks"));
    for (const SavePlace& place : DesktopSavePlaces()) {
        auto* item =
            new QListWidgetItem(style()->standardIcon(QStyle::SP_DirIcon), place.label, m_places);
        item->setData(Qt::UserRole, place.path);
        item->setToolTip(platform::ShownName(place.path));
    }
    m_places->setMaximumWidth(160);
    m_lookIn->setObjectName(QStringLiteral("lookIn"));
    m_lookIn->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // As wide as the dialog leaves it, however long the path: a long one is shown shortened in
    // its middle, and given whole to assistive tools and in the tool tip.
    m_lookIn->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_lookIn->setMinimumWidth(0);
    m_lookIn->installEventFilter(this);
    m_toParent->setObjectName(QStringLiteral("toParent"));
    m_toParent->setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent));
    m_toParent->setToolTip(DialogText("Parent Directory"));
    m_toParent->setAccessibleName(DialogText("Parent Directory"));
    m_entries->setObjectName(QStringLiteral("entries"));
    m_entries->setAccessibleName(DialogText("Files"));
    m_entries->setModel(m_model);
    // One row height for all: the view never measures a million rows.
    m_entries->setUniformItemSizes(true);
    m_entries->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_fileName->setObjectName(QStringLiteral("fileName"));
    m_problem->setObjectName(QStringLiteral("problem"));
    m_problem->setWordWrap(true);
    m_problem->hide();
    m_fileType->setObjectName(QStringLiteral("fileType"));
    m_fileType->addItems(nameFilters);
    m_buttons->setObjectName(QStringLiteral("buttons"));

    auto* lookInLabel = new QLabel(DialogText("Look in:"), this);
    lookInLabel->setBuddy(m_lookIn);
    m_lookInCaption = lookInLabel->text();
    auto* fileNameLabel = new QLabel(DialogText("File &name:"), this);
    fileNameLabel->setBuddy(m_fileName);
    auto* fileTypeLabel = new QLabel(DialogText("Files of type:"), this);
    fileTypeLabel->setBuddy(m_fileType);

    auto* grid = new QGridLayout(this);
    grid->addWidget(lookInLabel, 0, 1);
    grid->addWidget(m_lookIn, 0, 2);
    grid->addWidget(m_toParent, 0, 3);
    grid->addWidget(m_places, 0, 0, 5, 1);
    grid->addWidget(m_entries, 1, 1, 1, 3);
    grid->addWidget(fileNameLabel, 2, 1);
    grid->addWidget(m_fileName, 2, 2, 1, 2);
    grid->addWidget(m_problem, 3, 2, 1, 2);
    grid->addWidget(fileTypeLabel, 4, 1);
    grid->addWidget(m_fileType, 4, 2, 1, 2);
    grid->addWidget(m_buttons, 5, 0, 1, 4);
    grid->setColumnStretch(2, 1);
    resize(680, 420);

    // Return has a meaning of its own on these; the dialog's default button must not see it.
    m_entries->installEventFilter(this);
    m_toParent->installEventFilter(this);
    m_places->installEventFilter(this);

    connect(m_buttons, &QDialogButtonBox::accepted, this, &SaveDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &SaveDialog::reject);
    connect(m_toParent, &QToolButton::clicked, this, &SaveDialog::GoUp);
    connect(m_places, &QListWidget::clicked, this,
            [this](const QModelIndex& index) { OpenPlace(index.row()); });
    connect(m_entries, &QListView::activated, this, &SaveDialog::OnActivated);
    connect(m_entries, &QListView::doubleClicked, this, &SaveDialog::OnDoubleClicked);
    connect(m_entries->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &SaveDialog::OnCurrentChanged);
    connect(m_fileName, &QLineEdit::textChanged, this, [this] {
        SayProblem({});
        UpdateSaveButton();
    });
    connect(m_fileType, &QComboBox::currentIndexChanged, this, [this] {
        m_typedPatterns.clear();
        StartReading();
    });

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
    if (m_stop) {
        m_stop->store(true);
    }
    const std::lock_guard<std::mutex> lock(m_mailbox->mutex);
    m_mailbox->owner = nullptr;
}

void SaveDialog::Enter(const QString& directory) {
    m_directory = directory;
    ShowLookIn();
    m_toParent->setEnabled(!QDir(directory).isRoot());
    SayProblem({});
    StartReading();
}

void SaveDialog::ShowLookIn() {
    const QString shown = platform::ShownName(m_directory);
    // Shortened to the width the layout gave it once it has one; whole until then.
    const QString elided = m_lookIn->isVisible()
                               ? m_lookIn->fontMetrics().elidedText(shown, Qt::ElideMiddle,
                                                                    std::max(m_lookIn->width(), 1))
                               : shown;
    if (m_lookIn->text() != elided) {
        m_lookIn->setText(elided);
    }
    m_lookIn->setToolTip(shown);
    m_lookIn->setAccessibleName(shown);
    // Said with the file name when the dialog opens, where the keyboard is: the folder saved to.
    m_fileName->setAccessibleDescription(m_lookInCaption + u' ' + shown);
}

void SaveDialog::GoUp() {
    QDir up(m_directory);
    if (up.cdUp()) {
        Enter(up.absolutePath());
    }
}

QStringList SaveDialog::Patterns() const {
    if (!m_typedPatterns.isEmpty()) {
        return m_typedPatterns;
    }
    return PatternsOfNameFilter(m_fileType->currentText());
}

void SaveDialog::StartReading() {
    if (m_stop) {
        m_stop->store(true);
    }
    m_listed = false;
    m_model->SetEntries({});
    const quint64 generation = ++m_generation;
    m_stop = std::make_shared<std::atomic<bool>>(false);
    std::thread([mailbox = m_mailbox, generation, stop = m_stop, directory = m_directory,
                 patterns = Patterns()] {
        std::vector<SaveDialogEntries::Entry> entries =
            ReadSaveDialogEntries(directory, patterns, *stop);
        if (!stop->load()) {
            mailbox->Post(generation, std::move(entries));
        }
    }).detach();
}

void SaveDialog::TakeEntries(quint64 generation, std::vector<SaveDialogEntries::Entry> entries) {
    if (generation != m_generation) {
        return;
    }
    m_model->SetEntries(std::move(entries));
    m_listed = true;
}

// Activated: a double click, a single one where the desktop opens items so, or Return (which
// the event filter takes first). A folder opens; a file only gives its name.
void SaveDialog::OnActivated(const QModelIndex& index) {
    if (!index.isValid()) {
        return;
    }
    const SaveDialogEntries::Entry& entry = m_model->At(index.row());
    if (entry.directory) {
        Enter(QDir(m_directory).filePath(entry.name));
    } else {
        m_fileName->setText(entry.name);
    }
}

// A double click on a file chooses it, as in every file dialog.
void SaveDialog::OnDoubleClicked(const QModelIndex& index) {
    if (index.isValid() && index.row() < m_model->rowCount() &&
        !m_model->At(index.row()).directory) {
        m_fileName->setText(m_model->At(index.row()).name);
        accept();
    }
}

void SaveDialog::OnCurrentChanged(const QModelIndex& current) {
    if (current.isValid() && !m_model->At(current.row()).directory) {
        m_fileName->setText(m_model->At(current.row()).name);
    }
}

void SaveDialog::OpenPlace(int row) {
    if (const QListWidgetItem* place = m_places->item(row)) {
        Enter(place->data(Qt::UserRole).toString());
    }
}

// Return on a file in the list: its name goes to the name field, where a second Return saves.
void SaveDialog::TakeFileName(const QModelIndex& index) {
    if (index.isValid()) {
        m_fileName->setText(m_model->At(index.row()).name);
    }
    m_fileName->setFocus();
    m_fileName->selectAll();
}

void SaveDialog::SayProblem(const QString& text) {
    m_problem->setText(text);
    m_problem->setVisible(!text.isEmpty());
}

bool SaveDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_lookIn && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
        ShowLookIn();
    }
    if (!IsReturn(event)) {
        return QDialog::eventFilter(watched, event);
    }
    if (watched == m_entries) {
        const QModelIndex current = m_entries->currentIndex();
        if (current.isValid() && m_model->At(current.row()).directory) {
            OnActivated(current);
        } else {
            TakeFileName(current);
        }
    } else if (watched == m_toParent) {
        m_toParent->click();
    } else if (watched == m_places) {
        OpenPlace(m_places->currentRow());
    }
    return true;
}

// Return confirms only from the name field; the buttons take it themselves. Anywhere else it
// does nothing rather than save under a name the user is not looking at.
void SaveDialog::keyPressEvent(QKeyEvent* event) {
    if (IsReturn(event)) {
        if (focusWidget() == m_fileName) {
            accept();
        }
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void SaveDialog::UpdateSaveButton() {
    m_buttons->button(QDialogButtonBox::Save)->setEnabled(!m_fileName->text().trimmed().isEmpty());
}

void SaveDialog::accept() {
    const TypedName typed = ReadTypedName(m_fileName->text(), m_directory, QDir::homePath());
    const bool isFolder = QFileInfo(typed.path).isDir();
    switch (typed.kind) {
    case TypedName::Kind::Nothing:
        return;
    case TypedName::Kind::Pattern:
        if (!isFolder) {
            break;
        }
        m_typedPatterns = typed.patterns;
        Enter(typed.path);
        // The patterns alone: the folder they were typed with is now the shown one.
        m_fileName->setText(typed.patterns.join(u';'));
        m_fileName->selectAll();
        return;
    case TypedName::Kind::Folder:
    case TypedName::Kind::Path:
        if (isFolder) {
            m_fileName->clear();
            Enter(typed.path);
            return;
        }
        if (typed.kind == TypedName::Kind::Path) {
            m_chosen = typed.path;
            QDialog::accept();
            return;
        }
        break;
    }
    SayProblem(DialogText("%1\nDirectory not found.\nPlease verify the correct directory name "
                          "was given.")
                   .arg(platform::ShownName(typed.path)));
}

} // namespace quillon::dialogs
