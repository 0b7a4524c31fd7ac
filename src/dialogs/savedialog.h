#pragma once

#include <QAbstractListModel>
#include <QDialog>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListView;
class QToolButton;

namespace quillon::platform {

// What one directory shows in the save dialog: its sub-directories, then the files that match
// the chosen type, each group in the file list's name order.
class SaveDialogEntries : public QAbstractListModel {
    Q_OBJECT

public:
    struct Entry {
        // As the file list shows names: control characters as "?".
        QString shown;
        // The name the file system has, decoded.
        QString name;
        bool directory = false;
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void SetEntries(std::vector<Entry> entries);
    const Entry& At(int row) const { return m_entries[static_cast<std::size_t>(row)]; }

private:
    std::vector<Entry> m_entries;
};

// The save dialog. It opens at once however large the directory is: the directory is read on a
// thread of its own, and only what the chosen type matches is listed, so a name can be typed
// and confirmed while a directory of a million entries is still being read.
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
    // True once the listing of the shown directory is complete.
    bool Listed() const { return m_listed; }

    void accept() override;

signals:
    // The shown directory's entries have arrived in the list.
    void ListingReady();

private:
    void Enter(const QString& directory);
    void StartReading();
    void StopReading();
    void TakeEntries(quint64 generation, std::vector<SaveDialogEntries::Entry> entries);
    void OnActivated(const QModelIndex& index);
    void OnCurrentChanged(const QModelIndex& current);
    void UpdateSaveButton();
    QStringList Patterns() const;

    QString m_directory;
    QString m_chosen;
    QStringList m_nameFilters;
    bool m_listed = false;
    quint64 m_generation = 0;
    std::shared_ptr<std::atomic<bool>> m_stop;
    std::thread m_reader;

    QLabel* m_lookIn;
    QToolButton* m_toParent;
    QListView* m_entries;
    SaveDialogEntries* m_model;
    QLineEdit* m_fileName;
    QComboBox* m_fileType;
    QDialogButtonBox* m_buttons;
};

// Reads the entries of a directory for the save dialog: directories (links as what they point
// to) and the files whose names match one of the patterns, without regard to case. Ends early,
// with what it has, once stop is set. Nothing when the directory cannot be read.
std::vector<SaveDialogEntries::Entry> ReadSaveDialogEntries(const QString& directory,
                                                            const QStringList& patterns,
                                                            const std::atomic<bool>& stop);

} // namespace quillon::platform
