#!/usr/bin/env python3
"""Plays the unshuffled deal to the won box with real key presses alone, as a player who
cannot see the screen plays it, and reads the game through AT-SPI as a screen reader does.

After Start the table as the screen reader sees it must hold the deal: ten columns named
1列目..10列目, each with its cards from the top, named as a player says them, in their places
on the screen. The same game again in English, every name read and every word heard in English. Then every move of a won line (solver.py) is made with keys only: a digit takes
the cursor to the run's column, Up until the focused card's name is the run's first card, Enter
picks the run up, a digit and Enter drop it. After every move the tree must show the position
the rules give, and the notification must have said the move; suits that fall and the win are
said too, and the won box is closed with Enter.
The languages: a table of environments, each with the caption and the buttons the program
shows in it.
Run with the distribution's python3, which has pyatspi.
"""

import math
import subprocess
import sys
import time

import pyatspi

import solver
import xsession as xs
from a11ysession import A11ySession
from words import English, Japanese
from xsession import check

COLUMN_KEYS = ["1", "2", "3", "4", "5", "6", "7", "8", "9", "0"]


def on_screen(s, x, y, w, h):
    """Where a screen reader is told a rectangle of the table lies: the screen pixels it touches
    at the window's zoom."""
    z, ox, oy = s.zoom.z, s.zoom.x / xs.SCALE, s.zoom.y / xs.SCALE
    left, top = math.floor(x * z + ox + 1e-9), math.floor(y * z + oy + 1e-9)
    right, bottom = math.ceil((x + w) * z + ox - 1e-9), math.ceil((y + h) * z + oy - 1e-9)
    return (s.origin[0] + left, s.origin[1] + top, right - left, bottom - top)


def expected_tree(s, position):
    """The columns a screen reader must see for a position: names, descriptions and places."""
    w = s.words
    return [(w.column(c + 1), [(w.card(k), w.place(c + 1, p + 1),
                                on_screen(s, xs.slot_left(c + 1), xs.card_top(p + 1, len(column)), xs.CARD_W, xs.CARD_H))
                               for p, k in enumerate(column)])
            for c, column in enumerate(position)]


def tree_mismatch(s, position):
    seen, want = s.columns(), expected_tree(s, position)
    if seen == want:
        return None
    for (name, cards), (want_name, want_cards) in zip(seen, want):
        if (name, cards) != (want_name, want_cards):
            return f"{name}: {cards}, not {want_name}: {want_cards}"
    return f"{len(seen)} columns"


def wait_said(s, text, since, timeout=10):
    """Waits for the notification to say the text, after the first `since` things it said."""
    deadline = time.monotonic() + timeout
    while text not in s.said[since:]:
        s.take_events(0.02)
        check(time.monotonic() < deadline, f"never said {text}; said {s.said[since:]}")


def press_for_focus(s, key, timeout=5, settle=0.1):
    """Presses the key; returns the name of what the focus went to last, once the notices have
    stopped for a moment (the window's own notice comes before the card's when the table takes
    the keyboard)."""
    s.key(key)
    deadline = time.monotonic() + timeout
    focused = []
    while True:
        now = [e for e in s.take_events(settle if focused else 0.02) if e.type.startswith("focus")]
        if focused and not now:
            return focused[-1].name
        focused += now
        check(time.monotonic() < deadline, f"no focus notice after {key}")


def window_and_buttons(s):
    """The main window's caption and its buttons' names as a screen reader reads them."""
    s.focus()
    s.pump(0.3)
    frame = s.frame()
    check(frame.getRoleName() == "frame", f"the window is a {frame.getRoleName()}")
    panel = s.child(frame, "panel", "")
    return frame.name, [(b.name, b.getState().contains(pyatspi.STATE_FOCUSED)) for b in panel
                        if b.getRoleName() == "push button"]


# Environments and the language each must give, beside the sessions' own C.UTF-8. The Japanese
# ones name no locale that the machine may lack: without it the program falls back to Latin-1 for
# the window's X name, by which the tools find it (the offscreen tests read LANG=ja_JP).
LANGUAGE_CASES = [({}, Japanese), ({"LANG": "C"}, Japanese), ({"LANG": "POSIX"}, Japanese),
                  ({"LANGUAGE": "ja"}, Japanese), ({"LANGUAGE": "ja_JP:en_US"}, Japanese),
                  ({"LANGUAGE": "de"}, Japanese), ({"LANGUAGE": "de:en"}, English),
                  ({"LANG": "en_US.UTF-8"}, English), ({"LANG": "en_GB.UTF-8"}, English),
                  ({"LC_ALL": "en_US.UTF-8"}, English), ({"LC_MESSAGES": "en_US.UTF-8"}, English)]


def language_case(program, n):
    environment, words = LANGUAGE_CASES[n]
    s = A11ySession(program)
    # Characters in UTF-8 under C and POSIX too, as the window's X name must be for the tools.
    s.program_environment.update({"LC_CTYPE": "C.UTF-8"}, **environment)
    s.caption, s.words = words.caption, words
    with s:
        caption, buttons = window_and_buttons(s)
        want = [(name, name == words.start) for name in words.buttons]
        check((caption, buttons) == (words.caption, want),
              f"under {environment}: '{caption}' with {buttons}, not '{words.caption}' with {want}")


def languages(program):
    """Each case in a process of its own: the bindings keep to the first accessibility bus they
    meet, and every session has a bus of its own."""
    for n, (environment, _) in enumerate(LANGUAGE_CASES):
        r = subprocess.run([sys.executable, "-B", __file__, program, f"language_{n}"], capture_output=True, text=True)
        check(r.returncode == 0, f"under {environment}: {r.stderr.strip().splitlines()[-1:]}")


