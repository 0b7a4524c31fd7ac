// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "about/aboutaccessible_p.h"

#include "shared/accessibleinterface.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>

namespace quillon {
namespace {

// Gives chosen about-window labels an accessible interface that presents them as links.
// ExposeAsLink marks a label with this property and installs LinkFactory once. Qt then asks the
// factory for each object's interface, and the factory answers only for marked labels; for
// everything else it returns null, so those objects get their usual interface. The link's press
// action sends a left click to the label's middle.
constexpr auto kLink = "quillonLink";

class LinkLabelAccessible : public QAccessibleWidget {
public:
    explicit LinkLabelAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::Link) {}

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            // With no accessible name set, the label's own text is read out instead.
            return name.isEmpty() ? static_cast<QLabel*>(widget())->text() : name;
        }
        return QAccessibleWidget::text(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.linked = true;
        return state;
    }

    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    // The click the label answers to, pressed and released in its middle.
    void doAction(const QString& actionName) override {
        if (actionName != pressAction()) {
            QAccessibleWidget::doAction(actionName);
            return;
        }
        QWidget* label = widget();
        const QPointF middle = QRectF(label->rect()).center();
        const QPointF global = label->mapToGlobal(middle);
        // The press reports the left button as held and the release reports no button, as after a
        // real release. The release lands inside the label, so the about window's event filter on
        // that label takes it as a click.
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent click(type, middle, global, Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(label, &click);
        }
    }
};

QAccessibleInterface* LinkFactory(const QString& /*key*/, QObject* object) {
    auto* label = qobject_cast<QLabel*>(object);
    if (label != nullptr && label->property(kLink).toBool()) {
        return new LinkLabelAccessible(label);
    }
    return nullptr;
}

} // namespace

void ExposeAsLink(QLabel& label) {
    // The function-local static runs the lambda only once, so the factory is installed once
    // however many labels are exposed.
    static const bool installed = [] {
        QAccessible::installFactory(LinkFactory);
        return true;
    }();
    Q_UNUSED(installed);
    // The property is set only when it is absent, so repeated calls do not renew the interface
    // again.
    if (!label.property(kLink).toBool()) {
        label.setProperty(kLink, true);
        RenewAccessibleInterface(label);
    }
}

} // namespace quillon
