"""Writes the game's man page from the game's own --help text, so the page and
the flags cannot drift apart: the build runs the freshly built executable and
turns each flag line of its usage into an entry of OPTIONS.

usage: man_page.py GAME_EXECUTABLE VERSION OUT.6.gz"""

import gzip
import re
import subprocess
import sys

DESCRIPTION = """A touch game for children of two to five: a cartoon monkey's study, living room
and bedroom are tidied and cleaned in twelve short tasks, each played with one finger.
The mouse is one finger; a touch screen's fingers are touches.
Nothing a child can press leaves the game except the back key on the title screen."""

KEYS = [
    ("Escape", "the back key: on the title screen it leaves the game (the settings are saved first); "
               "on the other screens it does what their back key does"),
    ("F11", "switches between full screen and a window"),
]

FILES = [
    ("$XDG_DATA_HOME/wumblefold/settings.json",
     "the chosen language and the first-run mark (default folder ~/.local/share/wumblefold); "
     "a file that does not read is moved aside to settings.json.corrupt"),
    ("$XDG_PICTURES_DIR/Wumblefold",
     "the snapshots the game's share button keeps, one PNG each named by its time (default folder "
     "~/Pictures/Wumblefold; with --data-dir, Pictures/Wumblefold inside that folder)"),
    ("/usr/share/wumblefold", "the pictures, sounds, voices and texts of the game, found beside the executable's "
                              "prefix (bin/../share/wumblefold)"),
]

# A flag line of the usage: the flag, its argument if it takes one (an upper-case
# placeholder such as N, DIR, WxH or FILE|-), and its text, one space apart or more.
FLAG_LINE = re.compile(r"^  (--?[a-z][a-z-]*)(?: ([A-Z][A-Za-z]*(?:\|-)?))?\s+(.*)$")


def roff(text):
    """Escapes text for a roff line: backslashes, hyphens of flags, a leading dot or quote."""
    text = text.replace("\\", "\\e").replace("-", "\\-")
    if text[:1] in (".", "'"):
        text = "\\&" + text
    return text


def flags(usage):
    """(flag and its argument, description) pairs; a deeper-indented line continues the one above."""
    entries = []
    for line in usage.splitlines()[1:]:
        if not line.strip():
            continue
        match = FLAG_LINE.match(line)
        if match:
            flag, argument, text = match.groups()
            entries.append([flag + (" " + argument if argument else ""), text.strip()])
        elif entries:
            entries[-1][1] += " " + line.strip()
    return entries


def page(usage, version):
    out = [f'.TH WUMBLEFOLD 6 "" "wumblefold {roff(version)}" "Games"',
           ".SH NAME", "wumblefold \\- tidy and clean a cartoon monkey's rooms, a game for small children",
           ".SH SYNOPSIS", ".B wumblefold", ".RI [ flags ]",
           ".SH DESCRIPTION", *[roff(line) for line in DESCRIPTION.splitlines()],
           ".SH OPTIONS"]
    for flag, text in flags(usage):
        name, _, argument = flag.partition(" ")
        out += [".TP", f".B {roff(name)}" + (f" \\fI{roff(argument)}\\fR" if argument else ""), roff(text)]
    out.append(".SH KEYS")
    for key, text in KEYS:
        out += [".TP", f".B {roff(key)}", roff(text)]
    out.append(".SH FILES")
    for path, text in FILES:
        out += [".TP", f".I {roff(path)}", roff(text)]
    out += [".SH EXIT STATUS", "0 when the game ends; 2 for a bad flag or when there is no display to open a "
            "window on (run it with \\fB\\-\\-headless\\fR then)."]
    return "\n".join(out) + "\n"


def main():
    game, version, out_path = sys.argv[1:4]
    usage = subprocess.run([game, "--help"], check=True, capture_output=True, text=True).stdout
    if not flags(usage):
        raise SystemExit(f"man_page: {game} --help listed no flags")
    # No name or time stamp in the gzip header: the same build gives the same bytes.
    with open(out_path, "wb") as raw, gzip.GzipFile(fileobj=raw, mode="wb", filename="", mtime=0, compresslevel=9) as z:
        z.write(page(usage, version).encode("utf-8"))


if __name__ == "__main__":
    main()
