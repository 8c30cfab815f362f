#!/usr/bin/env python3
"""The web build played in headless Chromium on a phone held upright, as a player would:

    web_play_test.py BUILD-FOLDER [--content DIR] [--shots DIR] [--win] [-v]

BUILD-FOLDER holds snapjaw.html with its .js, .wasm and .data (and the navigation
library in nav/, else --nav-library is served there). The test serves it on
127.0.0.1, loads the page on a fresh profile, waits for the game, taps through the consent
page, the hub, the main menu, player, mode and level selection (with the interstitial's
close control) into level 0, closes the mission statement and the controls, drags the
on-screen stick and checks that the picture changes where the crocodile was (more than it
changes while the stick rests). It then reads the saved keys from the browser's storage,
reloads the page, and checks the game found them again: no consent page this time (the
game goes on to the hub by itself), and the same keys in storage.

Fingers land where the scene files put the buttons, worked out for this phone by the same
layout rules the game uses (scene_layout.py). --win steers level 0 to its success panel
with the stick, the steering set to classic in the main menu's settings first; --shots DIR writes the pictures (first menu, play with the stick, success
panel) there. The frame time the page measured is printed at the end.
Exit status 0 passed, 1 failed, 77 skipped (no chromium)."""

import argparse
import json
import os
import re
import shutil
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)

from cdp import Chromium, ChromiumError, find_chromium  # noqa: E402
from png_pixels import region_difference  # noqa: E402
from scene_layout import SceneLayout, box_in_tree  # noqa: E402
from static_server import StaticServer  # noqa: E402

PHONE = (390, 844, 2.0)  # CSS pixels and device pixel ratio of a common phone
SCENE_LINE = re.compile(r"scene (\S+) \(build index")

# The ads layer's full-screen interstitial (built by the game, not in a scene file): its
# close control sits in the top-right corner of its own canvas.
INTERSTITIAL_CLOSE = [{"name": "HouseAds", "components": [{"class": "Canvas"}], "children": [
    {"name": "Close", "position": [-60, -50, 0], "components": [
        {"class": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "sizeDelta": [80, 64]}]}]}]

READ_SAVED_KEYS = """(async () => {
  const found = {};
  const names = indexedDB.databases ? (await indexedDB.databases()).map(d => d.name) : [];
  for (const name of names) {
    const db = await new Promise((ok, no) => { const r = indexedDB.open(name); r.onsuccess = () => ok(r.result); r.onerror = () => no(r.error); });
    if (db.objectStoreNames.contains('FILE_DATA')) {
      const store = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA');
      const keys = await new Promise(ok => { const r = store.getAllKeys(); r.onsuccess = () => ok(r.result); });
      for (const k of keys) {
        if (!String(k).endsWith('/saved-keys.json')) continue;
        const v = await new Promise(ok => { const r = store.get(k); r.onsuccess = () => ok(r.result); });
        if (v && v.contents) found[name + ':' + k] = new TextDecoder().decode(v.contents);
      }
    }
    db.close();
  }
  return found;
})()"""


class Failed(Exception):
    pass


