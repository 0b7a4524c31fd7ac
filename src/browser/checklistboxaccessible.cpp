// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "browser/checklistboxaccessible_p.h"

#include "browser/checklistbox.h"
#include "shared/interfacetexts.h"

#include <QKeySequence>
#include <QWidget>

#include <vector>

namespace quillon {
namespace {

// Qt calls this factory with a class name and an object. It builds an interface only when the
// object is a CheckListBox and the key is exactly that class's meta-object name. For anything else
// it returns null, so Qt tries its other factories and its own interfaces.
QAccessibleInterface* CheckListBoxFactory(const QString& key, QObject* object) {
    auto* list = qobject_cast<CheckListBox*>(object);
    if (list != nullptr && key == QLatin1String(CheckListBox::staticMetaObject.className())) {
        return new CheckListBoxAccessible(list);
    }
    return nullptr;
}

// The static_cast assumes that the interface Qt holds for a CheckListBox was made by
// CheckListBoxFactory. queryAccessibleInterface returns the interface already cached for the
// widget, or makes one on the first call.
CheckListBoxAccessible* ListInterface(CheckListBox* list) {
    return static_cast<CheckListBoxAccessible*>(QAccessible::queryAccessibleInterface(list));
}

// What an entry stands for, said besides its text; a file says nothing more.
QString KindDescription(platform::EntryKind kind) {
    // Parent and Directory get a loaded text. File breaks out to the empty string, so a screen
    // reader says only the entry's name.
    switch (kind) {
    case platform::EntryKind::Parent:
        return LoadText("a11y.list.parent");
    case platform::EntryKind::Directory:
        return LoadText("a11y.list.folder");
    case platform::EntryKind::File:
        break;
    }
    return {};
}

} // namespace

// The function-local static runs its lambda only once, however many lists call this, so the
// factory is never installed twice.
void InstallCheckListBoxAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(CheckListBoxFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

// Nothing is said when no assistive tool is active or the row lies outside the list. child()
// registers an item for the row if none exists yet. The event's changed state names only checked,
// so tools read that item's tick again.
void AnnounceTickChanged(CheckListBox& list, int row) {
    if (!QAccessible::isActive() || row < 0 || row >= list.ListCount()) {
        return;
    }
    CheckListBoxAccessible* iface = ListInterface(&list);
    QAccessibleInterface* item = iface != nullptr ? iface->child(row) : nullptr;
    if (item == nullptr) {
        return;
    }
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(item, changed);
    QAccessible::updateAccessibility(&event);
}

CheckListBoxAccessible::CheckListBoxAccessible(CheckListBox* list)
    : QAccessibleWidget(list, QAccessible::List) {
    // The items are made anew whenever the rows they stood for may have gone or moved.
    const auto forget = [list] {
        // The list's interface is looked up again each time rather than captured. The connections
        // use the list as their context, so they end with the list, not with any one interface.
        if (CheckListBoxAccessible* iface = ListInterface(list)) {
            iface->ForgetItems();
        }
    };
    CheckListModel* model = list->Model();
    QObject::connect(model, &QAbstractItemModel::modelReset, list, forget);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, list, forget);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, list, forget);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, list, forget);
    // A tick the user set or took away, one row at a time; ticking all is the menu's command,
    // said by the menu, and a state change for each of 100,000 rows would flood the bus.
    QObject::connect(
        model, &QAbstractItemModel::dataChanged, list,
        [list](const QModelIndex& first, const QModelIndex& last, const QList<int>& roles) {
            // Only a change of a single row that names CheckStateRole is announced. A range over
            // several rows, or a change that lists no check role, stays silent.
            if (first.row() == last.row() && roles.contains(Qt::CheckStateRole)) {
                AnnounceTickChanged(*list, first.row());
            }
        });
}

// The items registered by child() are dropped together with the list's interface, so their ids do
// not stay in Qt's registry.
CheckListBoxAccessible::~CheckListBoxAccessible() {
    ForgetItems();
}

