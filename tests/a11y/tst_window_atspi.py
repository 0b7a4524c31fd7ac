# SPDX-FileCopyrightText: 2026 Quillon Software
# SPDX-License-Identifier: GPL-3.0-or-later

"""The main window read through AT-SPI, as Orca reads it: names, values, states, relations and
the events a screen reader speaks from, in one language per run.

    tst_window_atspi.py QUILLON_BINARY de|en      (under atspi_session.sh)
"""

import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atspi  # noqa: E402
import pyatspi  # noqa: E402

TEXTS = {
    "de": {"drive": "Laufwerk / Verzeichnis:", "list": "Dateiliste", "folder": "Ordner",
           "parent": "übergeordneter Ordner", "hidden": "Versteckte Dateien",
           "copy": "Verzeichnisstruktur kopieren", "count": "[ Einträge: %d ]",
           "listed": "10.000 Einträge aufgelistet", "about": "Über ...",
           "banner": "Quillon-Banner"},
    "en": {"drive": "Drive / Directory:", "list": "File list", "folder": "folder",
           "parent": "parent folder", "hidden": "Hidden files", "copy": "Copy file structure",
           "count": "[ Entries: %d ]", "listed": "10,000 entries listed", "about": "About ...",
           "banner": "Quillon banner"},
}
RUN_FILES = 10000
CAPTION = "Quillon 1.55 - "


def item_named(file_list, name):
    for i in range(file_list.childCount):
        if file_list[i].name == name:
            return file_list[i]
    return None


def main():
    binary, language = sys.argv[1], sys.argv[2]
    texts = TEXTS[language]
    failures = atspi.Failures()
    root = atspi.make_tree(tempfile.mkdtemp(prefix="quillon-atspi-"), RUN_FILES)
    events = atspi.Events(["object:state-changed", "object:property-change:accessible-name",
                           "object:property-change:accessible-description", "focus:"])
    session = atspi.Session(binary, language, root)
    try:
        window = session.window()
        file_list = atspi.wait_for(
            lambda: (lambda l: l if l is not None and l.childCount == 5 else None)(
                atspi.find(window, "list", texts["list"])), 20)
        failures.check(file_list is not None, "the file list, named for what it is, with 5 entries")
        if file_list is None:
            return failures
        check_program_and_window(failures, session.app, window, root)
        check_drive_box(failures, window, texts)
        check_list(failures, file_list, texts, root)
        check_count_and_buttons(failures, window, texts)
        check_true_focus(failures, events, window, file_list, texts)
        check_ticks(failures, events, file_list)
        check_folder_change(failures, events, window, file_list, root)
        check_run(failures, events, window, texts)
        check_about(failures, session.app, window, texts)
    finally:
        session.end()
        atspi.remove_tree(root)
    return failures


def check_program_and_window(failures, app, window, root):
    failures.equal(app.name, "Quillon", "the program's name")
    failures.equal(window.getRoleName(), "frame", "the main window's role")
    failures.equal(window.name, CAPTION + root, "the main window's name")


def check_drive_box(failures, window, texts):
    box = atspi.find(window, "combo box")
    if not failures.check(box is not None, "the drive box"):
        return
    # Named by its value, as a combo box is, and labelled by its caption.
    failures.check(box.name.startswith("/"), "the drive box's name is its volume: %r" % box.name)
    labels = [t.name for t in atspi.relation_targets(box, pyatspi.RELATION_LABELLED_BY)]
    failures.equal(labels, [texts["drive"]], "the drive box's label")
    failures.check({"expandable", "collapsed"} <= atspi.states(box), "the drive box expandable")
    popup = box[0] if box.childCount else None
    chosen = [popup[i].name for i in range(popup.childCount)
              if "selected" in atspi.states(popup[i])] if popup else []
    failures.equal(chosen, [box.name], "the drive box's chosen item, its list never opened")


def check_list(failures, file_list, texts, root):
    failures.equal(file_list.description, root, "the file list's description, its folder")
    expected = {"...": texts["parent"], ".sub1": texts["folder"], ".many": texts["folder"],
                "a.txt": "", ".dotfile": ""}
    for i in range(file_list.childCount):
        item = file_list[i]
        failures.equal(item.description, expected.get(item.name, "?"),
                       "the description of %r" % item.name)
        # A check box in the list: Orca says its tick on every move, set or not.
        failures.equal(item.getRoleName(), "check box", "the role of %r" % item.name)
        failures.check("checked" in atspi.states(item), "%r ticked" % item.name)


def check_count_and_buttons(failures, window, texts):
    count = atspi.find(window, "label", texts["count"] % 4)
    if failures.check(count is not None, "the count label"):
        failures.check({"enabled", "sensitive"} <= atspi.states(count), "the count label enabled")
    for button in atspi.descendants(window, lambda a: a.getRoleName() == "push button"):
        failures.check(button.description != button.name,
                       "the description of %r repeats its name" % button.name)


