#!/usr/bin/python3
"""Makes the web page's font bundle: the fonts the desktop's fontconfig gives
the game's labels, each cut down to the glyphs of the game's own strings.

For every string of the string table it finds the script's language as the
engine does (the block table of engine/text/text_script.cpp), asks fontconfig
for the sorted list of fonts for the game's font name in that language, and
takes the first font that has every glyph, or the one with the most, as the
engine's lookup does. Each chosen font is cut down with fontTools' subsetter to
the characters of the strings it shows and their decompositions, keeping every
layout feature, so that
HarfBuzz shapes them on the page as on the desktop. The list it writes
(font_bundle.txt, read by engine/text/font_bundle.cpp) names each font with
the languages it was chosen for, in fontconfig's order.

  make_font_bundle.py STRINGS.plist TEXT_SCRIPT.cpp OUT_FOLDER [--font NAME]
"""
import argparse
import os
import plistlib
import re
import subprocess
import sys
import unicodedata

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont


def script_blocks(text_script_cpp):
    """(first, last, language) for every block of the engine's table."""
    source = open(text_script_cpp, encoding="utf-8").read()
    table = source[source.index("kBlocks"):]
    table = table[:table.index("};")]
    found = re.findall(r'\{\s*(0x[0-9A-Fa-f]+)\s*,\s*(0x[0-9A-Fa-f]+)\s*,\s*\{\s*"\w+"\s*,\s*"(\w+)"', table)
    if not found:
        sys.exit("make_font_bundle: no block table in %s" % text_script_cpp)
    return [(int(a, 16), int(b, 16), lang) for a, b, lang in found]


def language_of(text, blocks):
    for c in text:
        for first, last, lang in blocks:
            if first <= ord(c) <= last:
                return lang
    return "en"


def needs_no_glyph(c):
    # As engine/text/text_script.cpp: blanks, controls, joiners, marks of direction, variation selectors.
    o = ord(c)
    return (o < 0x20 or o == 0x20 or 0x7F <= o <= 0x9F or o == 0xA0 or 0x200B <= o <= 0x200F
            or 0x202A <= o <= 0x202E or 0x2060 <= o <= 0x2064 or 0xFE00 <= o <= 0xFE0F or o == 0xFEFF)


def sorted_fonts(font_name, lang):
    out = subprocess.run(["fc-match", "-a", "--format=%{file}\t%{index}\n", "%s:lang=%s:scalable=true" % (font_name, lang)],
                         check=True, capture_output=True, text=True).stdout
    fonts = []
    for line in out.splitlines():
        path, _, index = line.partition("\t")
        if path:
            fonts.append((path, int(index or 0)))
    return fonts


_cmaps = {}


def cmap(font):
    if font not in _cmaps:
        path, index = font
        try:
            tt = TTFont(path, fontNumber=index, lazy=True) if path.lower().endswith((".ttc", ".otc")) else TTFont(path, lazy=True)
            _cmaps[font] = set(tt.getBestCmap() or {})
        except Exception:  # a font fontTools cannot read is a font the game cannot use here
            _cmaps[font] = set()
    return _cmaps[font]


def choose(text, fonts):
    """The engine's choice: the first font with every glyph, else the first with the most."""
    wanted = [ord(c) for c in text if not needs_no_glyph(c)]
    best, best_count = None, -1
    for font in fonts:
        have = cmap(font)
        count = sum(1 for c in wanted if c in have)
        if count == len(wanted):
            return font, True
        if count > best_count:
            best, best_count = font, count
    return best, False


def strings_of(plist_path):
    with open(plist_path, "rb") as f:
        table = plistlib.load(f)
    texts = []
    for value in table.values():
        texts.extend(v for v in (value if isinstance(value, list) else [value]) if isinstance(v, str))
    return texts


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("strings")
    parser.add_argument("text_script")
    parser.add_argument("out")
    parser.add_argument("--font", default="Arial", help="the font name the game's labels ask for")
    args = parser.parse_args()

    blocks = script_blocks(args.text_script)
    texts = strings_of(args.strings)
    by_language = {}
    chosen = {}  # font -> {"texts": set, "languages": set, "rank": int}
    for text in texts:
        lang = language_of(text, blocks)
        if lang not in by_language:
            by_language[lang] = sorted_fonts(args.font, lang)
        font, whole = choose(text, by_language[lang])
        if font is None:
            print("make_font_bundle: no font at all for %r" % text, file=sys.stderr)
            continue
        if not whole:
            print("make_font_bundle: no font has every glyph of %r; %s has the most" % (text, font[0]), file=sys.stderr)
        entry = chosen.setdefault(font, {"texts": set(), "languages": set(), "rank": 1 << 30})
        entry["texts"].add(text)
        entry["languages"].add(lang)
        entry["rank"] = min(entry["rank"], by_language[lang].index(font))

    os.makedirs(args.out, exist_ok=True)
    order = sorted(chosen, key=lambda f: (chosen[f]["rank"], f))
    lines = ["# The page's fonts, cut down to the game's strings: FILE INDEX LANGUAGES (made by make_font_bundle.py)"]
    names = {}
    for path, index in order:
        base = os.path.splitext(os.path.basename(path))[0]
        name = ("%s-%d" % (base, index) if path.lower().endswith((".ttc", ".otc")) else base) + ".ttf"
        names[(path, index)] = name
        # With each string's decomposed and composed forms: HarfBuzz splits a two-part
        # vowel sign (Bengali "ো" into "ে" and "া") and needs the parts in the map.
        shown = chosen[(path, index)]["texts"]
        characters = "".join(sorted(set("".join(unicodedata.normalize(form, t) for t in shown for form in ("NFC", "NFD")))))
        options = subset.Options()
        options.layout_features = ["*"]
        options.name_IDs = ["*"]
        options.font_number = index
        options.notdef_outline = True
        font = subset.load_font(path, options)
        subsetter = subset.Subsetter(options)
        subsetter.populate(text=characters)
        subsetter.subset(font)
        subset.save_font(font, os.path.join(args.out, name), options)
        lines.append("%s 0 %s" % (name, ",".join(sorted(chosen[(path, index)]["languages"]))))
    with open(os.path.join(args.out, "font_bundle.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")

    # The bundle must give every string the font fontconfig gave it.
    bundle = [((p, i), chosen[(p, i)]["languages"]) for p, i in order]
    wrong = 0
    for text in texts:
        lang = language_of(text, blocks)
        want, _ = choose(text, by_language[lang])
        ranked = [f for f, langs in bundle if lang in langs] + [f for f, langs in bundle if lang not in langs]
        got, _ = choose(text, ranked)
        if got != want:
            wrong += 1
            print("make_font_bundle: %r would get %s, not %s" % (text, got and got[0], want and want[0]), file=sys.stderr)
    size = sum(os.path.getsize(os.path.join(args.out, n)) for n in names.values())
    print("make_font_bundle: %d fonts, %d kB, for %d strings" % (len(order), size // 1024, len(texts)))
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
