#!/usr/bin/python3
"""The game's web page in a real browser (Debian's Chromium, headless, WebGL on
SwiftShader), driven over the DevTools protocol with real touch events:

- the page loads, its game runs its first frame and the title comes up, and a
  screenshot of the title matches the headless executable's shot of the same
  game moment but for anti-aliasing;
- play, the map's descent, the study, and the book shelf played to its end by
  the one player (tests/player) by touch alone, reading the live scene;
- a second finger resting on the screen and sliding onto a free slot while a
  book is held: the book stays with the first finger and nothing is shelved;
- the language chosen on the title survives a reload;
- the title, the map and a book mid-drag at 1024 x 768, at a tall phone's
  1136 x 640 and in portrait;
- with the server stopped and the network cut, a reload still reaches the
  title (the service worker's copy).

Screenshots go into --out. Exit codes: 0 passed, 1 failed (a missing web build
too, where emscripten is there to make it), 77 skipped (no Chromium, or no
emscripten).
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "player"))
sys.path.insert(0, os.path.join(ROOT, "hosts", "web"))

import serve  # noqa: E402
from chromium import SKIP, Browser, Failure, find_chromium  # noqa: E402
from page_harness import PageHarness  # noqa: E402
from picture_difference import difference  # noqa: E402
from player import BURST, Journey, Player, by_x, still  # noqa: E402
from player import Failure as PlayFailure  # noqa: E402

FRENCH = 19  # the chooser's second button (tag 1)
STARTED = time.monotonic()


def log(text):
    print(f"[web {time.monotonic() - STARTED:6.1f} s] {text}", flush=True)


class Run:
    """One browser on one local server, the page in it, the one player on it."""

    def __init__(self, page_dir, out):
        self.out = out
        self.server = serve.make_server(page_dir, "127.0.0.1", 0)
        self.port = self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.url = f"http://127.0.0.1:{self.port}/"
        self.browser = Browser(find_chromium())
        log(f"{self.browser.version.get('product')} on {self.url}")
        self.page = self.browser.page()
        self.harness = PageHarness(self.page, out)
        self.size = (1024, 768)

    def start(self, size, reload=False):
        """Opens (or reloads) the page at `size` CSS pixels and waits for its first
        frame and the title. Returns the seconds from navigation to the first frame."""
        self.size = size
        self.page.set_size(*size)
        begun = time.monotonic()
        if reload:
            self.page.reload()
        else:
            self.page.navigate(self.url)
        self.page.evaluate("window.wumblefold.ready.then(() => true)", timeout=90)
        first_frame = time.monotonic() - begun
        self.harness.restart()
        self.harness.prefix = f"{size[0]}x{size[1]}_"
        self.player = Player(self.harness)
        self.journey = Journey(self.player, share=False)
        self.journey.wait_for_scene("Baby_Main_Screen", 0, 30)
        return first_frame

    def shot(self, what):
        return self.harness.shot(what)

    def stop_server(self):
        self.server.shutdown()
        self.server.server_close()

    def close(self):
        try:
            self.browser.close()
        finally:
            try:
                self.stop_server()
            except OSError:
                pass


# --- the cases -----------------------------------------------------------------------------

class Headless:
    """The executable headless, for what the page should match."""

    def __init__(self, game, resources, workdir):
        self.game, self.resources, self.workdir = game, resources, workdir
        self.runs = 0

    def run(self, size, script, lang="en"):
        """Runs `script` at a window of `size`; returns the JSON lines it printed."""
        self.runs += 1
        command = [self.game, "--headless", "--mute", "--lang", lang, "--window", f"{size[0]}x{size[1]}",
                   "--data-dir", os.path.join(self.workdir, f"headless{self.runs}"), "--script", "-"]
        if self.resources:
            command += ["--resources", self.resources]
        done = subprocess.run(command, input=script, capture_output=True, text=True, timeout=120)
        answers = []
        for line in done.stdout.splitlines():
            try:
                answers.append(json.loads(line))
            except ValueError:
                pass
        return answers, done


SCREEN_CLASS = ("isIphone", "isIphone5", "I5_Width", "My_ScreenSize", "ScalePixels")


def screen_class_as_headless(run, headless):
    """The page picks its screen class from its shape as the desktop does from its window's."""
    page = run.player.state()
    answers, done = headless.run(run.size, "wait 0.5\nstate -\nquit\n")
    if not answers:
        raise Failure(f"the headless game gave no state (exit {done.returncode}): {done.stderr[-300:]}")
    differing = {k: (page.get(k), answers[-1].get(k)) for k in SCREEN_CLASS if page.get(k) != answers[-1].get(k)}
    if differing:
        raise Failure(f"at {run.size[0]} x {run.size[1]} the page's screen class is not the window's "
                      f"(page, headless): {differing}")


