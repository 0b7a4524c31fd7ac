// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QPointer>

#include <unordered_map>

namespace quillon {

class CheckListBox;

// The file list as a screen reader sees it: a list named for what it is, the folder it shows
// as its description, and one item per entry. Qt's own item view interface calls the current
// entry focused whether or not the list has the keyboard focus, so a refresh started from an
// option box read to a screen reader as a move into the list; and it offers no way to tell a
// tick that can be taken away from one that cannot.
class CheckListBoxAccessible : public QAccessibleWidget {
public:
    explicit CheckListBoxAccessible(CheckListBox* list);
    ~CheckListBoxAccessible() override;

    QString text(QAccessible::Text type) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    CheckListBox* List() const;
    // Items made so far are dropped: the rows they stood for are gone or moved.
    void ForgetItems();

private:
    mutable std::unordered_map<int, QAccessible::Id> m_items;
};

// One entry of the file list, as a check box in the list: its text as its name, what it stands
// for as its description (a folder, the parent folder, nothing for a file), and its tick as
// checkable and checked.
class CheckListItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    CheckListItemAccessible(CheckListBox* list, int row);

    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text type, const QString& text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

    int Row() const { return m_row; }

private:
    QPointer<CheckListBox> m_list;
    int m_row;
};

// Makes every file list answer through CheckListBoxAccessible; done once per process.
void InstallCheckListBoxAccessibility();

// Tells assistive tools that the tick of a row changed, as a state change of its item.
void AnnounceTickChanged(CheckListBox& list, int row);

} // namespace quillon