class WebPlay:
    def __init__(self, browser, content, shots, classic=False):
        self.classic = classic  # steer "classic" (set in the main menu's settings), as the level scripts do
        self.b = browser
        self.content = content
        self.shots = shots
        self.failures = []

    def check(self, ok, what):
        print(("ok   " if ok else "FAIL ") + what, flush=True)
        if not ok:
            self.failures.append(what)
        return ok

    def require(self, ok, what):
        if not self.check(ok, what):
            raise Failed(what)

    # ---- what the game shows -----------------------------------------------------------

    def scenes(self):
        return [m.group(1) for m in (SCENE_LINE.search(l) for l in self.b.console_lines()) if m]

    def wait_scene(self, name, timeout=60, after=0):
        """Waits until the game's log names `name` as the scene it loaded (past the first
        `after` scene loads)."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            loaded = self.scenes()[after:]
            if loaded and loaded[-1] == name:
                return True
            time.sleep(0.2)
        return False

    def layout(self, scene):
        return SceneLayout(self.content, scene, *PHONE)

    def tap(self, scene, path, settle=0.6):
        x, y = self.layout(scene).centre(path)
        self.b.tap(x, y, hold=0.12)
        time.sleep(settle)

    def shot(self, name):
        path = os.path.join(self.shots, name) if self.shots and name else None
        return self.b.screenshot(path)

    def saved_keys(self):
        files = self.b.evaluate(READ_SAVED_KEYS, await_promise=True) or {}
        if len(files) != 1:
            return files and None
        return json.loads(next(iter(files.values())))

    def frame_time(self):
        deltas = self.b.evaluate("window.sjFrameDeltas.slice(-300)") or []
        if not deltas:
            return None
        d = sorted(deltas)
        return {"frames": len(d), "median_ms": d[len(d) // 2], "p90_ms": d[int(len(d) * 0.9)],
                "mean_ms": sum(d) / len(d)}

    # ---- the walk through the game -----------------------------------------------------------

    def start(self, url):
        self.b.phone(*PHONE)
        self.b.navigate(url)
        self.b.wait_for("window.sjGameStarted === true", timeout=180)
        self.require(self.wait_scene("AdsConsent", 60), "the game starts on the consent page")
        time.sleep(2)
        self.shot("i16_consent.png")

    def menus_into_level_zero(self):
        self.tap("AdsConsent", "Canvas/ConsentUnticked/Tick")
        self.tap("AdsConsent", "Canvas/ConsentTicked/Confirm")
        self.require(self.wait_scene("Hub", 40), "the consent given, the hub follows the title")
        time.sleep(2)
        self.shot("i16_first_menu.png")
        steps = [("Hub", "Canvas/Missions", "Pl_mainmenu"),
                 ("Pl_mainmenu", "Canvas/Play", "PlayerSelection"),
                 ("PlayerSelection", "Canvas/Play", "Pl_ModeSelecton"),
                 ("Pl_ModeSelecton", "Canvas/Modes/Mode0", "LevelSelection")]
        for scene, button, following in steps:
            time.sleep(1.5)
            if scene == "Pl_mainmenu" and self.classic:
                self.tap(scene, "Canvas/Settings", settle=1.0)
                self.tap(scene, "Canvas/SettingsPanel/Box/Steering", settle=0.8)
                self.tap(scene, "Canvas/SettingsPanel/Box/Close", settle=1.0)
            self.tap(scene, button)
            self.require(self.wait_scene(following, 40), "%s on %s leads to %s" % (button, scene, following))
        time.sleep(2)
        x, y = box_in_tree(INTERSTITIAL_CLOSE, "HouseAds/Close", *PHONE).centre
        self.b.tap(x, y, hold=0.12)  # the first selection screen of a run opens with an interstitial
        time.sleep(1)
        self.tap("LevelSelection", "Canvas/Levels/Level0")
        self.tap("LevelSelection", "Canvas/Play")
        self.require(self.wait_scene("Mode0Gameplay", 60), "level 0 loads from level selection")
        time.sleep(7)  # the mission statement types itself out
        self.tap("Mode0Gameplay", "Canvas/MissionPanel/OkButton", settle=1.0)
        self.tap("Mode0Gameplay", "Canvas/ControlsTutorial/GotItButton", settle=2.5)

    def stick_moves_the_crocodile(self):
        lay = self.layout("Mode0Gameplay")
        stick = lay.box("Canvas/PlayerControl/Joystick")
        w, h = self.b.viewport[0] * PHONE[2], self.b.viewport[1] * PHONE[2]
        # The follow camera keeps the crocodile in the middle of the lower half.
        croc = (0.38 * w, 0.62 * h, 0.62 * w, 0.86 * h)
        resting = self.shot(None)
        time.sleep(1.5)
        still = self.shot(None)
        idle = region_difference(resting, still, *croc)
        cx, cy = stick.centre
        reach = 0.9 * stick.w / 2
        self.b.drag((cx, cy), (cx + reach, cy - reach * 0.4), seconds=0.3, steps=6, release=False)
        time.sleep(2.5)
        moved = self.shot("i16_play_stick.png")
        self.b.release()
        change = region_difference(still, moved, *croc)
        self.check(change > 6 and change > 2 * idle,
                   "the stick moves the crocodile: the picture where it stood changed %.1f (%.1f at rest)" %
                   (change, idle))

    def bite_button_is_red(self, picture, css_w, css_h):
        box = SceneLayout(self.content, "Mode0Gameplay", css_w, css_h, PHONE[2]).box("Canvas/PlayerControl/AttackButton")
        r, g, b = picture.pixel(int((box.x + box.w * 0.15) * PHONE[2]), int((box.y + box.h / 2) * PHONE[2]))
        return r > g + 60, (r, g, b), box

    def turns_with_the_phone(self):
        """The phone turned on its side in play, and back: the game draws at the new size
        and its HUD follows (the bite button where the lying layout puts it)."""
        upright = self.shot(None)
        ok, colour, box = self.bite_button_is_red(upright, PHONE[0], PHONE[1])
        self.check(ok, "upright: the bite button is drawn where the layout puts it, %s at %s" % (colour, box))
        self.b.phone(PHONE[1], PHONE[0], PHONE[2])
        time.sleep(3)
        lying = self.shot("i16_play_landscape.png")
        self.check((lying.width, lying.height) == (PHONE[1] * PHONE[2], PHONE[0] * PHONE[2]),
                   "turned: the picture is %dx%d" % (lying.width, lying.height))
        ok, colour, box = self.bite_button_is_red(lying, PHONE[1], PHONE[0])
        self.check(ok, "turned: the bite button follows to %s (%s)" % (box, colour))
        self.b.phone(*PHONE)
        time.sleep(2)

    def steer_to_success(self):
        """Level 0 by the stick, steering classic: turn towards the shore path, walk over,
        turn back up the shore and walk into the three sunbathers (the level's play-through
        script, with the finger where the stick gives its values)."""
        stick = self.layout("Mode0Gameplay").box("Canvas/PlayerControl/Joystick")
        cx, cy = stick.centre
        unit = 90 * (self.b.viewport[0] * PHONE[2] / 1280) / PHONE[2]  # the stick's range in CSS pixels
        plan = [((1, 0), 0.3), ((0, 0.5), 3), ((-1, 0), 0.3), ((0, 0.5), 20)]
        w, h = self.b.viewport[0] * PHONE[2], self.b.viewport[1] * PHONE[2]
        croc = (0.38 * w, 0.62 * h, 0.62 * w, 0.86 * h)
        before = self.shot(None)
        self.b._touch("touchStart", [(cx, cy)])
        for step, ((hx, vy), seconds) in enumerate(plan):
            self.b._touch("touchMove", [(cx + hx * unit, cy - vy * unit)])
            time.sleep(seconds)
            if step == 1:
                walking = self.shot("i16_play_stick.png")
                change = region_difference(before, walking, *croc)
                self.check(change > 6, "the stick moves the crocodile: the picture where it stood changed %.1f" % change)
        self.b.release()
        deadline = time.time() + 30
        while time.time() < deadline:
            keys = self.saved_keys() or {}
            if keys.get("UnlockedLevel0") == 1:
                break
            time.sleep(1)
        won = self.check((self.saved_keys() or {}).get("UnlockedLevel0") == 1, "level 0 won by the stick")
        if won:
            time.sleep(9)  # the success camera flight, then the panel
            self.shot("i16_success.png")

    def reload_finds_the_saved_keys(self):
        before = self.saved_keys()
        self.require(isinstance(before, dict), "one saved-keys file in the browser's storage: %s" % before)
        self.check(before.get("ConsentAd") is not None and before.get("Mode") == 0 and before.get("Level") == 0,
                   "the menus' choices are saved: %s" % json.dumps(before, sort_keys=True))
        if self.classic:
            self.check(before.get("SteeringScheme") == "classic", "the steering setting is saved")
        loads = len(self.scenes())
        self.b.reload()
        self.b.wait_for("window.sjGameStarted === true", timeout=180)
        self.check(self.saved_keys() == before, "the same keys in storage after the reload")
        self.require(self.wait_scene("AdsConsent", 60, after=loads), "the reloaded game starts")
        # Consent given before: the title shows over the beach and the hub follows by
        # itself; without the saved keys the consent page would wait for a tap.
        self.check(self.wait_scene("Hub", 40, after=loads), "the reloaded game remembered the consent")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--content", default=os.path.join(here, "..", "..", "content"))
    ap.add_argument("--nav-library", default=os.path.join(here, "..", "..", "scripts", "web", "nav", "node_modules",
                                                          "@recast-navigation"),
                    help="the navigation library's packages, served as nav/ beside the page "
                         "when the build folder has none")
    ap.add_argument("--shots")
    ap.add_argument("--win", action="store_true")
    ap.add_argument("-v", action="store_true")
    args = ap.parse_args()
    if not find_chromium():
        print("skipped: no chromium on PATH")
        return 77
    if not os.path.isfile(os.path.join(args.build, "snapjaw.html")):
        print("no snapjaw.html in %s" % args.build)
        return 1
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
    log = print if args.v else None
    started = time.time()
    site = tempfile.mkdtemp(prefix="snapjaw-site-")
    for name in os.listdir(args.build):
        if name.startswith("snapjaw.") or name == "nav":
            os.symlink(os.path.abspath(os.path.join(args.build, name)), os.path.join(site, name))
    if not os.path.exists(os.path.join(site, "nav")) and os.path.isdir(args.nav_library):
        os.symlink(os.path.abspath(args.nav_library), os.path.join(site, "nav"))
    try:
        return play_in(site, args, log, started)
    finally:
        shutil.rmtree(site, ignore_errors=True)


def play_in(site, args, log, started):
    with StaticServer(site) as server, Chromium(log=log) as browser:
        play = WebPlay(browser, args.content, args.shots, classic=args.win)
        try:
            play.start(server.url + "snapjaw.html")
            play.menus_into_level_zero()
            if args.win:
                play.steer_to_success()
            else:
                play.stick_moves_the_crocodile()
                play.turns_with_the_phone()
            print("frame time in play: %s" % json.dumps(play.frame_time()), flush=True)
            play.reload_finds_the_saved_keys()
        except (Failed, ChromiumError) as e:
            play.failures.append(str(e))
            print("stopped: %s" % e)
            if play.shots:
                browser.screenshot(os.path.join(play.shots, "i16_stopped.png"))
        errors = [t for k, t in browser.console if k == "exception"]
        play.check(not errors, "no exceptions in the page: %s" % errors[:2])
        if play.failures and not args.v:
            print("--- page console ---\n" + browser.console_text()[-6000:])
    print("%d failure(s) in %.0f s" % (len(play.failures), time.time() - started))
    return 1 if play.failures else 0


if __name__ == "__main__":
    sys.exit(main())
