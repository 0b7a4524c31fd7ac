// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "structurecopy/statusspeech.h"

#include "shared/accessibleinterface.h"
#include "shared/interfacetexts.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QLocale>

namespace quillon {
namespace {

constexpr auto kStatusLabel = "quillonStatusLabel";

// The label as a notification: its name is its accessible name where one is set (the paced
// text, the outcome), else what it shows.
class StatusLabelAccessible : public QAccessibleWidget {
public:
    explicit StatusLabelAccessible(QLabel* label)
        : QAccessibleWidget(label, QAccessible::Notification) {}

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            return name.isEmpty() ? static_cast<QLabel*>(widget())->text() : name;
        }
        return QAccessibleWidget::text(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        return state;
    }
};

QAccessibleInterface* StatusLabelFactory(const QString& /*key*/, QObject* object) {
    auto* label = qobject_cast<QLabel*>(object);
    if (label != nullptr && label->property(kStatusLabel).toBool()) {
        return new StatusLabelAccessible(label);
    }
    return nullptr;
}

} // namespace

void StatusSpeech::Install(QLabel& label) {
    static const bool installed = [] {
        QAccessible::installFactory(StatusLabelFactory);
        return true;
    }();
    Q_UNUSED(installed);
    if (!label.property(kStatusLabel).toBool()) {
        label.setProperty(kStatusLabel, true);
        RenewAccessibleInterface(label);
    }
}

StatusSpeech::StatusSpeech(QLabel& label) : m_label(&label) {
    // A label with an accessible name of its own tells nothing of its texts: from here on only
    // Pass() tells them. The name is never empty during the run.
    label.setAccessibleName(label.text().isEmpty() ? LoadResString(TextId::Processing)
                                                   : label.text());
    m_pace.setInterval(1000 / kMostPerSecond);
    QObject::connect(&m_pace, &QTimer::timeout, &label, [this] { Pass(); });
    m_pace.start();
}

StatusSpeech::~StatusSpeech() {
    m_pace.stop();
}

void StatusSpeech::Pass() {
    if (m_label && !m_label->text().isEmpty() && m_label->text() != m_label->accessibleName()) {
        m_label->setAccessibleName(m_label->text());
    }
}

void StatusSpeech::Finished(const ListingOutcome& outcome) {
    m_pace.stop();
    if (!m_label) {
        return;
    }
    Say(*m_label, RunOutcomeText(outcome));
}

void StatusSpeech::Say(QLabel& label, const QString& message) {
    label.setAccessibleName(message);
    // A notification that appears is spoken by screen readers wherever the focus is, where a
    // change of name is spoken only for the control that has the focus; the label stays where
    // it is and as it looks.
    QAccessibleEvent shown(&label, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

QString RunOutcomeText(const ListingOutcome& outcome) {
    const bool complete = !outcome.stopped && !outcome.failure;
    if (outcome.listed == 1) {
        return LoadText(complete ? "a11y.run.listed.one" : "a11y.run.stopped.one");
    }
    return LoadText(complete ? "a11y.run.listed" : "a11y.run.stopped")
        .arg(QLocale(InterfaceLanguage()).toString(static_cast<qulonglong>(outcome.listed)));
}

} // namespace quillon
