#!/usr/bin/env python3
"""Checks the game's page (web/shell.html) on the small SDL2 program built by build.sh:
  check.py FOLDER [-v]
the loading bar runs to its end over the code and the packed data, the canvas is drawn at
the phone's pixels and follows a turn of the phone, the first tap reaches the program as
an SDL finger at the point tapped, starts the sound and asks for full screen, and the
counter kept in the browser's storage is found again after a reload.
Exit status 0 passed, 1 failed, 77 skipped (no chromium)."""

import os
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(here))

from cdp import Chromium, find_chromium  # noqa: E402
from static_server import StaticServer  # noqa: E402

failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)


def wait_output(browser, needle, timeout=10):
    deadline = time.time() + timeout
    while time.time() < deadline:
        lines = browser.evaluate("window.sjOutput") or []
        hit = [l for l in lines if needle in l]
        if hit:
            return hit[-1]
        time.sleep(0.1)
    return None


def main():
    if not find_chromium():
        print("skipped: no chromium on PATH")
        return 77
    folder = sys.argv[1]
    log = print if "-v" in sys.argv else None
    with StaticServer(folder, log=log) as server, Chromium(log=log) as browser:
        browser.phone(390, 844, 2)
        browser.throttle(3_000_000)  # about 1.3 s for the code and the data
        browser.navigate(server.url + "snapjaw.html", wait=False)
        seen = []
        deadline = time.time() + 60
        while time.time() < deadline and not browser.evaluate("window.sjGameStarted === true"):
            p = browser.evaluate("window.sjLoadProgress")
            if isinstance(p, (int, float)) and (not seen or p != seen[-1]):
                seen.append(p)
            time.sleep(0.03)
        browser.throttle(0)
        check(len([p for p in seen if 0 < p < 1]) >= 3, "the loading bar moved on the way: %s" %
              ["%.2f" % p for p in seen])
        check(seen == sorted(seen), "and never went back")
        check(browser.evaluate("window.sjLoadProgress") == 1, "the loading bar reached its end")
        check(browser.evaluate("document.getElementById('loading').classList.contains('done')"),
              "the loading screen made way for the game")
        check(wait_output(browser, "packed data 3000000 bytes") is not None, "the packed data arrived whole")
        check(wait_output(browser, "window 390x844 drawable 780x1688") is not None,
              "the canvas fills the phone at its pixels: %s" % wait_output(browser, "window", 1))
        check(browser.evaluate("window.sjSoundState()") == ["suspended"], "silent before the first tap: %s" %
              browser.evaluate("window.sjSoundState()"))
        browser.tap(100, 211)
        finger = wait_output(browser, "finger down")
        check(finger == "finger down 0.256 0.250", "the tap reached the program where it landed: %s" % finger)
        time.sleep(0.3)
        check(browser.evaluate("window.sjSoundState()") == ["running"], "sound on after the first tap: %s" %
              browser.evaluate("window.sjSoundState()"))
        check(any(l.startswith("page: full screen") or "full screen" in l for l in browser.console_lines()),
              "full screen asked on the first tap")
        check(wait_output(browser, "visits 1") is not None, "first visit counted in the browser's storage")

        browser.phone(844, 390, 2)  # the phone turned on its side
        turned = wait_output(browser, "window 844x390 drawable 1688x780", timeout=5)
        check(turned is not None, "the canvas followed the turn: %s" % wait_output(browser, "window", 1))
        check(any("viewport 844x390@2 landscape" in l for l in browser.console_lines()), "the page saw the turn")

        browser.reload()
        browser.wait_for("window.sjGameStarted", timeout=60)
        check(wait_output(browser, "visits 2") is not None, "the stored counter came back after a reload")
        errors = [t for k, t in browser.console if k in ("exception", "error")]
        check(not errors, "no page errors: %s" % errors[:3])
    print("%d failure(s)" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
