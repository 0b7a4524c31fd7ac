// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "dialogs/savedialogentries_p.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <vector>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QModelIndex;
class QToolButton;

namespace quillon::dialogs {

struct ReaderMailbox;

// Our own save dialog, for desktops that offer none. It opens at once however large the folder
// is: the folder is read on a thread of its own, and only what the chosen type matches is
// listed, so a name can be typed and confirmed while a folder of a million entries is still
// being read. Return confirms a name only from the name field (or the Save button); on a
// folder in the list it opens the folder, on the parent button it goes up, on a place it goes
// there. The dialog asks no question before replacing a file and adds no extension.
class SaveDialog : public QDialog {
    Q_OBJECT

public:
    // nameFilters in the form "description (pattern pattern)"; startName a name or a full path.
    SaveDialog(const QString& directory, const QStringList& nameFilters, const QString& startName,
               QWidget* parent = nullptr);
    ~SaveDialog() override;
    SaveDialog(const SaveDialog&) = delete;
    SaveDialog& operator=(const SaveDialog&) = delete;

    // The full path of the confirmed name.
    QString ChosenPath() const { return m_chosen; }
    QString Directory() const { return m_directory; }
    // True once the listing of the shown folder is complete.
    bool Listed() const { return m_listed; }

    // Confirms the name in the name field: a file name ends the dialog, a folder opens, a
    // pattern filters the list.
    void accept() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend struct ReaderMailbox;

    void Enter(const QString& directory);
    void GoUp();
    void ShowLookIn();
    void StartReading();
    void TakeEntries(quint64 generation, std::vector<SaveDialogEntries::Entry> entries);
    void OnActivated(const QModelIndex& index);
    void OnDoubleClicked(const QModelIndex& index);
    void OnCurrentChanged(const QModelIndex& current);
    void OpenPlace(int row);
    void TakeFileName(const QModelIndex& index);
    void SayProblem(const QString& text);
    void UpdateSaveButton();
    QStringList Patterns() const;

    QString m_directory;
    QString m_lookInCaption;
    QString m_chosen;
    // Patterns typed into the name field; they stand for the type's until the type changes.
    QStringList m_typedPatterns;
    bool m_listed = false;
    // The reads: the generation of the one the list waits for, its stop flag, and where the
    // readers post what they read.
    quint64 m_generation = 0;
    std::shared_ptr<std::atomic<bool>> m_stop;
    std::shared_ptr<ReaderMailbox> m_mailbox;

    QListWidget* m_places;
    QLabel* m_lookIn;
    QToolButton* m_toParent;
    QListView* m_entries;
    SaveDialogEntries* m_model;
    QLineEdit* m_fileName;
    QLabel* m_problem;
    QComboBox* m_fileType;
    QDialogButtonBox* m_buttons;
};

} // namespace quillon::dialogs