def title_matches_headless(run, headless, lang="en"):
    """The title in the page and in the headless executable at the same game
    moment: the game is paused (`background`) where the page is, the headless
    run pauses at the same time, and the two pictures are compared."""
    p = run.player
    now = json.loads(run.harness.command("dump -"))["t"]
    p.wait(max(0.0, 4.0 - now))
    run.harness.command("background")
    moment = json.loads(run.harness.command("dump -"))["t"]
    page_shot = run.shot("title_paused")
    run.harness.command("foreground")
    size = f"{run.size[0]}x{run.size[1]}"
    headless_shot = os.path.join(run.out, f"{size}_title_headless.png")
    _, done = headless.run(run.size, f"wait {moment:.4f}\nbackground\nshot {headless_shot}\nquit\n", lang)
    if not os.path.exists(headless_shot):
        raise Failure(f"the headless game wrote no shot (exit {done.returncode}): {done.stderr[-300:]}")
    found = difference(page_shot, headless_shot, os.path.join(run.out, f"{size}_title_difference.png"))
    log(f"title at {size}, {moment:.3f} s, page against headless: {found}")
    # WebGL on SwiftShader and the software renderer sample, blend and round a
    # little differently, and the page's real clock pauses within a frame of the
    # headless run's fixed one: edges of pictures, of text and of the moving
    # monkey shift by a fraction of a pixel, which changes a few pixels a lot and
    # the rest not at all. At 1024 x 768, where the pictures are drawn at their
    # own size, that measured a mean of 0.35 and 0.10 % of pixels far off; half a
    # second of the title's animation apart is 0.53 and 0.39 %, one missing
    # 86-pixel button alone 0.9 %. Scaled (the tall phone's 1136 x 640) the page
    # filters every picture smoothly where the headless renderer keeps harder
    # steps: every edge differs (measured 3.9 and 2.9 %); the same shot without
    # its play button measures 6.5 and 5.3 %, without the title's words 8.8 and
    # 9.9 %. The 1:1 comparison is the sharp one; the scaled one catches a
    # missing or wrong picture of that size, a wrong fit or a wrong screen class.
    mean, far_share = (1.0, 0.005) if run.size == (1024, 768) else (6.0, 0.05)
    if not found.within(mean=mean, far_share=far_share):
        raise Failure(f"the page's title differs from the headless shot by more than anti-aliasing: {found}")


def second_finger_leaves_the_held_book(run):
    """Finger 0 holds a book; finger 1 lands on the floor and slides onto a free
    slot of the book's kind: the book stays with finger 0 and is not shelved
    there. Then finger 0 takes it to that slot, and it is."""
    p, h = run.player, run.harness
    view = p.wait_for(lambda v: books(v), 3, "no loose book lying still")
    book = books(view)[0]
    kind = book.file[len("Phase1_BookView_Self_Book")]
    slot = [s for s in view.with_file(f"Phase1_BookView_Ward_Book{kind}.png") if not s.visible][0].centre
    mark = p.mark()
    p.press(book.centre)
    p.glide((300, 300))
    h.down(1, 700, 300)
    p.wait(1 / 60)
    for i in range(1, 31):
        h.move(1, 700 + (slot[0] - 700) * i / 30, 300 + (slot[1] - 300) * i / 30)
        p.wait(1 / 60)
    p.wait(0.1)
    run.shot("book_with_a_second_finger")
    held = [s for s in p.look().showing(f"Phase1_BookView_Self_Book{kind}_Shadow.png")]
    if not held:
        raise Failure("no book is held while finger 0 is down")
    x, y = held[0].centre
    # The held book rides 80 above its finger.
    if abs(x - 300) > 20 or abs(y - 380) > 20:
        raise Failure(f"the held book is at {held[0].centre}, not with finger 0 at (300, 300)")
    if p.heard(mark, BURST):
        raise Failure("a book was shelved under the resting second finger")
    def shelved():
        return p.heard(mark, BURST) > 0

    p.glide(slot, stop=shelved)
    p.settle(shelved, 0.3)
    p.release()
    h.up(1, *slot)
    if not shelved():
        raise Failure(f"finger 0 did not shelve its book at {slot}")
    p.wait(0.3)


def books(view):
    return by_x(s for k in range(1, 5) for s in still(view, f"Phase1_BookView_Self_Book{k}.png"))


def study_book_shelf(run):
    """Title, play, the map's descent, the study, the second finger, and the
    book shelf to its end, by touch alone."""
    j = run.journey
    j.title_to_map()
    j.tap_on("Phs1_MV_BookRack1.png", leads_to="Phase1")
    run.player.wait(2.1)
    second_finger_leaves_the_held_book(run)
    j.play_task(1, 1)


