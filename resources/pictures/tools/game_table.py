"""Numbers a picture shares with the game, read from the game's own source, so
they are written once: where the game places a piece is where its picture
draws the piece's place.

    table("game/rooms/phase1_stationery.cpp", "kPlaces")
        the initializer of the constant kPlaces as nested lists of numbers
        (braces become lists; 60 stays an int, 2.3f becomes the float 2.3)

    game_table.py --sources GROUP.py
        the game files GROUP.py reads, ';'-separated: the build makes them
        dependencies of the group's pictures (a group reads its tables when
        it is loaded, at module level, so that they are seen here)

A table that is missing, written twice or holds anything but braces, commas and
numbers raises GameTableError naming the file and the table: the picture build
stops rather than draw from a guess.
"""

import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))

# Every game file read so far (absolute paths), for --sources.
sources_read = []

# Strings are kept (emptied) so that nothing inside one reads as a comment or a table.
_COMMENTS_AND_STRINGS = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
_TOKEN = re.compile(r"\s*(?:(?P<sym>[{},;])|(?P<num>-?(?:(?:\d+\.\d*|\.\d+)[fF]?|\d+))(?![^\s{},;])|(?P<other>[^\s{},;]+))")


class GameTableError(Exception):
    pass


def _without_comments(text):
    return _COMMENTS_AND_STRINGS.sub(lambda m: " " if m.group(0)[0] == "/" else '""', text)


def _number(word):
    word = word.rstrip("fF")
    return float(word) if "." in word else int(word)


def table(source, name):
    """The numbers of the constant `name` in the game file `source` (relative to the repository)."""
    path = os.path.join(ROOT, source)
    try:
        with open(path, encoding="utf-8") as fh:
            text = _without_comments(fh.read())
    except OSError as e:
        raise GameTableError("%s: cannot read it for the table %s (%s)" % (source, name, e.strerror)) from None
    if path not in sources_read:
        sources_read.append(path)

    def fail(why):
        raise GameTableError("%s: table %s: %s" % (source, name, why))

    # NAME, any array bounds, then "= {", "= number" or "{" (the definition, not a use)
    starts = [m.end() for m in re.finditer(r"(?<![\w.])%s\s*(?:\[[^\]\n]*\]\s*)*(?:=\s*(?=[{\d.-])|(?=\{))"
                                            % re.escape(name), text)]
    if not starts:
        fail("not found")
    if len(starts) > 1:
        fail("defined %d times" % len(starts))
    tokens = _TOKEN.finditer(text, starts[0])

    def next_token():
        m = next(tokens, None)
        if m is None:
            fail("ends before its ';'")
        if m.group("other"):
            fail("unexpected '%s': only braces, commas and numbers are read" % m.group("other"))
        return m.group("num") or m.group("sym")

    def value(tok):
        if tok == "{":
            items = []
            tok = next_token()
            while tok != "}":
                items.append(value(tok))
                tok = next_token()
                if tok == ",":
                    tok = next_token()
                elif tok != "}":
                    fail("'%s' where ',' or '}' belongs" % tok)
            return items
        if tok in ("}", ",", ";"):
            fail("'%s' where a number or '{' belongs" % tok)
        return _number(tok)

    numbers = value(next_token())
    if next_token() != ";":
        fail("no ';' after its initializer")
    return numbers


def main(argv):
    if len(argv) != 3 or argv[1] != "--sources":
        sys.stderr.write(__doc__)
        return 2
    import game_table                     # the module the group imports, not this script's copy
    import make_svgs
    make_svgs.load(argv[2])
    sys.stdout.write(";".join(game_table.sources_read))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
