#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Quillon Software
# SPDX-License-Identifier: GPL-3.0-or-later
"""The HTML catalogue against its peers, in one run.

  catalogue_bench.py QUILLON [WORK] [--repeats N] [--only TREE]

Makes (once, under WORK; default /tmp/quillon-catalogue-bench) a tree of 100,000 entries in 100
folders (999 sparse files a folder, names of 6 to 40 characters), then for it and for /usr:
writes the catalogue (quillon --listing --format html --recursive) and, with the same fields,
find -printf and tree -H, each to /dev/null and each with TZ set (TZ=:/etc/localtime) and unset;
the best of N runs (3) counts, and the highest peak memory of quillon's runs. Then opens the
page in headless Chromium (Selenium) and reports when it was ready (the page's own clock, from
the start of the navigation) and how long a search took to answer, by the page's clock (search
and showing the hits) and by the wall clock from the typed key to the answer seen through
WebDriver (which adds its own round trips). Prints a Markdown table.
"""

import os
import random
import subprocess
import sys
import tempfile
import time

FIND_FIELDS = "%h\t%f\t%y\t%s\t%B+\t%A+\t%T+\n"


def make_tree(top):
    if os.path.isdir(top):
        return
    random.seed(7)
    letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_ "
    partial = top + ".partial"
    for folder in range(100):
        path = os.path.join(partial, "folder-%03d" % folder)
        os.makedirs(path)
        for number in range(999):
            name = "".join(random.choice(letters) for _ in range(random.randint(2, 36)))
            with open(os.path.join(path, "%03d-%s.dat" % (number, name.strip())), "wb") as out:
                out.truncate(random.randint(0, 5_000_000))
    os.rename(partial, top)


def timed(command, tz, output=subprocess.DEVNULL):
    """Wall seconds and peak resident MB of one run."""
    env = dict(os.environ)
    if tz:
        env["TZ"] = ":/etc/localtime"
    else:
        env.pop("TZ", None)
    started = time.monotonic()
    process = subprocess.Popen(command, stdout=output, stderr=subprocess.DEVNULL, env=env)
    _, _, usage = os.wait4(process.pid, 0)
    return time.monotonic() - started, usage.ru_maxrss / 1024


def best(command, tz, repeats, output=None):
    runs = []
    for _ in range(repeats):
        if output:
            with open(output, "wb") as out:
                runs.append(timed(command, tz, out))
        else:
            runs.append(timed(command, tz))
    return min(seconds for seconds, _ in runs), max(peak for _, peak in runs)


def browser():
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    options = webdriver.ChromeOptions()
    for argument in ("--headless=new", "--disable-gpu", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--user-data-dir=" + tempfile.mkdtemp()):
        options.add_argument(argument)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def in_browser(driver, page, query, repeats):
    """Ready ms (page clock), search ms (page clock) and search ms (wall), best of repeats."""
    from selenium.webdriver.common.by import By
    from selenium.webdriver.support.ui import WebDriverWait
    body = lambda: driver.find_element(By.TAG_NAME, "body")
    ready, inside, wall = [], [], []
    for _ in range(repeats):
        driver.get("about:blank")
        driver.get("file://" + page)
        WebDriverWait(driver, 120).until(lambda _: body().get_attribute("data-ready"))
        ready.append(int(body().get_attribute("data-ready")))
        search = driver.find_element(By.ID, "search")
        search.send_keys(query[:-1])
        WebDriverWait(driver, 60).until(
            lambda _: body().get_attribute("data-searched") == query[:-1])
        started = time.monotonic()
        search.send_keys(query[-1])
        WebDriverWait(driver, 60, poll_frequency=0.01).until(
            lambda _: body().get_attribute("data-searched") == query)
        wall.append((time.monotonic() - started) * 1000)
        inside.append(int(body().get_attribute("data-search-ms")))
        hits = driver.find_element(By.ID, "hitcount").text
    return min(ready), min(inside), min(wall), hits


def main():
    arguments = sys.argv[1:]
    repeats = 3
    only = None
    if "--repeats" in arguments:
        at = arguments.index("--repeats")
        repeats = int(arguments[at + 1])
        del arguments[at:at + 2]
    if "--only" in arguments:
        at = arguments.index("--only")
        only = arguments[at + 1]
        del arguments[at:at + 2]
    quillon = os.path.abspath(arguments[0])
    work = arguments[1] if len(arguments) > 1 else "/tmp/quillon-catalogue-bench"
    os.makedirs(work, exist_ok=True)
    tree100k = os.path.join(work, "tree-100k")
    make_tree(tree100k)
    trees = [("100,000 in 100 folders", tree100k, "ab"), ("/usr", "/usr", "lib")]
    if only:
        trees = [tree for tree in trees if tree[1] == only or tree[0] == only]

    rows = []
    driver = browser()
    try:
        for label, top, query in trees:
            entries = int(subprocess.run(f"find '{top}' -mindepth 1 | wc -l", shell=True,
                                         capture_output=True, text=True).stdout)
            page = os.path.join(work, "catalogue-%s.html" % label.split()[0].strip("/,"))
            ours = ([quillon, "--listing", "--format", "html", "--recursive", top])
            find = ["find", top, "-mindepth", "1", "-printf", FIND_FIELDS]
            tree = ["tree", "-a", "-s", "-D", "--timefmt", "%FT%T%z", "-H", ".", top]
            figures = {}
            for tz in (True, False):
                figures[("quillon", tz)] = best(ours, tz, repeats, page)
                figures[("find", tz)] = best(find, tz, repeats)
                figures[("tree", tz)] = best(tree, tz, repeats)
            size = os.path.getsize(page)
            ready, inside, wall, hits = in_browser(driver, page, query, repeats)
            rows.append((label, entries, size, figures, ready, inside, wall, query, hits))
    finally:
        driver.quit()

    print("| Tree | Entries | Bytes/entry | TZ | quillon s | find s | tree -H s | "
          "quillon/find | quillon/tree | quillon peak MB | ready ms | search ms (page) | "
          "search ms (wall) |")
    print("|---|---:|---:|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
    for label, entries, size, figures, ready, inside, wall, query, hits in rows:
        for tz in (True, False):
            ours, peak = figures[("quillon", tz)]
            find = figures[("find", tz)][0]
            tree = figures[("tree", tz)][0]
            browser_cells = (f"{ready} | {inside} | {wall:.0f}" if tz else "| |")
            print(f"| {label} | {entries:,} | {size / entries:.1f} | {'set' if tz else 'unset'} "
                  f"| {ours:.3f} | {find:.3f} | {tree:.3f} | {ours / find:.2f} | "
                  f"{ours / tree:.2f} | {peak:.1f} | {browser_cells} |")
    for label, _, _, _, _, _, _, query, hits in rows:
        print(f"Search in {label}: '{query}', {hits}.")


if __name__ == "__main__":
    sys.exit(main())
