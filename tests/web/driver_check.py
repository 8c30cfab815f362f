#!/usr/bin/env python3
"""Checks the Chromium driver itself on a small page of its own (a canvas that marks
touches, a counter kept in the browser's storage): a phone viewport with touch, taps and
drags that land where they were sent, console output, screenshots that show the marks,
and storage that survives a reload. Exit status 0 passed, 1 failed, 77 skipped (no
chromium)."""

import os
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)

from cdp import Chromium, find_chromium  # noqa: E402
from png_pixels import region_difference  # noqa: E402
from static_server import StaticServer  # noqa: E402

failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)


def main():
    if not find_chromium():
        print("skipped: no chromium on PATH")
        return 77
    verbose = "-v" in sys.argv
    log = print if verbose else None
    with StaticServer(os.path.join(here, "touch_page"), log=log) as server, Chromium(log=log) as browser:
        browser.phone(390, 844, 2)
        browser.navigate(server.url + "index.html")
        browser.wait_for("window.pageReady")
        check(browser.evaluate("window.webgl2") is True, "WebGL 2 is there")
        size = browser.evaluate("window.canvasSize")
        check(size == [780, 1688, 2], "canvas at the phone's pixels: %s" % size)
        check(browser.evaluate("'ontouchstart' in window && navigator.maxTouchPoints") == 5, "touch emulated")
        before = browser.screenshot()
        check((before.width, before.height) == (780, 1688), "screenshot at device pixels: %dx%d" % (before.width, before.height))

        browser.tap(100, 200)
        browser.wait_for("window.touchCount >= 1", timeout=5)
        check(any(l == "touchstart 100 200" for l in browser.console_lines()), "the tap landed where it was sent")
        browser.drag((200, 600), (300, 700), seconds=0.3, steps=6)
        browser.wait_for("window.touchCount >= 8", timeout=5)
        time.sleep(0.2)
        after = browser.screenshot()
        mark = region_difference(before, after, 180, 380, 220, 420)
        drag_end = region_difference(before, after, 580, 1380, 620, 1420)
        elsewhere = region_difference(before, after, 600, 200, 700, 300)
        check(mark > 40, "the tap's mark shows in the picture (%.1f)" % mark)
        check(drag_end > 40, "the drag's end shows in the picture (%.1f)" % drag_end)
        check(elsewhere < 1, "nothing changed where no finger went (%.1f)" % elsewhere)
        deltas = browser.evaluate("window.frameDeltas.slice(-30)")
        check(bool(deltas) and 0 < sorted(deltas)[len(deltas) // 2] < 200, "frames run (median %s ms)" %
              (sorted(deltas)[len(deltas) // 2] if deltas else None))

        check(browser.evaluate("window.visits") == 1, "first visit counted")
        browser.reload()
        browser.wait_for("window.pageReady")
        check(browser.evaluate("window.visits") == 2, "the stored counter came back after a reload")
        check("visits 2" in browser.console_lines(), "console kept across the reload")
    print("%d failure(s)" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
