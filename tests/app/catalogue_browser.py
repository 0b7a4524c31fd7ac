#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Quillon Software
# SPDX-License-Identifier: GPL-3.0-or-later
"""Opens the HTML catalogue of a tree of hostile names, given as two directories, in headless
Chromium through Selenium, and checks what a user sees: the header, the folder tree, the
entries shown as text with their sizes and times, the search as it is typed and from the
address, a hit opening its folder; and that no script of a name ran and the console is clean.

  catalogue_browser.py QUILLON

Prints what is wrong and exits 1, or exits 0.
"""

import json
import os
import subprocess
import sys
import tempfile

from selenium import webdriver
from selenium.common.exceptions import NoAlertPresentException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

IMG = "<img src=x onerror=alert(1)>"
COMMENT = "<!-- open"
# A name cannot hold a slash, so the script's end is in the path of the second directory.
SECOND = "a</script><script>alert(2)</script>"
NOT_UTF8 = b"caf\xe9.txt"

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
    return condition


def write(path, size):
    with open(path, "wb") as out:
        out.write(b"x" * size)


def make_tree(top):
    first = os.path.join(top, "disk one")
    second = os.path.join(top, SECOND)
    os.makedirs(os.path.join(first, "Sub", "Inner"))
    os.makedirs(second)
    write(os.path.join(first, IMG), 1536)
    write(os.path.join(first, COMMENT), 10)
    write(os.path.join(os.fsencode(first), NOT_UTF8), 3)
    write(os.path.join(first, "Sub", "deep.txt"), 2048)
    # Whole seconds, in summer time: another offset than the winter's, and no fraction.
    os.utime(os.path.join(first, "Sub", "deep.txt"), (1719835200, 1719835200))
    write(os.path.join(first, "Sub", "Inner", "x.bin"), 5)
    write(os.path.join(second, "zwei.txt"), 7)
    # More entries than a page of rows, more names than a page of hits.
    os.makedirs(os.path.join(second, "many"))
    for number in range(1001):
        write(os.path.join(second, "many", "n%04d.txt" % number), 0)
    return first, second


def run(quillon, *arguments):
    done = subprocess.run([quillon, *arguments], capture_output=True, check=False)
    check(done.returncode == 0, f"quillon {arguments}: {done.returncode} {done.stderr!r}")
    return done.stdout