CheckListBox* CheckListBoxAccessible::List() const {
    return static_cast<CheckListBox*>(widget());
}

// The ids are copied out and the map emptied first. Then each interface is deleted through Qt's
// registry, which also removes its id.
void CheckListBoxAccessible::ForgetItems() {
    std::vector<QAccessible::Id> ids;
    ids.reserve(m_items.size());
    for (const auto& [row, id] : m_items) {
        ids.push_back(id);
    }
    m_items.clear();
    for (QAccessible::Id id : ids) {
        QAccessible::deleteAccessibleInterface(id);
    }
}

// The Name is the widget's own name, for instance from a buddy label, or a loaded text when that
// is empty. The Description is empty before the first fill.
QString CheckListBoxAccessible::text(QAccessible::Text type) const {
    switch (type) {
    case QAccessible::Name: {
        const QString name = QAccessibleWidget::text(type);
        return name.isEmpty() ? LoadText("a11y.list.name") : name;
    }
    case QAccessible::Description:
        // The folder whose entries the list shows.
        return List()->ListedDirectory();
    default:
        return QAccessibleWidget::text(type);
    }
}

// The count is read from the list on each call, so it follows the rows even before ForgetItems has
// run.
int CheckListBoxAccessible::childCount() const {
    return List()->ListCount();
}

// Items are made lazily, one per row that is asked for, and kept by registered id. A second
// child(5) returns the same item. If Qt no longer knows the cached id, a fresh item is made and
// replaces it. With 100,000 rows, only the rows a tool visits ever get an interface.
QAccessibleInterface* CheckListBoxAccessible::child(int index) const {
    if (index < 0 || index >= List()->ListCount()) {
        return nullptr;
    }
    if (const auto found = m_items.find(index); found != m_items.end()) {
        if (QAccessibleInterface* item = QAccessible::accessibleInterface(found->second)) {
            return item;
        }
    }
    auto* item = new CheckListItemAccessible(List(), index);
    m_items[index] = QAccessible::registerAccessibleInterface(item);
    return item;
}

// Only a valid item whose parent() is this interface counts. parent() returns the cached interface
// of the item's list, so an item of another list gives -1.
int CheckListBoxAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* item = dynamic_cast<const CheckListItemAccessible*>(child);
    if (item == nullptr || !item->isValid() || item->parent() != this) {
        return -1;
    }
    return item->Row();
}

// x and y are screen coordinates. indexAt works in viewport coordinates, hence the mapping. A
// point between or below the rows gives null.
QAccessibleInterface* CheckListBoxAccessible::childAt(int x, int y) const {
    const QPoint local = List()->viewport()->mapFromGlobal(QPoint(x, y));
    const QModelIndex index = List()->indexAt(local);
    return index.isValid() ? child(index.row()) : nullptr;
}

// This is null unless the list has keyboard focus. A ListIndex of -1 also gives null, through
// child()'s range check.
QAccessibleInterface* CheckListBoxAccessible::focusChild() const {
    if (!List()->hasFocus()) {
        return nullptr;
    }
    return child(List()->ListIndex());
}

// m_list is a QPointer, which becomes null when the list is destroyed. The row is fixed, so the
// item is valid only while the list still has that row.
CheckListItemAccessible::CheckListItemAccessible(CheckListBox* list, int row)
    : m_list(list), m_row(row) {}

bool CheckListItemAccessible::isValid() const {
    return m_list && m_row >= 0 && m_row < m_list->ListCount();
}

QObject* CheckListItemAccessible::object() const {
    return nullptr;
}

QWindow* CheckListItemAccessible::window() const {
    return m_list ? m_list->window()->windowHandle() : nullptr;
}

QAccessibleInterface* CheckListItemAccessible::parent() const {
    return m_list ? QAccessible::queryAccessibleInterface(m_list.data()) : nullptr;
}

