"""A small Chromium driver over the DevTools protocol, with nothing but the standard library.

Chromium is started headless with `--remote-debugging-pipe`: it reads protocol messages
from file descriptor 3 and writes its answers and events to descriptor 4, each message a
JSON text ended by a NUL byte. One page target is attached in flat mode, so every page
command carries the session id. The driver gives what the web tests need: a phone-sized
viewport with touch, taps and drags as real touch input (they count as user gestures, so
full screen and sound may start), the page's console, JavaScript evaluation and
screenshots decoded to pixels.
"""

import base64
import json
import os
import queue
import shutil
import subprocess
import tempfile
import threading
import time

from png_pixels import decode_png


class ChromiumError(RuntimeError):
    pass


def find_chromium():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    return None


def _high_duplicate(fd):
    """Moves a descriptor above the range the child remaps, so the dup2 onto 3 and 4
    never lands a descriptor on itself (which would keep its close-on-exec flag)."""
    import fcntl
    high = fcntl.fcntl(fd, fcntl.F_DUPFD_CLOEXEC, 10)
    os.close(fd)
    return high


class Chromium:
    """One headless Chromium with one page. Use as a context manager."""

    def __init__(self, binary=None, extra_args=(), log=None):
        self.binary = binary or find_chromium()
        if not self.binary:
            raise ChromiumError("no chromium on PATH (apt-get install chromium)")
        self.extra_args = list(extra_args)
        self.log = log  # a callable for the driver's own trace lines, or None
        self.console = []  # (kind, text) of everything the page printed or threw
        self._console_lock = threading.Lock()
        self._next_id = 0
        self._pending = {}
        self._pending_lock = threading.Lock()
        self._events = queue.Queue()
        self._session = None
        self._proc = None
        self._profile = None

    # ---- start and stop -------------------------------------------------------------

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.close()

    def start(self):
        self._profile = tempfile.mkdtemp(prefix="chromium-profile-")
        to_browser_r, to_browser_w = (_high_duplicate(fd) for fd in os.pipe())
        from_browser_r, from_browser_w = (_high_duplicate(fd) for fd in os.pipe())

        def remap():
            os.dup2(to_browser_r, 3, inheritable=True)
            os.dup2(from_browser_w, 4, inheritable=True)

        args = [
            self.binary,
            "--headless",
            "--remote-debugging-pipe",
            "--use-angle=swiftshader",
            "--enable-unsafe-swiftshader",
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            "--disable-quic",
            "--no-first-run",
            "--no-default-browser-check",
            "--autoplay-policy=document-user-activation-required",  # as a phone: silent until a tap
            "--user-data-dir=" + self._profile,
        ]
        if os.geteuid() == 0:
            args.append("--no-sandbox")  # the sandbox refuses to start as root
        args += self.extra_args
        args.append("about:blank")
        self._stderr = tempfile.TemporaryFile()
        self._proc = subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                      stderr=self._stderr, preexec_fn=remap, pass_fds=(3, 4))
        os.close(to_browser_r)
        os.close(from_browser_w)
        self._writer = os.fdopen(to_browser_w, "wb", buffering=0)
        self._reader = os.fdopen(from_browser_r, "rb", buffering=0)
        threading.Thread(target=self._read_loop, daemon=True).start()
        self._attach_page()

    def close(self):
        if self._proc and self._proc.poll() is None:
            try:
                self._send("Browser.close", {}, session=False, timeout=5)
            except Exception:
                pass
            try:
                self._proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self._proc.kill()
                self._proc.wait()
        for stream in ("_writer", "_reader"):
            f = getattr(self, stream, None)
            if f:
                try:
                    f.close()
                except OSError:
                    pass
        if self._profile:
            shutil.rmtree(self._profile, ignore_errors=True)
            self._profile = None

    def browser_stderr(self):
        self._stderr.seek(0)
        return self._stderr.read().decode("utf-8", "replace")

    # ---- protocol ----------------------------------------------------------------------

    def _read_loop(self):
        buf = b""
        while True:
            try:
                chunk = self._reader.read(65536)
            except (OSError, ValueError):
                chunk = b""
            if not chunk:
                break
            buf += chunk
            while b"\0" in buf:
                raw, buf = buf.split(b"\0", 1)
                self._dispatch(json.loads(raw))
        with self._pending_lock:
            for box in self._pending.values():
                box.put({"error": {"message": "browser went away"}})
            self._pending.clear()

    def _dispatch(self, msg):
        if "id" in msg:
            with self._pending_lock:
                box = self._pending.pop(msg["id"], None)
            if box:
                box.put(msg)
            return
        method, params = msg.get("method"), msg.get("params", {})
        if method == "Runtime.consoleAPICalled":
            words = [self._remote_text(a) for a in params.get("args", [])]
            self._add_console(params.get("type", "log"), " ".join(words))
        elif method == "Runtime.exceptionThrown":
            d = params.get("exceptionDetails", {})
            text = d.get("exception", {}).get("description") or d.get("text", "")
            self._add_console("exception", text)
        elif method == "Log.entryAdded":
            e = params.get("entry", {})
            self._add_console("browser-" + e.get("level", "info"), e.get("text", ""))
        self._events.put(msg)

    @staticmethod
    def _remote_text(obj):
        if "value" in obj:
            return str(obj["value"])
        return obj.get("description", obj.get("type", ""))

    def _add_console(self, kind, text):
        with self._console_lock:
            self.console.append((kind, text))
        if self.log:
            self.log("[page %s] %s" % (kind, text))

    def _send(self, method, params, session=True, timeout=30):
        with self._pending_lock:
            self._next_id += 1
            mid = self._next_id
            box = queue.Queue(1)
            self._pending[mid] = box
        msg = {"id": mid, "method": method, "params": params}
        if session and self._session:
            msg["sessionId"] = self._session
        self._writer.write(json.dumps(msg).encode() + b"\0")
        try:
            answer = box.get(timeout=timeout)
        except queue.Empty:
            raise ChromiumError("%s: no answer in %s s" % (method, timeout))
        if "error" in answer:
            raise ChromiumError("%s: %s" % (method, answer["error"].get("message")))
        return answer.get("result", {})

    def command(self, method, **params):
        """A command on the page's session."""
        return self._send(method, params)

    def _attach_page(self):
        deadline = time.time() + 20
        page = None
        while time.time() < deadline and not page:
            targets = self._send("Target.getTargets", {}, session=False)["targetInfos"]
            page = next((t for t in targets if t["type"] == "page"), None)
            if not page:
                time.sleep(0.1)
        if not page:
            raise ChromiumError("chromium opened no page")
        self._session = self._send("Target.attachToTarget", {"targetId": page["targetId"], "flatten": True},
                                   session=False)["sessionId"]
        for domain in ("Page", "Runtime", "Log"):
            self.command(domain + ".enable")

    # ---- page ----------------------------------------------------------------------------

    def phone(self, width=390, height=844, scale=2.0):
        """A phone held upright (or lying, with width > height), touch only."""
        self.command("Emulation.setDeviceMetricsOverride", width=width, height=height,
                     deviceScaleFactor=scale, mobile=True,
                     screenOrientation={"type": "portraitPrimary" if height >= width else "landscapePrimary",
                                        "angle": 0 if height >= width else 90})
        self.command("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        self.viewport = (width, height, scale)

    def throttle(self, bytes_per_second):
        """Downloads as slow as a phone's network (0 lifts the limit)."""
        self.command("Network.enable")
        self.command("Network.emulateNetworkConditions", offline=False, latency=20 if bytes_per_second else 0,
                     downloadThroughput=bytes_per_second or -1, uploadThroughput=bytes_per_second or -1)

    def navigate(self, url, timeout=60, wait=True):
        self._drain_events()
        self.command("Page.navigate", url=url)
        if wait:
            self.wait_event("Page.loadEventFired", timeout)

    def reload(self, timeout=60):
        self._drain_events()
        self.command("Page.reload", ignoreCache=False)
        self.wait_event("Page.loadEventFired", timeout)

    def _drain_events(self):
        while not self._events.empty():
            self._events.get_nowait()

    def wait_event(self, method, timeout=30):
        deadline = time.time() + timeout
        while True:
            left = deadline - time.time()
            if left <= 0:
                raise ChromiumError("no %s in %s s" % (method, timeout))
            try:
                msg = self._events.get(timeout=left)
            except queue.Empty:
                continue
            if msg.get("method") == method:
                return msg.get("params", {})

    def evaluate(self, expression, await_promise=False, timeout=30):
        """The value of a JavaScript expression in the page (JSON-able values only)."""
        r = self._send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                            "awaitPromise": await_promise}, timeout=timeout)
        if "exceptionDetails" in r:
            d = r["exceptionDetails"]
            raise ChromiumError("page threw: %s" % (d.get("exception", {}).get("description") or d.get("text")))
        return r.get("result", {}).get("value")

    def wait_for(self, expression, timeout=60, poll=0.1):
        """Waits until the expression is truthy in the page; returns its value."""
        deadline = time.time() + timeout
        while True:
            try:
                value = self.evaluate(expression)
            except ChromiumError:
                value = None
            if value:
                return value
            if time.time() > deadline:
                raise ChromiumError("page never reached: %s" % expression)
            time.sleep(poll)

    def console_text(self):
        with self._console_lock:
            return "\n".join("%s: %s" % kt for kt in self.console)

    def console_lines(self):
        with self._console_lock:
            return [t for _, t in self.console]

    # ---- touch -----------------------------------------------------------------------------

    def _touch(self, kind, points):
        self.command("Input.dispatchTouchEvent", type=kind,
                     touchPoints=[{"x": x, "y": y, "id": 0, "radiusX": 4, "radiusY": 4, "force": 1}
                                  for x, y in points])

    def tap(self, x, y, hold=0.08):
        """A finger down and up at CSS pixels from the top-left of the viewport."""
        self._touch("touchStart", [(x, y)])
        time.sleep(hold)
        self._touch("touchEnd", [])

    def drag(self, start, end, seconds=0.5, steps=10, hold_end=0.0, release=True):
        """A finger put down at start, moved to end over `seconds`, held, then lifted."""
        (x0, y0), (x1, y1) = start, end
        self._touch("touchStart", [(x0, y0)])
        for i in range(1, steps + 1):
            time.sleep(seconds / steps)
            t = i / steps
            self._touch("touchMove", [(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t)])
        if hold_end:
            time.sleep(hold_end)
        if release:
            self._touch("touchEnd", [])

    def release(self):
        self._touch("touchEnd", [])

    # ---- pictures ----------------------------------------------------------------------------

    def screenshot_png(self):
        data = self.command("Page.captureScreenshot", format="png", fromSurface=True)["data"]
        return base64.b64decode(data)

    def screenshot(self, path=None):
        """Takes a screenshot; writes it to `path` when given; returns decoded pixels."""
        png = self.screenshot_png()
        if path:
            with open(path, "wb") as f:
                f.write(png)
        return decode_png(png)
