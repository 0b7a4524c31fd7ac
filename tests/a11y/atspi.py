# SPDX-FileCopyrightText: 2026 Quillon Software
# SPDX-License-Identifier: GPL-3.0-or-later

"""Helpers for reading the program's window through AT-SPI as a screen reader does.

The bus, the program and the event listener are set up once per test program; every wait has a
deadline, and reads that meet a bus still coming up are tried again.
"""

import os
import shutil
import signal
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib



class Failures:
    """Collects failed checks; the program's exit status says whether there were any."""

    def __init__(self):
        self.messages = []

    def check(self, condition, message):
        if not condition:
            self.messages.append(message)
            print("FAIL: " + message, flush=True)
        return condition

    def equal(self, actual, expected, what):
        return self.check(actual == expected, "%s: %r, expected %r" % (what, actual, expected))

    def finish(self):
        print("%d failed checks" % len(self.messages), flush=True)
        sys.exit(1 if self.messages else 0)


class Events:
    """Every event of the types given, with its source's role, name and details, as it came."""

    def __init__(self, types):
        self.seen = []
        for event_type in types:
            pyatspi.Registry.registerEventListener(self._on, event_type)

    def _on(self, event):
        try:
            role = event.source.getRoleName()
            name = event.source.name
        except Exception:  # the source may be gone already
            role, name = "", ""
        self.seen.append((time.monotonic(), event.type, role, name, event.detail1, event.any_data))

    def clear(self):
        self.seen = []

    def of(self, prefix, role=None):
        return [e for e in self.seen if e[1].startswith(prefix) and (role is None or e[2] == role)]


def pump(seconds):
    """Lets the listener take events for this long."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.005)


def wait_for(condition, seconds, step=0.05):
    """Pumps events until condition() is true or the time is up; the last answer."""
    end = time.monotonic() + seconds
    while True:
        try:
            answer = condition()
        except Exception:  # an object asked for while the bus or the window comes up
            answer = None
        if answer or time.monotonic() >= end:
            return answer
        pump(step)


def states(accessible):
    return {pyatspi.stateToString(s) for s in accessible.getState().getStates()}


def relation_targets(accessible, relation):
    for r in accessible.getRelationSet():
        if r.getRelationType() == relation:
            return [r.getTarget(i) for i in range(r.getNTargets())]
    return []


def descendants(accessible, predicate, limit=60):
    """Depth first; a container of more than `limit` children (the file list) is not entered."""
    found = []
    stack = [accessible]
    while stack:
        node = stack.pop()
        if node is None:
            continue
        try:
            if predicate(node):
                found.append(node)
            count = node.childCount
            if count <= limit:
                stack.extend(node[i] for i in reversed(range(count)))
        except Exception:
            continue
    return found


def find(root, role, name=None):
    nodes = descendants(root, lambda a: a.getRoleName() == role and (name is None or a.name == name))
    return nodes[0] if nodes else None


def act(accessible, action_name):
    action = accessible.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == action_name:
            return action.doAction(i)
    raise LookupError("no action %s on %s" % (action_name, accessible.name))


def key(*names):
    """Keys as the keyboard gives them (X key names: space, Tab, shift+Tab, Escape ...)."""
    subprocess.run(["xdotool", "key", "--delay", "60"] + list(names), check=True)


def click_centre(accessible, double=False):
    """A click of the first button at the middle of the object, as the mouse gives it."""
    x, y, w, h = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(x + w // 2), str(y + h // 2), "click",
                    "--repeat", "2" if double else "1", "--delay", "80", "1"], check=True)


def start_display():
    """An X server of its own, on a display number it chose itself (-displayfd), so that tests
    run side by side never meet on one; DISPLAY names it from then on."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                               "1280x1024x24", "-nolisten", "tcp"], pass_fds=(write_end,),
                              stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as answer:
        number = answer.readline().strip()
    if not number:
        raise SystemExit("Xvfb did not start")
    os.environ["DISPLAY"] = ":" + number
    return server


class Session:
    """The display, the accessibility bus and the program, started once, ended at exit."""

    def __init__(self, binary, language, directory):
        self.processes = [start_display()]
        # The session bus starts the accessibility bus and its registry when first asked; the
        # program comes once the registry answers, and is started once more should it not
        # show up on the bus (a registry still busy coming up may drop its first greeting).
        if not wait_for(lambda: pyatspi.Registry.getDesktop(0) is not None and
                        pyatspi.Registry.getDesktop(0).childCount >= 0, 30):
            self.end()
            raise SystemExit("the accessibility registry did not answer")
        environment = dict(os.environ)
        environment.update({"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "QT_ACCESSIBILITY": "1",
                            "QT_QPA_PLATFORM": "xcb", "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8",
                            "LANGUAGE": ""})
        self.app = None
        for attempt in range(2):
            self.program = subprocess.Popen([os.path.abspath(binary), "--lang", language],
                                            cwd=directory, env=environment)
            self.processes.append(self.program)
            self.app = wait_for(self._find_app, 30)
            if self.app:
                break
            self.program.kill()
            self.program.wait()
        if not self.app:
            self.end()
            raise SystemExit("the program did not come up on the accessibility bus")

    def _find_app(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop[i]
            if app is not None and app.get_process_id() == self.program.pid:
                return app
        return None

    def window(self):
        window = wait_for(lambda: self.app[0] if self.app.childCount else None, 10)
        wait_for(lambda: "active" in states(window), 5)
        return window

    def end(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()


def make_tree(root, files=0):
    """A small tree: a sub-folder, a file, a hidden file; `files` more files in "many"."""
    os.makedirs(os.path.join(root, "sub1"))
    for name in ("a.txt", ".dotfile"):
        open(os.path.join(root, name), "w").close()
    many = os.path.join(root, "many")
    os.makedirs(many)
    for i in range(files):
        open(os.path.join(many, "f%05d.txt" % i), "w").close()
    return root


def remove_tree(root):
    shutil.rmtree(root, ignore_errors=True)
