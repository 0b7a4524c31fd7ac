# SPDX-FileCopyrightText: 2026 Quillon Software
# SPDX-License-Identifier: GPL-3.0-or-later

"""What Orca says while a user drives the window by the keyboard, step by step.

A manual check, not part of the suite: Orca's timing on a bare X server varies too much for CI.
Run it under the same session as the AT-SPI test (Orca, speech-dispatcher with its dummy output
module and a German catalogue of Orca's own are needed: apt-get install orca speech-dispatcher):

    tests/a11y/atspi_session.sh build/quillon de tests/a11y/orca_run.py
    tests/a11y/atspi_session.sh build/quillon en tests/a11y/orca_run.py

Orca runs with braille off and its debug log on; each step prints the key pressed and every
"SPEECH OUTPUT" line Orca logged for it.
"""

import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atspi  # noqa: E402

RUN_FILES = 20000
STOP_FILES = 150000


def press(name, shift=False):
    atspi.key(("shift+" if shift else "") + name)


class OrcaLog:
    def __init__(self, path):
        self.path = path
        self.offset = 0

    def new_speech(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as log:
                log.seek(self.offset)
                text = log.read()
                self.offset = log.tell()
        except FileNotFoundError:
            return []
        return re.findall(r"SPEECH OUTPUT: '(.*)'", text)


def main():
    binary, language = sys.argv[1], sys.argv[2]
    work = tempfile.mkdtemp(prefix="quillon-orca-")
    root = os.path.join(work, "tree")
    os.makedirs(root)
    atspi.make_tree(root, RUN_FILES)
    stop = os.path.join(root, "sub1")
    for i in range(STOP_FILES):
        open(os.path.join(stop, "g%06d" % i), "w").close()
    prefs = os.path.join(work, "orca")
    os.makedirs(prefs)
    log_path = os.path.join(work, "orca.log")
    session = atspi.Session(binary, language, root)
    # After the session: DISPLAY names its X server now.
    environment = dict(os.environ, LANGUAGE=language, LANG="C.UTF-8", LC_ALL="C.UTF-8")
    orca = subprocess.Popen(["orca", "--replace", "-d", "braille", "-d", "braille-monitor",
                             "-d", "main-window", "-d", "splash-window", "-u", prefs,
                             "--debug-file", log_path], env=environment,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    log = OrcaLog(log_path)
    try:
        window = session.window()
        atspi.pump(8)
        print("start:", log.new_speech())
        steps = [
            ("Down", False, 3), ("Down", False, 3), ("space", False, 3), ("space", False, 3),
            ("Tab", False, 3),                      # the drive box
            ("Tab", False, 3), ("Tab", False, 3),   # Command1, cmdCopy
            ("space", False, 12),                   # a run of RUN_FILES + 2 entries
            ("Tab", False, 3),                      # the next control in the tab order
        ]
        for key, shift, wait in steps:
            press(key, shift)
            atspi.pump(wait)
            print("%s%s:" % ("Shift+" if shift else "", key), log.new_speech(), flush=True)
        # Back to the list, into sub1 (Return), then a run stopped by ESC.
        file_list = next(a for a in atspi.descendants(window, lambda a: a.getRoleName() == "list")
                         if a.name in ("Dateiliste", "File list"))
        atspi.act(file_list[0], "SetFocus")
        atspi.pump(2)
        print("list focused:", log.new_speech())
        for key, wait in (("Down", 2), ("Down", 2), ("Down", 2), ("Return", 6)):
            press(key)
            atspi.pump(wait)
            print("%s:" % key, log.new_speech(), flush=True)
        for key, wait in (("Tab", 2), ("Tab", 2), ("Tab", 2)):
            press(key)
            atspi.pump(wait)
            print("%s:" % key, log.new_speech(), flush=True)
        press("space")
        atspi.pump(0.3)
        # Held a moment, as a person presses it, once for the folders and once for the files.
        for _ in range(2):
            subprocess.run(["xdotool", "keydown", "Escape", "sleep", "0.15", "keyup", "Escape"])
            atspi.pump(0.3)
        atspi.pump(8)
        print("space, Escape, Escape:", log.new_speech(), flush=True)
        # An option box refreshes the list; the focus stays on it.
        box = next(a for a in atspi.descendants(window, lambda a: a.getRoleName() == "check box")
                   if a.name in ("Versteckte Dateien", "Hidden files"))
        atspi.act(box, "SetFocus")
        atspi.pump(3)
        print("option box focused:", log.new_speech(), flush=True)
        press("space")
        atspi.pump(3)
        print("space:", log.new_speech(), flush=True)
        press("space")
        atspi.pump(3)
        print("space:", log.new_speech(), flush=True)
        # The about window.
        about = next(a for a in atspi.descendants(window, lambda a: a.getRoleName() ==
                                                  "push button" and a.name in ("Über ...", "About ...")))
        atspi.act(about, "SetFocus")
        atspi.pump(2)
        log.new_speech()
        press("space")
        atspi.pump(4)
        print("about, space:", log.new_speech(), flush=True)
        press("Escape")
        atspi.pump(2)
        print("Escape:", log.new_speech(), flush=True)
        press("Return")
        atspi.pump(3)
        print("Return:", log.new_speech(), flush=True)
    finally:
        orca.terminate()
        session.end()
        if os.environ.get("QUILLON_ORCA_LOG"):
            subprocess.run(["cp", log_path, os.environ["QUILLON_ORCA_LOG"]])
        subprocess.run(["rm", "-rf", work])


if __name__ == "__main__":
    main()
