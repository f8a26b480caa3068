#!/usr/bin/python3
"""The web page's figures (a benchmark, not a test): what a first visit
downloads, part by part; the time from navigation to the game's first frame
and to the title's, in a fresh browser and again from the service worker's
copy; and the page's own frame times (requestAnimationFrame) on the room map
and in the living room's window task while the one player cleans the glass.
Beside them, the desktop window's cold start and frame times from
bench_journey --window, when it is built.

    tests/web/bench_page.py --page build/web/page [--runs 3] [--desktop-bench build/release/bench/bench_journey]
"""

import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import threading

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "player"))
sys.path.insert(0, os.path.join(ROOT, "hosts", "web"))

import serve  # noqa: E402
from chromium import Browser, Failure, find_chromium  # noqa: E402
from page_harness import PageHarness  # noqa: E402
from player import Journey, Player, Task  # noqa: E402
import tasks  # noqa: E402

# Set before the page's own scripts run: when the game's first frame came and
# when the title became the running scene, by the page's clock (milliseconds
# from the navigation's start), looked for once a frame.
WATCH_START = """
(() => {
  const seen = {};
  window.__wfStart = seen;
  function look() {
    const w = window.wumblefold;
    if (w && !seen.hooked) {
      seen.hooked = true;
      w.ready.then(() => { seen.firstFrame = performance.now(); });
    }
    if (w && seen.firstFrame !== undefined &&
        w.trace().some((e) => e.event === 'scene' && e.name === 'Baby_Main_Screen')) {
      seen.title = performance.now();
      return;
    }
    requestAnimationFrame(look);
  }
  requestAnimationFrame(look);
})();
"""

# The page's frames as the browser shows them: the time between
# requestAnimationFrame callbacks.
SAMPLER = """
(() => {
  const s = {times: [], on: true};
  window.__wfFrames = s;
  function tick(now) { if (!s.on) return; s.times.push(now); requestAnimationFrame(tick); }
  requestAnimationFrame(tick);
})();
"""
SAMPLED = """
(() => {
  const s = window.__wfFrames; s.on = false;
  const gaps = [];
  for (let i = 1; i < s.times.length; i++) gaps.push(s.times[i] - s.times[i - 1]);
  return gaps;
})()
"""

PARTS = (("wasm", (".wasm",)), ("data", (".data",)), ("js", (".js",)), ("icons", (".png",)),
         ("page", (".html", ".webmanifest", ".json", ".css")))


def megabytes(n):
    return f"{n / 1e6:6.2f} MB"


def download(page_dir, fonts_dir):
    files = []
    for folder, _, names in os.walk(page_dir):
        for name in names:
            path = os.path.join(folder, name)
            files.append((os.path.relpath(path, page_dir), os.path.getsize(path)))
    total = sum(size for _, size in files)
    print(f"download: {megabytes(total)} in {len(files)} files")
    for part, endings in PARTS:
        mine = [(name, size) for name, size in files if name.endswith(endings)]
        if mine:
            print(f"  {part:6} {megabytes(sum(s for _, s in mine))}: " +
                  ", ".join(f"{n} {s / 1e3:.0f} kB" for n, s in sorted(mine, key=lambda f: -f[1])))
    if fonts_dir and os.path.isdir(fonts_dir):
        fonts = [(n, os.path.getsize(os.path.join(fonts_dir, n))) for n in os.listdir(fonts_dir)
                 if n.endswith((".ttf", ".otf"))]
        print(f"  fonts inside the data: {megabytes(sum(s for _, s in fonts))} in {len(fonts)} cut-down fonts")


def wire_bytes(browser, page):
    """Counts the bytes each response of the page brought (Network.loadingFinished)."""
    got = {}
    urls = {}
    browser.on("Network.responseReceived", lambda p: urls.__setitem__(p["requestId"], p["response"]["url"]))
    browser.on("Network.loadingFinished", lambda p: got.__setitem__(p["requestId"], p["encodedDataLength"]))
    return got, urls


def summary(gaps):
    if not gaps:
        return "no frames"
    gaps = sorted(gaps)
    p95 = gaps[min(len(gaps) - 1, int(len(gaps) * 0.95))]
    return (f"{len(gaps)} frames, mean {statistics.mean(gaps):5.1f} ms ({1000 / statistics.mean(gaps):4.1f} fps), "
            f"median {statistics.median(gaps):5.1f}, 95th percentile {p95:5.1f}, worst {gaps[-1]:5.1f} ms, "
            f"{sum(1 for g in gaps if g > 17.5)} over 17.5 ms")