def check_true_focus(failures, events, window, file_list, texts):
    """A refresh started from an option box moves no focus into the list."""
    box = atspi.find(window, "check box", texts["hidden"])
    box.queryComponent().grabFocus()
    atspi.wait_for(lambda: "focused" in atspi.states(box), 5)
    events.clear()
    atspi.act(box, "Toggle")
    atspi.wait_for(lambda: "checked" not in atspi.states(box), 5)
    atspi.pump(1.0)
    into_list = [e for e in events.seen if e[2] == "check box" and e[3] != texts["hidden"] and
                 (e[1] == "focus:" or (e[1] == "object:state-changed:focused" and e[4] == 1))]
    failures.equal(into_list, [], "focus events from the list while the option box has the focus")
    failures.equal(events.of("object:state-changed:showing", "notification"), [],
                   "notifications for a refresh of the same folder")
    failures.check("focused" in atspi.states(box), "the option box keeps the focus")
    focused_items = [file_list[i].name for i in range(file_list.childCount)
                     if "focused" in atspi.states(file_list[i])]
    failures.equal(focused_items, [], "list items that call themselves focused")


def check_ticks(failures, events, file_list):
    """A tick taken away by the keyboard is a state change of its item."""
    item = item_named(file_list, "a.txt")
    atspi.act(item, "SetFocus")
    atspi.wait_for(lambda: "focused" in atspi.states(item), 5)
    events.clear()
    atspi.key("space")
    changed = atspi.wait_for(
        lambda: [e for e in events.of("object:state-changed:checked", "check box")
                 if e[3] == "a.txt"], 5)
    failures.check(bool(changed) and changed[-1][4] == 0, "Space unticks a.txt: %r" % changed)
    failures.check("checked" not in atspi.states(item), "a.txt unticked")


def check_folder_change(failures, events, window, file_list, root):
    """Entering a folder is said once, as the window's new title."""
    events.clear()
    atspi.click_centre(item_named(file_list, ".many"), double=True)
    inside = os.path.join(root, "many")
    atspi.wait_for(lambda: window.name == CAPTION + inside, 10)
    atspi.pump(0.5)
    titles = [e for e in events.of("object:property-change:accessible-name", "frame")]
    failures.equal(len(titles), 1, "title changes said on entering a folder")
    # Said as a notification too: Orca speaks a frame's new name only as text it is given.
    shown = [e for e in events.of("object:state-changed:showing", "notification") if e[4] == 1]
    failures.equal(len(shown), 1, "notifications on entering a folder")
    status = atspi.descendants(window, lambda a: a.getRoleName() == "notification")
    failures.check(len(status) == 1 and status[0].name == inside,
                   "the folder said: %r" % [a.name for a in status])
    failures.equal(window.name, CAPTION + inside, "the window's title inside")
    failures.equal(file_list.description, inside, "the file list's folder inside")


def check_run(failures, events, window, texts):
    """One message at the end of a run; a few status updates a second during it."""
    copy = atspi.find(window, "push button", texts["copy"])
    status = atspi.descendants(window, lambda a: a.getRoleName() == "notification")
    if not failures.check(copy is not None and len(status) == 1, "copy button and status"):
        return
    status = status[0]
    events.clear()
    started = time.monotonic()
    atspi.act(copy, "Press")
    shown = atspi.wait_for(
        lambda: [e for e in events.of("object:state-changed:showing", "notification")
                 if e[4] == 1], 120)
    ended = time.monotonic()
    atspi.pump(0.5)
    failures.check(bool(shown), "the end of the run announced")
    failures.equal(status.name, texts["listed"], "the message at the end of the run")
    names = events.of("object:property-change:accessible-name", "notification")
    # Four a second at most, the first at the start and the outcome besides.
    most = int((ended - started) * 4) + 3
    failures.check(1 <= len(names) <= most,
                   "%d status updates in %.1f s (at most %d)" % (len(names), ended - started, most))
    failures.equal(len(shown), 1, "end-of-run announcements")


def check_about(failures, app, window, texts):
    about_button = atspi.find(window, "push button", texts["about"])
    atspi.act(about_button, "Press")
    dialog = atspi.wait_for(
        lambda: next((app[i] for i in range(app.childCount)
                      if app[i].getRoleName() == "dialog"), None), 10)
    if not failures.check(dialog is not None, "the about window"):
        return
    banner = atspi.find(dialog, "image")
    failures.check(banner is not None and banner.name == texts["banner"],
                   "the banner's name: %r" % (banner.name if banner else None))
    link = atspi.find(dialog, "link")
    failures.check(link is not None and "Press" in
                   [link.queryAction().getName(i) for i in range(link.queryAction().nActions)],
                   "the web address as a link that can be followed")
    words = {a.name for a in atspi.descendants(dialog, lambda a: a.getRoleName() == "label")}
    failures.check({"v1.55", "Freeware"} <= words, "the banner's words: %r" % words)
    atspi.act(atspi.find(dialog, "push button"), "Press")


if __name__ == "__main__":
    main().finish()
