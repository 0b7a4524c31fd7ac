// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "about/frmabout.h"
#include "app/form1.h"
#include "browser/checklistbox.h"
#include "shared/interfacetexts.h"
#include "support/form1access.h"

#include <QtTest>
#include <QtWidgets>

using namespace quillon;

// Every text of the main window and the about window shows whole in its box, and every check
// box's tick in its own: measured with the control's font against the room its style gives the
// text, in both languages, under the styles at hand. CTest runs this twice: at 96 DPI, and at
// 192 DPI with the toolkit's scaling off (QT_ENABLE_HIGHDPI_SCALING=0, QT_FONT_DPI=192), so
// that the layout in twips and the fonts are both laid out at twice the pixels.

namespace {

// The protected initStyleOption of each kind of control, reached as a subclass may.
template <typename Control, typename Option> Option StyleOption(const Control& control) {
    struct Opener : Control {
        static void Init(const Control& of, Option* option) {
            (of.*(&Opener::initStyleOption))(option);
        }
    };
    Option option;
    Opener::Init(control, &option);
    return option;
}

QString Shown(const QString& caption) {
    QString text = caption;
    return text.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(u'&')
        .replace(u'\x01', u'&');
}

// Why a control's text or tick does not show whole, or nothing when it does.
QString Misfit(const QWidget& widget) {
    const QFontMetrics metrics(widget.font());
    const QStyle* style = widget.style();
    const auto tooSmall = [&](const QString& what, const QRect& room, const QSize& needed) {
        if (room.width() >= needed.width() && room.height() >= needed.height() &&
            widget.rect().contains(room)) {
            return QString();
        }
        return QStringLiteral("%1 (%2x%3): %4 needs %5x%6, has %7x%8 at %9,%10")
            .arg(widget.objectName())
            .arg(widget.width())
            .arg(widget.height())
            .arg(what)
            .arg(needed.width())
            .arg(needed.height())
            .arg(room.width())
            .arg(room.height())
            .arg(room.x())
            .arg(room.y());
    };
    const auto textSize = [&](const QString& text) {
        return QSize(metrics.horizontalAdvance(Shown(text)), metrics.height());
    };

    if (const auto* box = qobject_cast<const QCheckBox*>(&widget)) {
        const auto option = StyleOption<QCheckBox, QStyleOptionButton>(*box);
        const QRect tick = style->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        const QString cut = tooSmall(QStringLiteral("tick"), tick, tick.size());
        if (!cut.isEmpty()) {
            return cut;
        }
        return tooSmall(box->text(),
                        style->subElementRect(QStyle::SE_CheckBoxContents, &option, box),
                        textSize(box->text()));
    }
    if (const auto* button = qobject_cast<const QPushButton*>(&widget)) {
        if (button->text().isEmpty()) {
            return {};
        }
        const auto option = StyleOption<QPushButton, QStyleOptionButton>(*button);
        return tooSmall(button->text(),
                        style->subElementRect(QStyle::SE_PushButtonContents, &option, button),
                        textSize(button->text()));
    }
    if (const auto* frame = qobject_cast<const QGroupBox*>(&widget)) {
        const auto option = StyleOption<QGroupBox, QStyleOptionGroupBox>(*frame);
        return tooSmall(
            frame->title(),
            style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame),
            textSize(frame->title()));
    }
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        if (label->text().isEmpty()) {
            return {};
        }
        const int margin = label->margin();
        const QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
        if (label->wordWrap()) {
            const QRect wrapped = metrics.boundingRect(
                room, static_cast<int>(label->alignment()) | Qt::TextWordWrap, label->text());
            return tooSmall(label->text(), room, wrapped.size());
        }
        return tooSmall(label->text(), room, textSize(label->text()));
    }
    if (const auto* drives = qobject_cast<const QComboBox*>(&widget)) {
        const auto option = StyleOption<QComboBox, QStyleOptionComboBox>(*drives);
        return tooSmall(QStringLiteral("the drive"),
                        style->subControlRect(QStyle::CC_ComboBox, &option,
                                              QStyle::SC_ComboBoxEditField, drives),
                        QSize(0, metrics.height()));
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) {
        const auto option = StyleOption<QLineEdit, QStyleOptionFrame>(*edit);
        const QRect room = style->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                               .marginsRemoved(edit->textMargins());
        return tooSmall(edit->text(), room, textSize(edit->text()));
    }
    return {};
}

QStringList Misfits(const QWidget& window) {
    QStringList misfits;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->objectName().isEmpty() && widget->isVisibleTo(&window)) {
            const QString misfit = Misfit(*widget);
            if (!misfit.isEmpty()) {
                misfits << misfit;
            }
        }
    }
    return misfits;
}