def language_survives_a_reload(run):
    run.start(run.size, reload=True)
    p = run.player
    j = run.journey
    p.wait(2.3)
    j.tap_on("Baby_multy.png")
    p.wait(0.8)
    j.tap_on("Language_1.png")
    p.wait(1.0)
    state = p.state()
    if state.get("LanguageID") != FRENCH or state.get("settings", {}).get("MyMultiLanguageID") != FRENCH:
        raise Failure(f"the chooser's French did not take: LanguageID {state.get('LanguageID')}, "
                      f"stored {state.get('settings', {}).get('MyMultiLanguageID')}")
    # What the page keeps reaches its store in the background; a child may reload
    # at once, but a second is fair.
    p.wait(1.0)
    run.start(run.size, reload=True)
    language = run.player.state().get("LanguageID")
    if language != FRENCH:
        raise Failure(f"after a reload the language is {language}, not the chosen {FRENCH}")
    run.player.wait(2.3)
    run.shot("title_french_after_reload")


def sizes_show_title_map_and_drag(run, size, headless):
    run.start(size, reload=True)
    screen_class_as_headless(run, headless)
    if size[0] > size[1]:
        # Upright, the page keeps the game's landscape picture between bars,
        # where a desktop window of that shape would stretch it.
        title_matches_headless(run, headless, lang="fr")
    p, j = run.player, run.journey
    j.title_to_map()
    j.tap_on("Phs1_MV_BookRack1.png", leads_to="Phase1")
    p.wait(2.1)
    view = p.wait_for(lambda v: books(v), 3, "no loose book lying still")
    book = books(view)[0]
    p.press(book.centre)
    p.glide((book.centre[0] + 120, book.centre[1] + 260))
    run.shot("book_mid_drag")
    p.glide(book.centre)
    p.release()


def offline_reload_reaches_the_title(run):
    # The service worker took the page and its data at the first visit: with the
    # server gone and the network cut, the title still comes.
    run.page.evaluate("navigator.serviceWorker.ready.then(() => true)", timeout=30)
    run.stop_server()
    run.page.set_offline(True)
    try:
        run.start((1024, 768), reload=True)
    except Failure as failure:
        raise Failure(f"offline, the page did not reach the title: {failure}") from None
    run.player.wait(2.3)
    run.shot("title_offline")
    language = run.player.state().get("LanguageID")
    if language != FRENCH:
        raise Failure(f"offline, the language is {language}, not the chosen {FRENCH}")


# --- the run --------------------------------------------------------------------------------

def skip_reason(page_dir):
    """Why the test cannot run here (None: it can), and whether that is a skip."""
    if not find_chromium():
        return "no chromium (scripts/setup test installs it)", True
    if not os.path.isfile(os.path.join(page_dir, "index.html")):
        if not shutil.which("emcc"):
            return f"no web build in {page_dir} and no emscripten to make one (scripts/setup web)", True
        # The toolchain is here, so the page should be too (scripts/test builds it).
        return f"no web build in {page_dir}: build it with scripts/web --build-only", False
    return None, False


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--page", required=True, help="the web build's page folder")
    parser.add_argument("--game", required=True, help="the wumblefold executable, for the headless shot")
    parser.add_argument("--resources", default="", help="the headless game's resource folder")
    parser.add_argument("--out", required=True, help="folder for the screenshots")
    args = parser.parse_args()
    reason, skip = skip_reason(args.page)
    if reason:
        print(f"[web] {'skipped' if skip else 'FAILED'}: {reason}", flush=True)
        return SKIP if skip else 1
    out = os.path.abspath(args.out)
    os.makedirs(out, exist_ok=True)
    for old in os.listdir(out):
        if old.endswith(".png"):
            os.remove(os.path.join(out, old))
    workdir = tempfile.mkdtemp(prefix="wf-web-test-")
    headless = Headless(args.game, args.resources, workdir)
    run = None
    step = "start-up"
    try:
        run = Run(args.page, out)
        cases = [
            ("the first visit", lambda: log(f"first frame {run.start((1024, 768)):.2f} s after navigation")),
            ("the title against the headless shot", lambda: title_matches_headless(run, headless)),
            ("the screen class at 1024 x 768", lambda: screen_class_as_headless(run, headless)),
            ("the study's book shelf", lambda: study_book_shelf(run)),
            ("the language over a reload", lambda: language_survives_a_reload(run)),
        ] + [(f"the title, the map and a drag at {w} x {h}",
              lambda size=(w, h): sizes_show_title_map_and_drag(run, size, headless))
             for w, h in ((1136, 640), (768, 1024))] + [
            ("the offline reload", lambda: offline_reload_reaches_the_title(run)),
        ]
        for step, case in cases:
            case()
            log(f"passed: {step}")
        shots = len([f for f in os.listdir(out) if f.endswith(".png")])
        log(f"passed; {shots} screenshots in {out}")
        return 0
    except (Failure, PlayFailure) as failure:
        where = getattr(getattr(run, "journey", None), "where", "")
        log(f"FAILED in {step} ({where}): {failure}")
        if run:
            try:
                run.shot("failure")
            except Failure:
                pass
            for line in run.page.console[-20:]:
                log(f"page: {line}")
        return 1
    finally:
        if run:
            run.close()
        shutil.rmtree(workdir, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