def keyboard_play(program, words=None, size=None):
    """The sheet deal won with keys alone, read through AT-SPI; in a window of that client size
    when one is given, where the places a screen reader is told follow the zoom."""
    position = solver.deal()
    path = solver.solve(position)
    check(path is not None, "the search found no way to win the unshuffled deal")

    with A11ySession(program, words) as s:
        if size:
            s.resize_client(*size)
        w = s.words
        caption, buttons = window_and_buttons(s)
        check(caption == w.caption, f"the window is named '{caption}'")
        # The focus starts on Start, listed after Menu and Close.
        check(buttons == [(name, name == w.start) for name in w.buttons], f"the buttons and their focus: {buttons}")
        check(all(column.childCount == 0 for column in s.table()), "cards on the table before a game")

        s.take_events()
        s.key("Return")
        s.wait_for_table(position, 5, "the unshuffled deal")
        problem = tree_mismatch(s, position)
        check(problem is None, f"after Start the screen reader sees {problem}")

        for key in ("Tab", "Tab"):
            s.key(key)
        check(press_for_focus(s, "Tab") == w.card(position[0][0]), "Tab after Give up does not reach the table")

        falls = 0
        for n, (source, p, target) in enumerate(path, start=1):
            after, fell = solver.play(position, (source, p, target))
            first = w.card(position[source][p])
            focus = press_for_focus(s, COLUMN_KEYS[source])
            for _ in range(len(position[source])):
                if focus == first:
                    break
                focus = press_for_focus(s, "Up")
            check(focus == first, f"move {n}: column {source + 1} has no {first}")
            count = len(position[source]) - p
            run = w.run(first, count)
            since = len(s.said)
            s.key("Return")
            wait_said(s, w.picked(run), since)
            press_for_focus(s, COLUMN_KEYS[target])
            s.key("Return")
            wait_said(s, w.moved(run, target + 1), since)
            if fell:
                falls += 1
                wait_said(s, w.cleared(w.suit(position[source][p])), since, 30)
            if falls == 4:
                break
            deadline = time.monotonic() + 10
            while tree_mismatch(s, after) is not None:
                check(time.monotonic() < deadline, f"move {n}: the screen reader sees {tree_mismatch(s, after)}")
                s.pump(0.05)
            position = after

        # The won box says it, as a plain dialog, and no notification says it again.
        box = s.wait_for_window(f"^{xs.APP_TITLE}$", timeout=30)
        dialogs = [d for d in s.app() if d is not None and d.getRoleName() in ("dialog", "alert")]
        texts = [t for d in dialogs for t in s.texts(d)]
        check(any(w.won in t for t in texts), f"the screen reader sees no won box: {texts}")
        check([d.getRoleName() for d in dialogs] == ["dialog"], f"the won box is a {[d.getRoleName() for d in dialogs]}")
        s.take_events()
        check(w.won not in s.said[since:], f"a notification said {w.won} beside the box")
        s.key("Return")
        deadline = time.monotonic() + 10
        while s.find_windows(f"^{xs.APP_TITLE}$"):
            check(time.monotonic() < deadline, f"Enter did not close the won box {box}")
            time.sleep(0.05)


def screen_reader_keys(program):
    """The keys a screen reader keeps do nothing in the game: the keypad's review keys, and keys
    pressed while Insert or Caps Lock is held, here where the accessibility bridge takes every key
    first and hands it on; the same keys alone still play."""
    position = solver.deal()
    with A11ySession(program) as s:
        w = s.words
        window_and_buttons(s)
        s.key("Return")
        s.wait_for_table(position, 5, "the unshuffled deal")
        for key in ("Tab", "Tab"):
            s.key(key)
        check(press_for_focus(s, "Tab") == w.card(position[0][0]), "Tab after Give up does not reach the table")
        table = s.shot().client_rows(0, 0, xs.TABLE_W, xs.TABLE_H)
        s.take_events()
        since = len(s.said)
        for key in ("KP_Down", "KP_Enter", "KP_Right", "Insert+Down", "Insert+Return", "Insert+h", "Insert+2",
                    "Caps_Lock+Down", "Caps_Lock+h", "Insert+ctrl+n"):
            s.key(key)
        events = s.take_events(2.5)
        focused = [e.name for e in events if e.type.startswith("focus")]
        check(not focused and s.said[since:] == [], f"the reader's keys moved the focus to {focused} and said {s.said[since:]}")
        check(s.shot().client_rows(0, 0, xs.TABLE_W, xs.TABLE_H) == table and not s.find_windows(f"^{xs.APP_TITLE}$"),
              "the reader's keys changed the table or opened a box")
        # Alone, the same keys play.
        check(press_for_focus(s, "2") == w.card(position[1][-1]), "2 after the reader's keys")
        check(press_for_focus(s, "Up") == w.card(position[1][0]), "Up after the reader's keys")
        s.key("h")
        deadline = time.monotonic() + 5
        while len(s.said) == since:
            s.take_events(0.05)
            check(time.monotonic() < deadline, "H alone showed no hint")


if __name__ == "__main__":
    xs.main({"keyboard_play": keyboard_play, "keyboard_play_english": lambda p: keyboard_play(p, English),
             "keyboard_play_zoomed": lambda p: keyboard_play(p, size=(1050, 800)),
             "languages": languages, "screen_reader_keys": screen_reader_keys,
             **{f"language_{n}": lambda p, n=n: language_case(p, n) for n in range(len(LANGUAGE_CASES))}})