def browser():
    options = webdriver.ChromeOptions()
    for argument in ("--headless=new", "--disable-gpu", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--user-data-dir=" + tempfile.mkdtemp()):
        options.add_argument(argument)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def texts(driver, selector):
    return [node.text for node in driver.find_elements(By.CSS_SELECTOR, selector)]


def counted(driver, selector):
    return driver.execute_script("return document.querySelectorAll(arguments[0]).length",
                                 selector)


def last_name(driver):
    return driver.execute_script(
        "const names = document.querySelectorAll('#rows td.c-name');"
        "return names[names.length - 1].textContent")


def main():
    quillon = sys.argv[1]
    with tempfile.TemporaryDirectory() as top:
        first, second = make_tree(top)
        page = os.path.join(top, "catalogue.html")
        with open(page, "wb") as out:
            out.write(run(quillon, "--listing", "--format", "html", "--recursive", "--size",
                          "--modified", first, second))
        records = [json.loads(line) for line in
                   run(quillon, "--listing", "--format", "json", "-R", first).splitlines()]
        modified = {record["name"]: record["modified"] for record in records}

        driver = browser()
        try:
            # Any dialog a name's script opened would be counted here, before the page runs.
            driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source":
                "window.__dialogs = 0; for (const f of ['alert', 'confirm', 'prompt'])"
                " window[f] = () => { ++window.__dialogs; };"})
            driver.get("file://" + page)
            wait = WebDriverWait(driver, 20)
            wait.until(lambda d: d.find_element(By.TAG_NAME, "body").get_attribute("data-ready"))

            title = driver.find_element(By.ID, "title").text
            check(first in title and SECOND in title, f"header names both: {title!r}")
            about = driver.find_element(By.ID, "about").text
            check("--recursive" in about and "Quillon" in about, f"header options: {about!r}")
            check(texts(driver, "#tree > li > .node .fname") == [first, second],
                  f"two roots: {texts(driver, '#tree > li > .node .fname')}")
            names = texts(driver, "#rows td.c-name")
            check(IMG in names and COMMENT in names, f"hostile names as text: {names}")
            check("caf\ufffd.txt" in names, f"a name beyond UTF-8 with U+FFFD: {names}")
            row = driver.find_element(By.XPATH, "//tr[td[1][normalize-space(.)=%s]]" %
                                      json.dumps(IMG).replace('"', "'"))
            cells = [cell.text for cell in row.find_elements(By.TAG_NAME, "td")]
            check(cells[1:4] == ["file", "1536", "2 KB"], f"kind and size: {cells}")
            check(cells[6] == modified[IMG], f"modified as the records: {cells[6]} {modified[IMG]}")
            # The created and accessed columns are there but not shown.
            check(not driver.find_element(By.CSS_SELECTOR, "#rows td.c-created").is_displayed(),
                  "created column hidden at first")
            totals = driver.find_element(By.ID, "foldertotals").text
            check("5 files, 2 folders, 3,602 bytes" in totals, f"totals with below: {totals}")

            # The tree opens and closes; a folder's branches are made when first opened.
            toggle = driver.find_element(By.CSS_SELECTOR, "#tree > li > .node .toggle")
            check(texts(driver, "#tree > li:first-child > ul > li > .node .fname") == ["Sub"],
                  "the first root open at first")
            check(toggle.get_attribute("aria-expanded") == "true", "told open")
            toggle.click()
            check(not driver.find_element(By.CSS_SELECTOR, "#tree > li > ul").is_displayed() and
                  toggle.get_attribute("aria-expanded") == "false", "closed")
            toggle.click()
            inner = driver.find_element(By.CSS_SELECTOR, "#tree > li > ul > li > .node .toggle")
            inner.click()
            check(texts(driver, "#tree ul ul .fname") == ["Inner"], "a branch opened")
            driver.find_element(By.CSS_SELECTOR, "#tree ul ul .fname").click()
            check(texts(driver, "#rows td.c-name") == ["x.bin"], "a folder chosen in the tree")

            # Printed: the entries without the search bar and the tree.
            driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
            check(not driver.find_element(By.ID, "bar").is_displayed() and
                  not driver.find_element(By.ID, "treepane").is_displayed() and
                  driver.find_element(By.ID, "entries").is_displayed(), "print style")
            driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})

            search = driver.find_element(By.ID, "search")
            search.send_keys("DEEP")
            wait.until(lambda d: d.find_element(By.TAG_NAME, "body")
                       .get_attribute("data-searched") == "DEEP")
            check(texts(driver, "#hitlist li button") == ["deep.txt"],
                  f"hits for DEEP: {texts(driver, '#hitlist li button')}")
            check(texts(driver, "#hitlist .where") == [os.path.join(first, "Sub")],
                  f"a hit's folder: {texts(driver, '#hitlist .where')}")
            check(driver.current_url.endswith("#q=DEEP"), f"address: {driver.current_url}")
            driver.find_element(By.CSS_SELECTOR, "#hitlist li button").click()
            check(driver.find_element(By.ID, "foldername").text == "Sub", "hit opens its folder")
            check(texts(driver, "#rows tr.found td.c-name") == ["deep.txt"], "the hit marked")
            deep = texts(driver, "#rows tr.found td.c-modified")
            check(deep == [modified["deep.txt"]] and deep[0].endswith(":00+02:00"),
                  f"a summer time as the records: {deep} {modified['deep.txt']}")
            check(texts(driver, "#tree li.chosen > .node .fname") == ["Sub"], "tree shows it")
            check(texts(driver, "#tree [aria-current=true]") == ["Sub"], "told chosen")

            search.clear()
            search.send_keys("SCRIPT>")
            wait.until(lambda d: d.find_element(By.TAG_NAME, "body")
                       .get_attribute("data-searched") == "SCRIPT>")
            check(texts(driver, "#hitcount") == ["No name found"],
                  f"a path is no name: {texts(driver, '#hitcount')}")

            # Rows and hits a page at a time.
            search.clear()
            search.send_keys("n0")
            wait.until(lambda d: d.find_element(By.TAG_NAME, "body")
                       .get_attribute("data-searched") == "n0")
            check(texts(driver, "#hitcount") == ["1,000 names found"] and
                  counted(driver, "#hitlist li") == 500 and
                  texts(driver, "#hitmore") == ["The first 500 are shown."],
                  f"a page of hits: {texts(driver, '#hitcount')} {texts(driver, '#hitmore')}")
            driver.find_elements(By.CSS_SELECTOR, "#hitlist li button")[499].click()
            check(counted(driver, "#rows tr") == 1000 and
                  texts(driver, "#rows tr.found td.c-name") == ["n0499.txt"],
                  "the hit's folder, a page of rows")
            more = driver.find_element(By.ID, "more")
            check(more.is_displayed(), "more rows offered")
            more.click()
            check(counted(driver, "#rows tr") == 1001 and last_name(driver) == "n1000.txt" and
                  not more.is_displayed(), "the last row")

            # A search given in the address.
            driver.get("file://" + page + "#q=onerror")
            wait.until(lambda d: d.find_element(By.TAG_NAME, "body")
                       .get_attribute("data-searched") == "onerror")
            check(driver.find_element(By.ID, "search").get_attribute("value") == "onerror",
                  "search box filled from the address")
            check(texts(driver, "#hitlist li button") == [IMG], "hit for the address's search")
            check(texts(driver, "#hitlist .where") == [first], "its folder")

            check(driver.execute_script("return window.__dialogs") == 0, "a dialog was opened")
            check(driver.execute_script(
                "return document.images.length + document.scripts.length") == 2,
                "a name became markup")
            try:
                driver.switch_to.alert
                check(False, "an alert is open")
            except NoAlertPresentException:
                pass
            log = [entry for entry in driver.get_log("browser")
                   if entry["level"] in ("SEVERE", "WARNING")]
            check(not log, f"console: {log}")
        finally:
            driver.quit()
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