def start_up(url, runs):
    """Navigation to the first frame and to the title: cold (a fresh browser and
    profile) and warm (a reload, served by the service worker)."""
    cold, warm = [], []
    wire = None
    for n in range(runs):
        browser = Browser(find_chromium())
        try:
            page = browser.page()
            page.set_size(1024, 768)
            if n == 0:
                got, urls = wire_bytes(browser, page)
            page.call("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH_START})
            for attempt in ("cold", "warm"):
                if attempt == "cold":
                    page.navigate(url)
                else:
                    page.evaluate("navigator.serviceWorker.ready.then(() => true)", timeout=60)
                    page.reload()
                seen = page.evaluate("new Promise((done) => { const look = () => window.__wfStart && "
                                     "window.__wfStart.title !== undefined ? done(window.__wfStart) : "
                                     "setTimeout(look, 20); look(); })", timeout=120)
                (cold if attempt == "cold" else warm).append((seen["firstFrame"], seen["title"]))
                if n == 0 and attempt == "cold":
                    wire = sum(got.values()), len(got), dict((urls.get(k, k), v) for k, v in got.items())
        finally:
            browser.close()
    return cold, warm, wire


def frame_times(url):
    """The map after its descent, and the window task while the glass is cleaned."""
    browser = Browser(find_chromium())
    try:
        page = browser.page()
        page.set_size(1024, 768)
        page.navigate(url)
        page.evaluate("window.wumblefold.ready.then(() => true)", timeout=90)
        harness = PageHarness(page)
        p = Player(harness)
        j = Journey(p, share=False, shots=False)
        j.title_to_map()
        p.wait(1.0)
        page.evaluate(SAMPLER)
        p.wait(5.0)
        map_gaps = page.evaluate(SAMPLED)
        # The living room's first task, then Next twice: the window.
        j.bring_into_view(2)
        j.tap_on("Phase2_MainView_Shoes_Table1.png", leads_to="Phase2")
        for _ in range(2):
            p.wait(2.1)
            j.tap_on("Setting_Setting.png")
            p.wait(1.2)
            j.tap_on("Setting_Next.png", leads_to="Phase2")
        p.wait(2.1)
        play = tasks.recognise(p.look())
        if play is not tasks.window:
            raise Failure(f"the living room's third task is {play.__name__}, not the window")
        page.evaluate(SAMPLER)
        play(p, Task(p, 2, 3), lambda name: "")
        window_gaps = page.evaluate(SAMPLED)
        return map_gaps, window_gaps
    finally:
        browser.close()


def desktop(bench):
    if not bench or not os.path.exists(bench):
        print(f"desktop window: {bench or 'bench_journey'} is not built "
              "(cmake --build build/release --target bench_journey)")
        return
    command = [bench, "--window", "--round-trips", "1"]
    if not os.environ.get("DISPLAY") and shutil.which("xvfb-run"):
        command = ["xvfb-run", "-a", "-s", "-screen 0 1024x768x24"] + command
    done = subprocess.run(command, capture_output=True, text=True, timeout=600)
    wanted = re.compile(r"^(journey|cold start|first frame|worst frame|frames over|map build)")
    print("desktop window (bench_journey --window --round-trips 1):")
    for line in done.stdout.splitlines():
        if wanted.match(line):
            print("  " + line)
    if done.returncode != 0:
        print(f"  (exit {done.returncode}: {done.stderr.strip()[-300:]})")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--page", required=True, help="the web build's page folder")
    parser.add_argument("--fonts", default=None, help="the cut-down fonts' folder (default: beside the page)")
    parser.add_argument("--runs", type=int, default=3, help="fresh browsers for the start-up figures")
    parser.add_argument("--desktop-bench", default=None, help="bench_journey, for the desktop window's figures")
    args = parser.parse_args()
    if not find_chromium() or not os.path.isfile(os.path.join(args.page, "index.html")):
        print("bench_page: needs chromium and a web build (cmake --build --preset web)", file=sys.stderr)
        return 1
    fonts = args.fonts or os.path.join(os.path.dirname(os.path.abspath(args.page)), "hosts", "web", "fonts")
    download(args.page, fonts)
    server = serve.make_server(args.page, "127.0.0.1", 0)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{server.server_address[1]}/"
    try:
        cold, warm, wire = start_up(url, args.runs)
        total, count, by_url = wire
        print(f"first visit over the wire: {megabytes(total)} in {count} responses")
        for name, size in sorted(by_url.items(), key=lambda item: -item[1])[:6]:
            print(f"  {name.rsplit('/', 1)[-1] or '/'}: {size / 1e3:.0f} kB")
        for label, runs in (("cold (fresh browser)", cold), ("warm (service worker)", warm)):
            firsts = [f for f, _ in runs]
            titles = [t for _, t in runs]
            print(f"start-up, {label}: first frame {statistics.median(firsts):6.0f} ms, title's first frame "
                  f"{statistics.median(titles):6.0f} ms after navigation (median of {len(runs)}; "
                  f"titles {', '.join(f'{t:.0f}' for t in titles)})")
        map_gaps, window_gaps = frame_times(url)
        print(f"page frames, room map (5 s after the descent): {summary(map_gaps)}")
        print(f"page frames, window task (the glass sprayed and wiped): {summary(window_gaps)}")
    finally:
        server.shutdown()
        server.server_close()
    desktop(args.desktop_bench)
    print(f"(load average {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
