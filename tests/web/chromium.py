"""Debian's Chromium, headless, driven over its DevTools protocol on a pipe.

With --remote-debugging-pipe the browser reads commands from its file
descriptor 3 and writes answers and events to its descriptor 4, each message
one JSON object ended by a NUL byte: no websocket and no library beyond
Python's own. One page target is attached in "flat" mode, so every message
to and from it carries its session id.
"""

import base64
import fcntl
import json
import os
import queue
import shutil
import subprocess
import tempfile
import threading
import time

SKIP = 77


class Failure(Exception):
    pass


class ProtocolError(Failure):
    pass


def find_chromium():
    """The browser executable, or None (the caller skips then)."""
    for name in (os.environ.get("WF_CHROMIUM"), "chromium", "chromium-browser"):
        if name:
            found = shutil.which(name)
            if found:
                return found
    return None


class Browser:
    """One headless Chromium with a fresh profile, and one page in it."""

    def __init__(self, executable, width=1024, height=768, log=None):
        self.log = log or (lambda text: None)
        self.profile = tempfile.mkdtemp(prefix="wf-chromium-")
        self._next_id = 0
        self._waiting = {}  # message id -> Queue of its one answer
        self._events = queue.Queue()
        self._listeners = []  # (method, callback) for events the reader hands on at once
        self._lock = threading.Lock()
        self._closed = False
        to_browser_r, self._to_browser = os.pipe()
        self._from_browser, from_browser_w = os.pipe()
        # The child's ends move above 9, so that neither is 3 or 4 itself.
        to_browser_r, from_browser_w = (self._above_nine(fd) for fd in (to_browser_r, from_browser_w))
        args = [
            "--headless", "--remote-debugging-pipe", f"--user-data-dir={self.profile}",
            # WebGL on the CPU: no GPU in a test machine or CI.
            "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
            f"--window-size={width},{height}", "--hide-scrollbars", "--mute-audio",
            # The page plays in English wherever the machine says otherwise, as the
            # headless run it is compared with.
            "--lang=en-US", "--no-first-run", "--no-default-browser-check", "--disable-extensions",
            "--disable-background-networking", "--disable-sync", "--disable-component-update",
            "--disable-default-apps", "--disable-breakpad", "--password-store=basic",
            # Timers and frames of a page nobody looks at are not slowed.
            "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
            "--disable-backgrounding-occluded-windows",
            "about:blank",
        ]
        if os.geteuid() == 0:
            args.insert(0, "--no-sandbox")
        # bash (not dash, which knows only one-digit descriptors) puts the two pipe
        # ends on descriptors 3 and 4 and closes the originals before it becomes
        # the browser.
        redirect = f'exec "$0" "$@" 3<&{to_browser_r} 4>&{from_browser_w} {to_browser_r}<&- {from_browser_w}>&-'
        self.stderr = open(os.path.join(self.profile, "stderr.txt"), "wb")
        self.process = subprocess.Popen(["/bin/bash", "-c", redirect, executable, *args],
                                        pass_fds=(to_browser_r, from_browser_w),
                                        stdin=subprocess.DEVNULL, stdout=self.stderr, stderr=self.stderr,
                                        start_new_session=True)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()
        self.version = self.call("Browser.getVersion", timeout=30)

    @staticmethod
    def _above_nine(fd):
        moved = fcntl.fcntl(fd, fcntl.F_DUPFD_CLOEXEC, 10)
        os.close(fd)
        return moved

    # --- the pipe -----------------------------------------------------------------

    def _read(self):
        pending = b""
        while True:
            try:
                chunk = os.read(self._from_browser, 1 << 20)
            except OSError:
                chunk = b""
            if not chunk:
                break
            pending += chunk
            *messages, pending = pending.split(b"\0")
            for raw in messages:
                try:
                    message = json.loads(raw)
                except ValueError:
                    continue
                if "id" in message:
                    answer = self._waiting.pop(message["id"], None)
                    if answer:
                        answer.put(message)
                else:
                    for method, callback in list(self._listeners):
                        if method == message.get("method"):
                            callback(message.get("params", {}))
                    self._events.put(message)
        self._closed = True
        for answer in list(self._waiting.values()):
            answer.put({"error": {"message": "the browser closed its pipe"}})

    def send(self, method, params=None, session=None):
        """Sends one command; returns the Queue its answer will arrive on."""
        with self._lock:
            self._next_id += 1
            message = {"id": self._next_id, "method": method, "params": params or {}}
            if session:
                message["sessionId"] = session
            answer = queue.Queue(1)
            self._waiting[self._next_id] = answer
            data = json.dumps(message).encode() + b"\0"
            if self._closed:
                raise Failure(f"the browser is gone ({method})")
            while data:
                data = data[os.write(self._to_browser, data):]
        return answer

    def call(self, method, params=None, session=None, timeout=60):
        answer = self.send(method, params, session)
        try:
            message = answer.get(timeout=timeout)
        except queue.Empty:
            raise Failure(f"no answer to {method} within {timeout} s") from None
        if "error" in message:
            raise ProtocolError(f"{method}: {message['error'].get('message')} {message['error'].get('data', '')}")
        return message.get("result", {})

    def on(self, method, callback):
        """Calls `callback(params)` on the reader thread for every such event."""
        self._listeners.append((method, callback))

    def wait_event(self, method, timeout, session=None, match=lambda params: True):
        """The params of the next such event (earlier, unrelated events are dropped)."""
        deadline = time.monotonic() + timeout
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                raise Failure(f"no {method} within {timeout} s")
            try:
                message = self._events.get(timeout=left)
            except queue.Empty:
                continue
            if message.get("method") == method and (session is None or message.get("sessionId") == session) \
                    and match(message.get("params", {})):
                return message.get("params", {})

    def drain_events(self):
        while True:
            try:
                self._events.get_nowait()
            except queue.Empty:
                return

    def page(self):
        """The browser's first page, attached (a Page)."""
        targets = self.call("Target.getTargets")["targetInfos"]
        pages = [t for t in targets if t["type"] == "page"]
        target = pages[0]["targetId"] if pages else self.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        return Page(self, session)

    def close(self):
        if self.process.poll() is None:
            try:
                self.send("Browser.close")
                self.process.wait(10)
            except (Failure, OSError, subprocess.TimeoutExpired):
                pass
        if self.process.poll() is None:
            try:
                os.killpg(self.process.pid, 9)
            except OSError:
                pass
            self.process.wait()
        for fd in (self._to_browser, self._from_browser):
            try:
                os.close(fd)
            except OSError:
                pass
        self.stderr.close()
        shutil.rmtree(self.profile, ignore_errors=True)


