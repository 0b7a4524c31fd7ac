// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pane/paneaccessible_p.h"
#include "pane/paneparts_p.h"
#include "pane/richtextpane.h"

#include <QtTest>
#include <QtWidgets>

#include <optional>

using namespace quillon;

namespace {

// One accessibility event as the observer saw it; position stays -1 and text stays empty for event
// types that carry no change position.
struct Recorded {
    QAccessible::Event type;
    int position = -1;
    QString text;
};

// Every event recorded since the last clear, in arrival order; init empties it before each test,
// and some tests empty it again after setup so that only the events of the steps under test are
// counted.
QList<Recorded> g_events;

// Reads the fields by event type; a TextUpdated is kept as removed text, '>' and inserted text, so
// "ab>y" means "ab" was replaced by "y", and a caret move keeps only the new cursor position.
void RecordEvent(QAccessibleEvent* event) {
    Recorded recorded{event->type(), -1, QString()};
    switch (event->type()) {
    case QAccessible::TextInserted: {
        auto* inserted = static_cast<QAccessibleTextInsertEvent*>(event);
        recorded.position = inserted->changePosition();
        recorded.text = inserted->textInserted();
        break;
    }
    case QAccessible::TextRemoved: {
        auto* removed = static_cast<QAccessibleTextRemoveEvent*>(event);
        recorded.position = removed->changePosition();
        recorded.text = removed->textRemoved();
        break;
    }
    case QAccessible::TextUpdated: {
        auto* updated = static_cast<QAccessibleTextUpdateEvent*>(event);
        recorded.position = updated->changePosition();
        recorded.text = updated->textRemoved() + QLatin1Char('>') + updated->textInserted();
        break;
    }
    case QAccessible::TextCaretMoved:
        recorded.position = static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition();
        break;
    default:
        break;
    }
    g_events << recorded;
}

// Filters the recorded events to one type, keeping their order, so a test can take the first or
// last of a kind.
QList<Recorded> EventsOf(QAccessible::Event type) {
    QList<Recorded> events;
    for (const Recorded& event : g_events) {
        if (event.type == type) {
            events << event;
        }
    }
    return events;
}

// Mixes CR LF, U+2028, a lone CR and a trailing LF, so boundary queries can show which of them end
// a line and which do not.
const QString kText = QString::fromUtf8("one two\r\nthree\u2028x\rend\n");
// o0 n1 e2 _3 t4 w5 o6 CR7 LF8 t9 h10 r11 e12 e13 LS14 x15 CR16 e17 n18 d19 LF20, length 21

} // namespace

class TestPaneAccessible : public QObject {
    Q_OBJECT

    std::optional<Replaceable<PaneEventObserver>::Scope> m_observing;

    // Tests other than interfaceOfTheText dereference this result without a null check.
    QAccessibleInterface* Interface(RichTextPane& pane) {
        return QAccessible::queryAccessibleInterface(&pane);
    }

    // The pane is sized and shown before the text is set, so later geometry and scroll checks run
    // against a visible widget with a known size.
    void Prepare(RichTextPane& pane, const QString& text) {
        pane.resize(300, 150);
        pane.show();
        pane.SetText(text);
    }

private slots:
    // A pane with a caption is named by it and related to it, as a screen reader asks.
    void namedByItsLabel() {
        QWidget window;
        auto* label = new QLabel(QStringLiteral("Copied text:"), &window);
        auto* pane = new RichTextPane(&window);
        // The buddy link is what the pane's accessible name and Label relation are expected to
        // come from.
        label->setBuddy(pane);
        window.show();
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(pane);
        QVERIFY(face);
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Copied text:"));
        const auto relations = face->relations(QAccessible::Label);
        QCOMPARE(relations.size(), 1);
        QCOMPARE(relations.front().first->object(), label);
    }