// Why the first row of the file list does not show its tick and its text whole, or nothing.
QString RowMisfit(const CheckListBox& list) {
    struct View : QListView {
        static void Init(const QListView& view, QStyleOptionViewItem* option) {
            (view.*(&View::initViewItemOption))(option);
        }
    };
    struct Delegate : QStyledItemDelegate {
        static void Init(const QStyledItemDelegate& delegate, QStyleOptionViewItem* option,
                         const QModelIndex& index) {
            (delegate.*(&Delegate::initStyleOption))(option, index);
        }
    };
    const QModelIndex first = list.model()->index(0, 0);
    QStyleOptionViewItem option;
    View::Init(list, &option);
    Delegate::Init(*qobject_cast<QStyledItemDelegate*>(list.itemDelegate()), &option, first);
    option.rect = list.visualRect(first);
    const QRect tick =
        list.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &list);
    const QRect text = list.style()->subElementRect(QStyle::SE_ItemViewItemText, &option, &list);
    const int textHeight = QFontMetrics(list.font()).height();
    if (!option.rect.contains(tick) || text.height() < textHeight) {
        return QStringLiteral("List1: a row of %1x%2, its tick %3x%4, room for text %5 of %6")
            .arg(option.rect.width())
            .arg(option.rect.height())
            .arg(tick.width())
            .arg(tick.height())
            .arg(text.height())
            .arg(textHeight);
    }
    return {};
}

// Rows of the file list that show whole.
int WholeRows(const CheckListBox& list) {
    const int row = list.sizeHintForRow(0);
    return row > 0 ? list.viewport()->height() / row : 0;
}

} // namespace

class TestTextsFit : public QObject {
    Q_OBJECT

private:
    QString m_startStyle;

    static void Variants() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("german");
        for (const QString& style : QStyleFactory::keys()) {
            for (bool german : {true, false}) {
                QTest::addRow("%s %s", qPrintable(style), german ? "de" : "en") << style << german;
            }
        }
    }

    static void Use(const QString& style, bool german) {
        QApplication::setStyle(QStyleFactory::create(style));
        SetInterfaceLanguage(german ? Language::German : Language::English);
    }

private slots:
    void initTestCase() {
        m_startStyle = QApplication::style()->name();
        // The run asked for a resolution; a run that did not get it would measure nothing new.
        const QByteArray wanted = qgetenv("QUILLON_TEST_DPI");
        if (!wanted.isEmpty()) {
            QCOMPARE(QGuiApplication::primaryScreen()->logicalDotsPerInchY(), wanted.toDouble());
        }
        QVERIFY(QStyleFactory::keys().contains(QStringLiteral("Fusion")));
        QVERIFY(QStyleFactory::keys().contains(QStringLiteral("Windows")));
    }

    void cleanupTestCase() { QApplication::setStyle(m_startStyle); }

    void mainWindow_data() { Variants(); }
    void mainWindow() {
        QFETCH(QString, style);
        QFETCH(bool, german);
        Use(style, german);
        Form1 form;
        const testing::Form1Access ui(form);
        form.Load();
        const QStringList misfits = Misfits(form);
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(QStringLiteral("; "))));
        // The list shows as many entries as its design height holds rows of its font: eleven.
        QStringList entries;
        for (int i = 0; i < 20; ++i) {
            entries << QStringLiteral("entry %1").arg(i);
        }
        ui.List1->AddSorted(entries);
        const QString row = RowMisfit(*ui.List1);
        QVERIFY2(row.isEmpty(), qPrintable(row));
        QVERIFY2(WholeRows(*ui.List1) >= 11, qPrintable(QString::number(WholeRows(*ui.List1))));
    }

    void aboutWindow_data() { Variants(); }
    void aboutWindow() {
        QFETCH(QString, style);
        QFETCH(bool, german);
        Use(style, german);
        frmAbout about(nullptr);
        const QStringList misfits = Misfits(about);
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(QStringLiteral("; "))));
        // The version and "Freeware", white and light, stand on the banner as it is drawn.
        const QLabel& banner = *about.Image1;
        const QRect drawn = banner.hasScaledContents()
                                ? banner.geometry()
                                : QRect(banner.geometry().topLeft(), banner.pixmap().size());
        QVERIFY(drawn.contains(about.Label1->geometry()));
        QVERIFY(drawn.contains(about.Label4->geometry()));
    }
};

QTEST_MAIN(TestTextsFit)
#include "tst_textsfit.moc"