class Page:
    """One attached page: navigation, script, touches, pictures."""

    def __init__(self, browser, session):
        self.browser = browser
        self.session = session
        self.console = []  # the page's console lines and uncaught errors
        browser.on("Runtime.consoleAPICalled", self._console)
        browser.on("Runtime.exceptionThrown", self._exception)
        for domain in ("Page", "Runtime", "Network"):
            self.call(f"{domain}.enable")
        self.touching = {}  # finger -> (x, y) in CSS pixels, the points now down

    def _console(self, params):
        text = " ".join(str(a.get("value", a.get("description", ""))) for a in params.get("args", []))
        self.console.append(f"{params.get('type')}: {text}")

    def _exception(self, params):
        details = params.get("exceptionDetails", {})
        self.console.append("exception: " + str(details.get("exception", {}).get("description", details.get("text"))))

    def call(self, method, params=None, timeout=60):
        return self.browser.call(method, params, self.session, timeout)

    # --- size, navigation, script ---------------------------------------------------

    def set_size(self, width, height, scale=1, mobile=False):
        self.call("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": mobile,
                   "screenWidth": width, "screenHeight": height,
                   "screenOrientation": {"type": "landscapePrimary" if width >= height else "portraitPrimary",
                                         "angle": 0 if width >= height else 90}})
        self.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def navigate(self, url, timeout=60):
        self.browser.drain_events()
        result = self.call("Page.navigate", {"url": url})
        if result.get("errorText"):
            raise Failure(f"navigation to {url} failed: {result['errorText']}")
        self.browser.wait_event("Page.loadEventFired", timeout, self.session)

    def reload(self, timeout=60):
        self.browser.drain_events()
        self.call("Page.reload", {"ignoreCache": False})
        self.browser.wait_event("Page.loadEventFired", timeout, self.session)

    def evaluate(self, expression, timeout=60):
        """The value of a JavaScript expression; a Promise is awaited."""
        result = self.call("Runtime.evaluate", {"expression": expression, "awaitPromise": True,
                                                "returnByValue": True, "timeout": timeout * 1000},
                           timeout=timeout + 5)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            text = details.get("exception", {}).get("description") or details.get("text")
            raise Failure(f"script failed: {expression[:80]}: {text}")
        return result.get("result", {}).get("value")

    def set_offline(self, offline):
        self.call("Network.emulateNetworkConditions",
                  {"offline": offline, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", {"format": "png"})["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))
        return path

    # --- touch ------------------------------------------------------------------------

    # Chromium takes each event's points by their ids: a touchStart's are
    # pressed, a touchMove's moved (the others stay where they are), a touchEnd's
    # lifted; an empty touchEnd or touchCancel ends every finger. So every event
    # names only the finger that changed.
    def _touch(self, kind, finger, x, y):
        point = {"id": finger, "x": x, "y": y, "radiusX": 4, "radiusY": 4, "force": 1}
        self.call("Input.dispatchTouchEvent", {"type": kind, "touchPoints": [point]})

    def touch_down(self, finger, x, y):
        self.touching[finger] = (x, y)
        self._touch("touchStart", finger, x, y)

    def touch_move(self, finger, x, y):
        self.touching[finger] = (x, y)
        self._touch("touchMove", finger, x, y)

    def touch_up(self, finger, x, y):
        if self.touching.get(finger) != (x, y):
            self._touch("touchMove", finger, x, y)
        self.touching.pop(finger, None)
        self._touch("touchEnd", finger, x, y)

    def touch_cancel(self):
        self.touching.clear()
        self.call("Input.dispatchTouchEvent", {"type": "touchCancel", "touchPoints": []})
