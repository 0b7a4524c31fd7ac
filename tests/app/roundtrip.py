#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Quillon Software
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes a directory of hostile names, and reads a machine listing of it back.

  roundtrip.py make DIR           fills DIR
  roundtrip.py check FORMAT FILE DIR
                                  reads FILE (tsv, csv or json) with Python's own readers and
                                  checks that every entry of DIR is there once, with its exact
                                  name bytes, kind, size and time stamps, and that every JSON
                                  record has every key

  roundtrip.py times FILE DIR     reads the JSON listing FILE and checks that every time
                                  stamp of an entry of DIR names the instant of its
                                  modification as Python's datetime, sqlite's datetime() and
                                  GNU date read it

CSV fields that begin with ' had one ' put before them, so that no spreadsheet takes them for
formulas: the reader drops it.

Prints what differs and exits 1, or exits 0.
"""

import base64
import csv
import datetime
import io
import json
import os
import re
import stat
import subprocess
import sys
import time

NAMES = [
    b"plain.txt",
    b"with\nnewline",
    b"with\ttab",
    b"with\rreturn",
    b'quote"d',
    b"comma,separated",
    b'all,"of\n\tthem"\r',
    b"back\\slash\\n",
    b"\xff\xfeinvalid utf-8",
    b"half \xc3 a letter",
    "umlaut \u00e4\u00f6\u00fc \U0001f600".encode(),
    b"n" * 255,
    b" leading and trailing ",
    b".hidden",
    b"=cmd|' -C calc'!A0",
    # What a spreadsheet takes for a formula, a number or its own text mark.
    b"=1+1",
    b'=HYPERLINK("example.invalid";"x")',
    b"+1",
    b"-1",
    b"@SUM(1)",
    b"\tleading tab",
    b"\rleading return",
    b"'quoted",
    # No UTF-8, and its base64 begins with "+".
    b"\xfb\xff=1+1",
]

KEYS = ["path", "name", "kind", "size", "created", "accessed", "modified", "path_base64",
        "name_base64"]

# Moments with every precision a stamp can have, before 1970 and on both sides of a change of
# daylight saving time where the zone has one.
STAMPS_NS = [
    1_700_000_000_123_456_789,
    1_700_000_000_123_456_000,
    1_700_000_000_123_000_000,
    1_700_000_000_000_000_000,
    -1_000_000_000_500_000_000,
    1_679_792_399_999_999_999,
    1_679_792_400_000_000_001,
]


def make(root):
    root = os.fsencode(root)
    for index, name in enumerate(NAMES):
        path = os.path.join(root, name)
        with open(path, "wb") as f:
            f.write(b"x" * (index * 37))
        stamp = STAMPS_NS[index % len(STAMPS_NS)]
        os.utime(path, ns=(STAMPS_NS[(index + 3) % len(STAMPS_NS)], stamp))
    os.mkdir(os.path.join(root, b"dir\nwith, \"all\"\t\xff"))
    os.symlink(b"plain.txt", os.path.join(root, b"link to plain"))
    os.symlink(b"nowhere", os.path.join(root, b"dangling"))
    os.mkfifo(os.path.join(root, b"fifo"))
    os.mkfifo(os.path.join(root, b".hidden fifo"))


def unescape_tsv(text):
    table = {"t": "\t", "n": "\n", "r": "\r", "\\": "\\"}
    return re.sub(r"\\(.)", lambda m: table[m.group(1)], text)


def rows(fmt, data):
    if fmt == "json":
        for line in data.decode("utf-8").split("\n"):
            if line:
                yield json.loads(line)
        return
    text = data.decode("utf-8")
    if fmt == "csv":
        if not text.endswith("\r\n"):
            raise ValueError("CSV rows end in CR LF")
        reader = csv.DictReader(io.StringIO(text, newline=""), strict=True)
        for row in reader:
            yield {key: value[1:] if value.startswith("'") else value
                   for key, value in row.items()}
        return
    lines = text.split("\n")
    if lines[-1] != "":
        raise ValueError("the last row has no line end")
    header = lines[0].split("\t")
    for line in lines[1:-1]:
        fields = line.split("\t")
        if len(fields) != len(header):
            raise ValueError(f"{len(fields)} fields in {line!r}")
        yield {key: unescape_tsv(value) for key, value in zip(header, fields)}


def stamp_ns(text):
    """An ISO 8601 stamp with its offset, to nanoseconds since the epoch, exactly."""
    match = re.fullmatch(
        r"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d)(?:\.(\d{3}|\d{6}|\d{9}))?(Z|[+-]\d\d:\d\d)",
        text,
    )
    if not match:
        raise ValueError(f"no RFC 3339 stamp: {text!r}")
    whole = datetime.datetime.fromisoformat(match.group(1) + match.group(3))
    fraction = int((match.group(2) or "0").ljust(9, "0"))
    offset = int(whole.utcoffset().total_seconds())
    seconds = int((whole - datetime.datetime(1970, 1, 1, tzinfo=datetime.timezone.utc))
                  .total_seconds())
    local = time.localtime(seconds).tm_gmtoff
    # UTC stands in for a local offset that has seconds, which RFC 3339 cannot write.
    if match.group(3) == "Z" and local % 60 == 0:
        raise ValueError(f"{text}: in UTC, though the local offset {local} is whole minutes")
    if match.group(3) != "Z" and local != offset:
        raise ValueError(f"{text}: the local offset at that moment is not {offset}")
    return seconds * 1_000_000_000 + fraction


def kind_of(mode):
    if stat.S_ISLNK(mode):
        return "link"
    if stat.S_ISDIR(mode):
        return "directory"
    if stat.S_ISREG(mode):
        return "file"
    return "other"


def check(fmt, file_name, root):
    with open(file_name, "rb") as f:
        data = f.read()
    root = os.path.realpath(os.fsencode(root))
    expected = set(os.listdir(root))
    problems = []
    seen = set()
    for row in rows(fmt, data):
        if fmt == "json" and list(row) != KEYS:
            problems.append(f"keys {list(row)}")
        name = (base64.b64decode(row["name_base64"]) if row.get("name_base64")
                else row["name"].encode())
        path = (base64.b64decode(row["path_base64"]) if row.get("path_base64")
                else row["path"].encode())
        if path != os.path.join(root, name):
            problems.append(f"path {path!r} for name {name!r}")
        if name in seen:
            problems.append(f"{name!r} twice")
        seen.add(name)
        if name not in expected:
            problems.append(f"{name!r} is no entry")
            continue
        status = os.lstat(os.path.join(root, name))
        if row["kind"] != kind_of(status.st_mode):
            problems.append(f"{name!r}: kind {row['kind']}")
        size = row["size"]
        if fmt == "json" and not isinstance(size, int):
            problems.append(f"{name!r}: size {size!r} is no integer")
        if int(size) != status.st_size:
            problems.append(f"{name!r}: size {size} for {status.st_size}")
        for field, wanted in (("modified", status.st_mtime_ns), ("accessed", status.st_atime_ns)):
            try:
                got = stamp_ns(row[field])
            except (ValueError, TypeError) as error:
                problems.append(f"{name!r}: {field}: {error}")
                continue
            if got != wanted:
                problems.append(f"{name!r}: {field} {row[field]} is {got}, not {wanted}")
        if row["created"] not in ("", None):
            try:
                stamp_ns(row["created"])
            except ValueError as error:
                problems.append(f"{name!r}: created: {error}")
        if name != name.decode("utf-8", "replace").encode() and not row.get("name_base64"):
            problems.append(f"{name!r}: no bytes beside the readable name")
    for name in expected - seen:
        problems.append(f"{name!r} missing")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


def read_times(file_name, root):
    root = os.path.realpath(os.fsencode(root))
    epoch = datetime.datetime(1970, 1, 1, tzinfo=datetime.timezone.utc)
    problems = []
    checked = 0
    with open(file_name, "rb") as f:
        data = f.read()
    for row in rows("json", data):
        name = row["name"].encode()
        text = row["modified"]
        wanted = os.lstat(os.path.join(root, name)).st_mtime_ns
        seconds = wanted // 1_000_000_000
        checked += 1
        # Python keeps microseconds.
        parsed = datetime.datetime.fromisoformat(text)
        if (parsed - epoch) // datetime.timedelta(microseconds=1) != wanted // 1000:
            problems.append(f"{name!r}: Python reads {text} as {parsed.isoformat()}")
        # sqlite's datetime() gives the whole second in UTC, or nothing for what it cannot read.
        utc = datetime.datetime.fromtimestamp(seconds, datetime.timezone.utc)
        got = subprocess.run(["sqlite3", ":memory:", f"SELECT datetime('{text}');"],
                             capture_output=True, text=True, check=True).stdout.strip()
        if got != utc.strftime("%Y-%m-%d %H:%M:%S"):
            problems.append(f"{name!r}: sqlite reads {text} as {got!r}")
        # GNU date to the nanosecond.
        got = subprocess.run(["date", "-d", text, "+%s.%N"], capture_output=True, text=True)
        if got.returncode != 0 or got.stdout.strip() != f"{seconds}.{wanted % 1_000_000_000:09d}":
            problems.append(f"{name!r}: date reads {text} as {got.stdout.strip()!r} "
                            f"{got.stderr.strip()}")
    if checked == 0:
        problems.append("no records")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    if sys.argv[1] == "make":
        make(sys.argv[2])
        sys.exit(0)
    if sys.argv[1] == "times":
        sys.exit(read_times(sys.argv[2], sys.argv[3]))
    sys.exit(check(sys.argv[2], sys.argv[3], sys.argv[4]))
