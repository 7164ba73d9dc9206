# Plays the first moves of a game through the keyboard, as a blind player
# would, and reads the windows the way a screen reader does (AT-SPI): no
# control without a name, no text box without a caption, and the board's
# squares and lines tell what happened. Run by screen_reader.sh.
import subprocess
import sys
import time

import pyatspi

failures = []


def fail(text):
    failures.append(text)
    print("FAIL:", text, flush=True)


def keys(*names):
    for n in names:
        subprocess.run(["xdotool", "key", "--delay", "80", n], check=True)
        time.sleep(0.3)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "60", text], check=True)
    time.sleep(0.3)


def wait_for(what, probe, seconds=15):
    deadline = time.time() + seconds
    while time.time() < deadline:
        found = probe()
        if found:
            return found
        time.sleep(0.2)
    fail("timed out waiting for " + what)
    return None


def application():
    desk = pyatspi.Registry.getDesktop(0)
    for i in range(desk.childCount):
        a = desk.getChildAtIndex(i)
        if a is not None and (a.name or "").lower() == "varkonda":
            return a
    return None


def shown(o):
    s = o.getState()
    return s.contains(pyatspi.STATE_VISIBLE) and s.contains(pyatspi.STATE_SHOWING)


INTERACTIVE = {
    "push button", "toggle button", "check box", "radio button", "text", "password text",
    "combo box", "slider", "spin button", "page tab", "list", "table", "tree", "tree table",
}


def check_window(frame):
    """Every shown control of a window named, every text box captioned."""
    title = frame.name

    def walk(o):
        for i in range(o.childCount):
            c = o.getChildAtIndex(i)
            if c is None or not shown(c):
                continue
            role = c.getRoleName()
            if role in INTERACTIVE and not (c.name or "").strip():
                fail("%s: a %s without a name" % (title, role))
            if role in ("text", "password text"):
                labelled = any(r.getRelationType() == pyatspi.RELATION_LABELLED_BY
                               for r in c.getRelationSet())
                if not labelled and not (c.name or "").strip():
                    fail("%s: a text box without a caption" % title)
            walk(c)

    walk(frame)


def window(app, title):
    for i in range(app.childCount):
        w = app.getChildAtIndex(i)
        if w is not None and (w.name or "").strip() == title and shown(w):
            return w
    return None


def find_named(node, name, depth):
    """The first descendant called `name`, at most `depth` levels down (the
    board may sit in a frame that centres it in a larger window)."""
    if node is None or depth < 0:
        return None
    for i in range(node.childCount):
        c = node.getChildAtIndex(i)
        if c is not None and c.name == name:
            return c
    for i in range(node.childCount):
        found = find_named(node.getChildAtIndex(i), name, depth - 1)
        if found is not None:
            return found
    return None


def board_parts(app):
    main = window(app, "VARKONDA")
    if main is None:
        return None
    c = find_named(main, "Játéktábla", 3)
    if c is None:
        return None
    squares = []
    lines = []
    for k in range(c.childCount):
        p = c.getChildAtIndex(k)
        if p.getRoleName() == "list item":
            squares.append(p.name)
        elif p.getRoleName() in ("label", "notification") and p.name:
            lines.append(p.name)
    return squares, lines


def money(amount):
    digits = "{:,}".format(amount).replace(",", " ")
    return digits + ",-Ft"


app = wait_for("the game on the accessibility bus", application)
if app is None:
    sys.exit(1)
check_window(wait_for("the board window", lambda: window(app, "VARKONDA")))

# Dice typed by hand, so the walk is known: 1 + 2 takes Anna to square 3.
keys("alt+b", "k")
keys("alt+j", "2")
names = wait_for("the name dialog", lambda: window(app, "Játékosok"))
if names is not None:
    check_window(names)
type_text("Anna")
keys("Tab")
type_text("Bela")
keys("Return")

squares, lines = wait_for("the board's squares", lambda: board_parts(app))
if "Soron: Anna (1. játékos), 15 000,-Ft" not in lines:
    fail("the turn line: %r" % lines)
if not squares[0].endswith("itt áll: Anna, Bela"):
    fail("START: %r" % squares[0])
price_text = squares[3].split(", ")[1]
price = int(price_text.replace(",-Ft", "").replace(" ", "").replace("\u00a0", ""))
if not squares[3].endswith(", eladó"):
    fail("square 3 before the game's first move: %r" % squares[3])

keys("space")
dice = wait_for("the typed dice window", lambda: window(app, "Kézi Dobás"))
if dice is not None:
    check_window(dice)
type_text("1")
keys("Return")
type_text("2")
keys("Return", "Return")

card = wait_for("the street card", lambda: any(
    (app.getChildAtIndex(i).name or "") not in ("VARKONDA",) and shown(app.getChildAtIndex(i))
    for i in range(app.childCount)) and app)
for i in range(app.childCount):
    w = app.getChildAtIndex(i)
    if w is not None and shown(w) and w.name != "VARKONDA":
        check_window(w)
keys("alt+m")
time.sleep(0.5)
keys("alt+b")

expected_square = "3 – %s, %s, Anna, itt áll: Anna" % (squares[3].split(" – ")[1].split(",")[0], price_text)
parts = wait_for("Anna's purchase on the board",
                 lambda: (lambda p: p if p and p[0][3] == expected_square else None)(board_parts(app)), 10)
squares, lines = parts if parts else board_parts(app)
if squares[3] != expected_square:
    fail("square 3: %r, expected %r" % (squares[3], expected_square))
if not squares[0].endswith("itt áll: Bela"):
    fail("START after the move: %r" % squares[0])
if "Anna: " + money(15000 - price) not in lines:
    fail("Anna's cash: %r" % lines)
if "Bela: 15 000,-Ft" not in lines:
    fail("Bela's cash: %r" % lines)
if "Dobás: 1 és 2" not in lines:
    fail("the dice: %r" % lines)
if "Bela következik" not in lines:
    fail("the news did not tell the turn passing: %r" % lines)
if not any(l.startswith("Soron: Bela (2. játékos)") for l in lines):
    fail("the turn did not pass to Bela: %r" % lines)

print("square 3:", squares[3])
print("lines:", " / ".join(lines))
print("checked: %d failures" % len(failures), flush=True)
sys.exit(1 if failures else 0)
