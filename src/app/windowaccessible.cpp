// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/windowaccessible_p.h"

#include "app/form1.h"
#include "shared/accessibleinterface.h"
#include "shared/fixedtexts.h"

#include <QAbstractButton>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QLabel>

#include <utility>

namespace quillon {
namespace {

// The name the application as a whole reports to assistive tools, in place of the name the base
// class would give.
constexpr auto kProgramName = "Quillon";
// Dynamic property names that mark a widget. NameByToolTip and ReadAsEnabled set them, and
// WindowFactory reads them to choose the interface.
constexpr auto kNamedByToolTip = "quillonNamedByToolTip";
constexpr auto kReadAsEnabled = "quillonReadAsEnabled";

// Only the Name text is replaced; every other text comes from the base class.
class ProgramAccessible : public QAccessibleApplication {
public:
    QString text(QAccessible::Text type) const override {
        return type == QAccessible::Name ? QLatin1String(kProgramName)
                                         : QAccessibleApplication::text(type);
    }
};

// A button as Qt's own interface shows it, its press and focus included, but for the
// description.
class ToolTipButtonAccessible : public QAccessibleWidget {
public:
    explicit ToolTipButtonAccessible(QAbstractButton* button)
        : QAccessibleWidget(button, QAccessible::Button) {}

    // Name and Description come from the widget's own accessible name and description alone. The
    // tool tip, already the name, is therefore not read again as the description.
    QString text(QAccessible::Text type) const override {
        switch (type) {
        case QAccessible::Name:
            return Button()->accessibleName();
        case QAccessible::Description:
            return Button()->accessibleDescription();
        default:
            return QAccessibleWidget::text(type);
        }
    }

    // The pressed state follows isDown(), so it is set while the button is held down.
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = Button()->isDown();
        return state;
    }

    // The press action is listed first, ahead of the base class's actions.
    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    // A press on a disabled button does nothing and is still not passed to the base class.
    // animateClick shows the press and then clicks.
    void doAction(const QString& actionName) override {
        if (actionName == pressAction()) {
            if (Button()->isEnabled()) {
                Button()->animateClick();
            }
            return;
        }
        QAccessibleWidget::doAction(actionName);
    }

private:
    QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }
};

class EnabledLabelAccessible : public QAccessibleWidget {
public:
    explicit EnabledLabelAccessible(QLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    // When no accessible name was set, the label's shown text is its name.
    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            return name.isEmpty() ? static_cast<QLabel*>(widget())->text() : name;
        }
        return QAccessibleWidget::text(type);
    }

    // Disabled is cleared so a greyed label is read rather than skipped, and it is marked
    // read-only as static text.
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.disabled = false;
        state.readOnly = true;
        return state;
    }
};

class TitleAnnouncer : public QObject {
public:
    // The announcer is a child of the window, so it is deleted with it. m_said starts at the title
    // the window has at install.
    TitleAnnouncer(QWidget* window, std::function<void(const QString&)> say)
        : QObject(window), m_said(window->windowTitle()), m_say(std::move(say)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowTitleChange && watched->isWidgetType()) {
            auto* window = static_cast<QWidget*>(watched);
            const QString title = window->windowTitle();
            // A title set again to the same text announces nothing.
            if (title != m_said) {
                // The first title after the design caption is the start, which the screen
                // reader says with the window.
                const bool first = m_said == QLatin1String(fixed::kDesignCaption);
                m_said = title;
                // NameChanged is sent for every change, the first one included.
                QAccessibleEvent changed(window, QAccessible::NameChanged);
                QAccessible::updateAccessibility(&changed);
                const QLatin1String prefix(fixed::kCaptionPrefix);
                // Only the part after the prefix is handed to say(): a title of the prefix
                // followed by /usr/lib hands it /usr/lib. A title without the prefix, or an empty
                // say, is not spoken.
                if (!first && m_say && title.startsWith(prefix)) {
                    m_say(title.mid(prefix.size()));
                }
            }
        }
        // The event is always passed on and never consumed.
        return QObject::eventFilter(watched, event);
    }

private:
    QString m_said;
    std::function<void(const QString&)> m_say;
};

// Checks run in order: the application, then Form1, then marked buttons and labels. A nullptr
// return leaves the object to Qt's other factories.
QAccessibleInterface* WindowFactory(const QString& key, QObject* object) {
    // The null check keeps a null object from matching while no application exists.
    if (object == qApp && object != nullptr) {
        return new ProgramAccessible;
    }
    // Form1 is taken only when the key is its own class name, not a base class's.
    if (auto* window = qobject_cast<Form1*>(object);
        window != nullptr && key == QLatin1String(Form1::staticMetaObject.className())) {
        return new QAccessibleWidget(window, QAccessible::Window);
    }
    if (auto* button = qobject_cast<QAbstractButton*>(object);
        button != nullptr && button->property(kNamedByToolTip).toBool()) {
        return new ToolTipButtonAccessible(button);
    }
    if (auto* label = qobject_cast<QLabel*>(object);
        label != nullptr && label->property(kReadAsEnabled).toBool()) {
        return new EnabledLabelAccessible(label);
    }
    return nullptr;
}

} // namespace

// The static initializer makes installation happen once per process. The application's interface
// is renewed only when an application object exists.
void InstallWindowAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(WindowFactory);
        if (qApp != nullptr) {
            RenewAccessibleInterface(*qApp);
        }
        return true;
    }();
    Q_UNUSED(installed);
}

// The window is the filter's parent, so the filter lives exactly as long as the window.
void AnnounceTitleChanges(QWidget& window, std::function<void(const QString& place)> say) {
    window.installEventFilter(new TitleAnnouncer(&window, std::move(say)));
}

// The name is taken from the current tool tip on every call, while the property is set and the
// interface renewed only on the first.
void NameByToolTip(QAbstractButton& button) {
    button.setAccessibleName(button.toolTip());
    if (!button.property(kNamedByToolTip).toBool()) {
        button.setProperty(kNamedByToolTip, true);
        RenewAccessibleInterface(button);
    }
}

// Repeated calls do nothing once the label is marked.
void ReadAsEnabled(QLabel& label) {
    if (!label.property(kReadAsEnabled).toBool()) {
        label.setProperty(kReadAsEnabled, true);
        RenewAccessibleInterface(label);
    }
}

} // namespace quillon