// An item is a leaf: it has no children, no child index, and no child at any point.
QAccessibleInterface* CheckListItemAccessible::child(int /*index*/) const {
    return nullptr;
}

int CheckListItemAccessible::childCount() const {
    return 0;
}

int CheckListItemAccessible::indexOfChild(const QAccessibleInterface* /*child*/) const {
    return -1;
}

QAccessibleInterface* CheckListItemAccessible::childAt(int /*x*/, int /*y*/) const {
    return nullptr;
}

// An invalid item has no text. Its Name is the row's text as the list shows it.
QString CheckListItemAccessible::text(QAccessible::Text type) const {
    if (!isValid()) {
        return {};
    }
    switch (type) {
    case QAccessible::Name:
        return m_list->List(m_row);
    case QAccessible::Description:
        // The kind the list found, not the text: a file whose name begins with "." is a file.
        return KindDescription(m_list->Kind(m_row));
    default:
        return {};
    }
}

// Entry names cannot be changed through an assistive tool; the call is ignored.
void CheckListItemAccessible::setText(QAccessible::Text /*type*/, const QString& /*text*/) {}

// visualRect is in viewport coordinates, so only its top-left corner is mapped to the screen. A
// row that has no laid-out rectangle gives an empty one.
QRect CheckListItemAccessible::rect() const {
    if (!isValid()) {
        return {};
    }
    const QRect local = m_list->visualRect(m_list->Model()->index(m_row));
    if (!local.isValid()) {
        return {};
    }
    return QRect(m_list->viewport()->mapToGlobal(local.topLeft()), local.size());
}

// A check box, not a list item: a screen reader says a check box's tick, ticked or not, on
// each move and on Space, where of a list item it says only a tick that is set.
QAccessible::Role CheckListItemAccessible::role() const {
    return QAccessible::CheckBox;
}

// An item whose row is gone reports only invalid. For a valid item, the tick is checked, being
// current is selected, and offscreen covers a row scrolled out of the viewport or not laid out.
QAccessible::State CheckListItemAccessible::state() const {
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    state.selectable = true;
    state.focusable = true;
    state.checkable = true;
    state.checked = m_list->Selected(m_row);
    const bool current = m_list->ListIndex() == m_row;
    state.selected = current;
    // Focused only where the keys go: the current entry of a list that has the focus.
    state.focused = current && m_list->hasFocus();
    state.disabled = !m_list->isEnabled();
    const QRect shown = m_list->visualRect(m_list->Model()->index(m_row));
    state.invisible = !m_list->isVisible();
    state.offscreen = !shown.isValid() || !m_list->viewport()->rect().intersects(shown);
    return state;
}

// Only the action interface is offered; every other interface type gets null.
void* CheckListItemAccessible::interface_cast(QAccessible::InterfaceType type) {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
}

QStringList CheckListItemAccessible::actionNames() const {
    return {toggleAction(), setFocusAction()};
}

// Nothing happens for an invalid item or a disabled list. Toggle first makes the row current, then
// flips its tick. SetFocus moves the keyboard focus to the list before making the row current.
void CheckListItemAccessible::doAction(const QString& actionName) {
    if (!isValid() || !m_list->isEnabled()) {
        return;
    }
    if (actionName == toggleAction()) {
        m_list->SetListIndex(m_row);
        m_list->SetSelected(m_row, !m_list->Selected(m_row));
    } else if (actionName == setFocusAction()) {
        m_list->setFocus(Qt::OtherFocusReason);
        m_list->SetListIndex(m_row);
    }
}

// Space is named for toggle in the platform's native key text. The set-focus action has no key.
QStringList CheckListItemAccessible::keyBindingsForAction(const QString& actionName) const {
    if (actionName == toggleAction()) {
        return {QKeySequence(Qt::Key_Space).toString(QKeySequence::NativeText)};
    }
    return {};
}

} // namespace quillon
