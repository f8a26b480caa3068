#!/usr/bin/env python3
"""Plays the road from start-up to the study's book shelf, and the whole book
shelf, in a headless game, looking at the scene through `dump` as a tester
would, and writes every command it sent as a script. That run is the
reference: its screenshots and its trace are what the phone library must show
and play when the JVM test sends the same script through the library.

    plan_book_shelf.py GAME RESOURCES OUT WIDTH HEIGHT

Writes OUT/book_shelf_by_touch.wfs, OUT/reference/*.png and OUT/reference/trace.jsonl.
"""
import json
import os
import subprocess
import sys

game, resources, out, width, height = sys.argv[1:6]
ref = os.path.join(out, "reference")
os.makedirs(ref, exist_ok=True)
data = os.path.join(out, "reference_data")
os.makedirs(data, exist_ok=True)
for name in os.listdir(data):
    os.remove(os.path.join(data, name))

proc = subprocess.Popen(
    [game, "--headless", "--window", f"{width}x{height}", "--seed", "1", "--resources", resources,
     "--data-dir", data, "--trace", os.path.join(ref, "trace.jsonl"), "--script", "-"],
    stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, cwd=ref)
script = []


def send(line):
    script.append(line)
    proc.stdin.write(line + "\n")
    proc.stdin.flush()


def dump():
    proc.stdin.write("dump -\n")
    proc.stdin.flush()
    while True:
        line = proc.stdout.readline()
        if not line:
            sys.exit("the game ended before its dump")
        if line.startswith('{"t"'):
            return json.loads(line)


def nodes(node):
    yield node
    for child in node.get("children", []):
        yield from nodes(child)


def centre(node):
    x, y, w, h = node["box"]
    return x + w / 2, y + h / 2


def on_screen(node):
    x, y = centre(node)
    return 0 <= x <= 1024 and 0 <= y <= 768


def loose_books(tree):
    books = []
    for n in nodes(tree):
        for kind in range(1, 5):
            if (n.get("file") == f"Phase1_BookView_Self_Book{kind}.png" and n.get("visible")
                    and n.get("actions") == 0 and on_screen(n)):
                books.append((centre(n)[0], kind, n))
    return sorted(books, key=lambda b: b[0])


def free_slots(tree, kind):
    return [n for n in nodes(tree)
            if n.get("file") == f"Phase1_BookView_Ward_Book{kind}.png" and not n.get("visible")]


send("# The road to the study's book shelf and the whole task, by touch (seed 1).")
send("wait 3.6")
send("shot title.png")
send("tap 514 263")  # the play button
send("wait 7.6")
send("shot map.png")
send("tap 812 430")  # the study on the map
send("wait 5.1")  # the fade, then the room takes touches 2 s after it was built
send("shot book_shelf.png")
for book in range(7):
    tree = dump()["tree"]
    books = loose_books(tree)
    if not books:
        sys.exit(f"no loose book to take for book {book + 1}")
    _, kind, node = books[0]
    slots = free_slots(tree, kind)
    if not slots:
        sys.exit(f"no free slot of kind {kind}")
    (bx, by), (sx, sy) = centre(node), centre(slots[0])
    send(f"drag {bx:.1f} {by:.1f} {sx:.1f} {sy:.1f} 0.5")
    send("wait 0.6")
    if book == 0:
        send("shot book_shelf_first_book.png")
send("wait 3")
send("shot book_shelf_done.png")
send("state -")
send("background")
send("wait 0.5")
send("foreground")
send("wait 0.5")
send("# jvm: the graphics context is lost and made anew here")
send("wait 0.017")
send("shot after_new_context.png")
send("quit")
proc.stdin.close()
proc.wait(60)
with open(os.path.join(out, "book_shelf_by_touch.wfs"), "w") as f:
    f.write("\n".join(script) + "\n")
trace = open(os.path.join(ref, "trace.jsonl")).read()
if '"WOW YOU ARRANGE ALL THE BOOKS.mp3"' not in trace:
    sys.exit("the reference run did not finish the book shelf")
print("planned", len(script), "commands; the reference run finished the book shelf")