    // Routes every pane event to RecordEvent for the whole run; the returned scope is kept in
    // m_observing until cleanupTestCase resets it, and announcements must be wanted once an
    // observer is set, or no test would see events.
    void initTestCase() {
        m_observing.emplace(PaneEventService().Replace(RecordEvent));
        QVERIFY(PaneAnnouncementsWanted());
    }

    void init() { g_events.clear(); }
    void cleanupTestCase() { m_observing.reset(); }

    void interfaceOfTheText() {
        RichTextPane pane;
        Prepare(pane, kText);
        QAccessibleInterface* iface = Interface(pane);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::EditableText);
        QVERIFY(iface->state().editable);
        QVERIFY(iface->state().multiLine);
        QAccessibleTextInterface* text = iface->textInterface();
        QVERIFY(text);
        QVERIFY(iface->editableTextInterface());
        QCOMPARE(text->characterCount(), kText.size());
        QCOMPARE(text->text(0, text->characterCount()), kText);
        // The end offset is exclusive: text(2, 10) is the 8 characters from offset 2.
        QCOMPARE(text->text(2, 10), kText.mid(2, 8));
        QCOMPARE(iface->text(QAccessible::Value), kText);
    }

    void textAtOffset_data() {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("boundary");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        const int line = QAccessible::LineBoundary;
        const int word = QAccessible::WordBoundary;
        const int character = QAccessible::CharBoundary;
        QTest::newRow("line, first") << 3 << line << 0 << 9;
        QTest::newRow("line, at its break") << 7 << line << 0 << 9;
        QTest::newRow("line, with U+2028 in it") << 10 << line << 9 << 17;
        QTest::newRow("line, after a lone CR") << 17 << line << 17 << 21;
        QTest::newRow("word, in it") << 5 << word << 4 << 7;
        QTest::newRow("word, at its start") << 9 << word << 9 << 14;
        QTest::newRow("char, plain") << 4 << character << 4 << 5;
        // Offset 8 lies inside CR LF and still gets 7..9, so the pair counts as one character.
        QTest::newRow("char, CR LF is one") << 7 << character << 7 << 9;
        QTest::newRow("char, inside CR LF") << 8 << character << 7 << 9;
        QTest::newRow("char, lone CR") << 16 << character << 16 << 17;
    }

    void textAtOffset() {
        QFETCH(int, offset);
        QFETCH(int, boundary);
        QFETCH(int, start);
        QFETCH(int, end);
        RichTextPane pane;
        Prepare(pane, kText);
        QAccessibleTextInterface* text = Interface(pane)->textInterface();
        int from = -1;
        int to = -1;
        const auto type = static_cast<QAccessible::TextBoundaryType>(boundary);
        const QString unit = text->textAtOffset(offset, type, &from, &to);
        QCOMPARE(from, start);
        QCOMPARE(to, end);
        QCOMPARE(unit, kText.mid(start, end - start));
        // The unit after the one before is this one again.
        if (start > 0) {
            // The unit before this offset must end at or before this unit's start, and the unit
            // after that earlier one's start must begin here again; the check is skipped at start
            // 0, where no earlier unit exists.
            int beforeStart = -1;
            int beforeEnd = -1;
            text->textBeforeOffset(offset, type, &beforeStart, &beforeEnd);
            QVERIFY(beforeEnd <= start);
            int againStart = -1;
            int againEnd = -1;
            text->textAfterOffset(beforeStart, type, &againStart, &againEnd);
            QCOMPARE(againStart, start);
        }
    }

    void cursorAndSelection() {
        RichTextPane pane;
        Prepare(pane, kText);
        QAccessibleTextInterface* text = Interface(pane)->textInterface();
        // The first move sets the anchor at 4 without selecting; the second extends the selection
        // to 13, which becomes the cursor position.
        PaneParts::Editor(pane).MoveCursor(4, false);
        PaneParts::Editor(pane).MoveCursor(13, true);
        QCOMPARE(text->cursorPosition(), 13);
        QCOMPARE(text->selectionCount(), 1);
        int start = -1;
        int end = -1;
        text->selection(0, &start, &end);
        QCOMPARE(start, 4);
        QCOMPARE(end, 13);
        // Selection 1..3 is start 1 with length 2 in the pane's own terms.
        text->setSelection(0, 1, 3);
        QCOMPARE(pane.SelStart(), 1);
        QCOMPARE(pane.SelLength(), 2);
        text->removeSelection(0);
        QCOMPARE(text->selectionCount(), 0);
        // Offset 8 falls between CR and LF, so the pane places the caret after the LF at 9, and
        // the caret event reports that adjusted position.
        text->setCursorPosition(8);
        // Never between CR and LF.
        QCOMPARE(pane.CursorPosition(), 9);
        QCOMPARE(EventsOf(QAccessible::TextCaretMoved).last().position, 9);
    }

    void editableInterfaceEditsUndoably() {
        RichTextPane pane;
        Prepare(pane, QStringLiteral("one two"));
        QAccessibleEditableTextInterface* edit = Interface(pane)->editableTextInterface();
        // A bare "\n" is stored as "\r\n", giving "one\r\nand two"; deleting 0..5 then removes
        // "one\r\n", and replacing 0..3 turns "and" into "or".
        edit->insertText(3, QStringLiteral("\nand"));
        QCOMPARE(pane.Text(), QStringLiteral("one\r\nand two"));
        edit->deleteText(0, 5);
        edit->replaceText(0, 3, QStringLiteral("or"));
        QCOMPARE(pane.Text(), QStringLiteral("or two"));
        // Three undos restore the start text, so each of the three interface edits is one undo
        // step.
        PaneParts::Editor(pane).Undo();
        PaneParts::Editor(pane).Undo();
        PaneParts::Editor(pane).Undo();
        QCOMPARE(pane.Text(), QStringLiteral("one two"));
        // A disabled pane ignores edits made through the interface.
        pane.setEnabled(false);
        edit->insertText(0, QStringLiteral("x"));
        QCOMPARE(pane.Text(), QStringLiteral("one two"));
    }

    // A listing that grows line by line is announced in a few large inserts, each what the view
    // took in since the last, not line by line.
    void oneInsertEventPerFlush() {
        RichTextPane pane;
        Prepare(pane, QStringLiteral("start\r\n"));
        g_events.clear();
        QString appended;
        for (int i = 0; i < 50; ++i) {
            const QString line = QStringLiteral("line %1\r\n").arg(i);
            pane.Append(line);
            appended += line;
        }
        // Appends alone announce nothing; FlushView sends one insert of all 50 lines at position
        // 7, the length of "start\r\n", and a second flush with nothing new sends no further
        // insert.
        QVERIFY(EventsOf(QAccessible::TextInserted).isEmpty());
        pane.FlushView();
        QList<Recorded> inserts = EventsOf(QAccessible::TextInserted);
        QCOMPARE(inserts.size(), 1);
        QCOMPARE(inserts.first().position, 7);
        QCOMPARE(inserts.first().text, appended);
        pane.FlushView();
        QCOMPARE(EventsOf(QAccessible::TextInserted).size(), 1);

        // With an event turn after each line the view catches up on its own.
        g_events.clear();
        QString more;
        // With an event turn after each append the view flushes by itself; QTRY_COMPARE waits
        // until the interface length matches the pane's text length.
        for (int i = 0; i < 300; ++i) {
            const QString line = QStringLiteral("more %1\r\n").arg(i);
            pane.Append(line);
            more += line;
            QCoreApplication::processEvents();
        }
        QTRY_COMPARE(Interface(pane)->textInterface()->characterCount(), pane.TextLength());
        inserts = EventsOf(QAccessible::TextInserted);
        QVERIFY(!inserts.isEmpty());
        QVERIFY(inserts.size() < 300);
        QString announced;
        for (const Recorded& insert : inserts) {
            // Each insert starts where the previous one ended, so together they cover the appended
            // text once, in order, with no gaps.
            QCOMPARE(insert.position, 7 + appended.size() + announced.size());
            announced += insert.text;
        }
        QCOMPARE(announced, more);
    }

    void editsAreAnnounced() {
        RichTextPane pane;
        Prepare(pane, QStringLiteral("ab\r\ncd"));
        pane.setFocus();
        // Offset 4 is just after "ab\r\n": "x" is inserted there, the first Backspace removes it,
        // and the second removes the whole CR LF at 2 as one unit.
        PaneParts::Editor(pane).MoveCursor(4, false);
        g_events.clear();
        QTest::keyClicks(&pane, QStringLiteral("x"));
        QTest::keyClick(&pane, Qt::Key_Backspace);
        QTest::keyClick(&pane, Qt::Key_Backspace);
        PaneParts::Editor(pane).MoveCursor(0, false);
        // Selecting 0..2 and typing "y" replaces "ab" in one step, announced as a single
        // TextUpdated, and leaves the caret at 1.
        PaneParts::Editor(pane).MoveCursor(2, true);
        QTest::keyClicks(&pane, QStringLiteral("y"));
        QList<Recorded> changes;
        // Only text changes are kept here, since caret events are interleaved with them.
        for (const Recorded& event : g_events) {
            if (event.type == QAccessible::TextInserted || event.type == QAccessible::TextRemoved ||
                event.type == QAccessible::TextUpdated) {
                changes << event;
            }
        }
        QCOMPARE(changes.size(), 4);
        QCOMPARE(changes[0].type, QAccessible::TextInserted);
        QCOMPARE(changes[0].position, 4);
        QCOMPARE(changes[0].text, QStringLiteral("x"));
        QCOMPARE(changes[1].type, QAccessible::TextRemoved);
        QCOMPARE(changes[1].text, QStringLiteral("x"));
        QCOMPARE(changes[2].type, QAccessible::TextRemoved);
        QCOMPARE(changes[2].position, 2);
        QCOMPARE(changes[2].text, QStringLiteral("\r\n"));
        QCOMPARE(changes[3].type, QAccessible::TextUpdated);
        QCOMPARE(changes[3].text, QStringLiteral("ab>y"));
        QVERIFY(!EventsOf(QAccessible::TextCaretMoved).isEmpty());
        QCOMPARE(EventsOf(QAccessible::TextCaretMoved).last().position, 1);
    }

    void geometry() {
        RichTextPane pane;
        Prepare(pane, kText);
        QAccessibleTextInterface* text = Interface(pane)->textInterface();
        // A point a quarter of the width left of each character's centre still lies in that
        // character, so the offset found there must be the one asked for.
        for (int offset : {0, 4, 9, 12, 17}) {
            const QRect rect = text->characterRect(offset);
            QVERIFY(rect.width() > 0);
            QCOMPARE(text->offsetAtPoint(rect.center() - QPoint(rect.width() / 4, 0)), offset);
        }
        // A point above and left of the pane lies over no character and gives -1.
        QCOMPARE(text->offsetAtPoint(pane.mapToGlobal(QPoint(-50, -50))), -1);
    }

    void scrollToSubstring() {
        QStringList lines;
        for (int i = 0; i < 300; ++i) {
            lines << QStringLiteral("line %1").arg(i);
        }
        RichTextPane pane;
        Prepare(pane, lines.join(QStringLiteral("\r\n")));
        QCOMPARE(pane.verticalScrollBar()->value(), 0);
        QAccessibleTextInterface* text = Interface(pane)->textInterface();
        const int start = static_cast<int>(PaneParts::Editor(pane).Text().LineStart(200));
        text->scrollToSubstring(start, start + 4);
        QVERIFY(pane.verticalScrollBar()->value() <= 200);
        QVERIFY(pane.verticalScrollBar()->value() > 150);
    }
};

QTEST_MAIN(TestPaneAccessible)
#include "tst_paneaccessible.moc"
