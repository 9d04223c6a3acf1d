#!/usr/bin/env python3
"""Plays the unshuffled deal to the won box with real key presses alone, as a player who
cannot see the screen plays it, and reads the game through AT-SPI as a screen reader does.

After Start the table as the screen reader sees it must hold the deal: ten columns named
1列目..10列目, each with its cards from the top, named as a player says them, in their places
on the screen. Then every move of a won line (solver.py) is made with keys only: a digit takes
the cursor to the run's column, Up until the focused card's name is the run's first card, Enter
picks the run up, a digit and Enter drop it. After every move the tree must show the position
the rules give, and the notification must have said the move; suits that fall and the win are
said too, and the won box is closed with Enter.
Run with the distribution's python3, which has pyatspi.
"""

import time

import pyatspi

import solver
import xsession as xs
from a11ysession import A11ySession
from xsession import check

SUITS = ["クラブ", "ダイヤ", "ハート", "スペード"]
RANKS = ["エース"] + [str(r) for r in range(2, 11)] + ["ジャック", "クイーン", "キング"]
COLUMN_KEYS = ["1", "2", "3", "4", "5", "6", "7", "8", "9", "0"]


def card_name(k):
    return f"{SUITS[solver.suit(k)]}の{RANKS[solver.rank(k) - 1]}"


def expected_tree(s, position):
    """The columns a screen reader must see for a position: names, descriptions and places."""
    ox, oy = s.origin
    return [(f"{c + 1}列目", [(card_name(k), f"{c + 1}列目の上から{p + 1}枚目",
                             (ox + xs.slot_left(c + 1), oy + xs.slot_top(p + 1), xs.CARD_W, xs.CARD_H))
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


def keyboard_play(program):
    position = solver.deal()
    path = solver.solve(position)
    check(path is not None, "the search found no way to win the unshuffled deal")

    with A11ySession(program) as s:
        s.focus()
        s.pump(0.3)
        frame = s.frame()
        check(frame.getRoleName() == "frame" and frame.name == xs.CAPTION,
              f"the window is a {frame.getRoleName()} named '{frame.name}'")
        panel = s.child(frame, "panel", "")
        buttons = [(b.name, b.getState().contains(pyatspi.STATE_FOCUSED)) for b in panel]
        check(buttons == [("終了", True), ("開始", False), ("新しいゲーム", False), ("ギブアップ", False)],
              f"the buttons and their focus: {buttons}")
        check(all(column.childCount == 0 for column in s.table()), "cards on the table before a game")

        s.take_events()
        s.key("Tab")
        s.key("Return")
        s.wait_for(lambda shot: xs.table_mismatch(shot, position) is None, 5, "the unshuffled deal")
        problem = tree_mismatch(s, position)
        check(problem is None, f"after Start the screen reader sees {problem}")

        for key in ("Tab", "Tab"):
            s.key(key)
        check(press_for_focus(s, "Tab") == card_name(position[0][0]), "Tab after Give up does not reach the table")

        falls = 0
        for n, (source, p, target) in enumerate(path, start=1):
            after, fell = solver.play(position, (source, p, target))
            first = card_name(position[source][p])
            focus = press_for_focus(s, COLUMN_KEYS[source])
            for _ in range(len(position[source])):
                if focus == first:
                    break
                focus = press_for_focus(s, "Up")
            check(focus == first, f"move {n}: column {source + 1} has no {first}")
            count = len(position[source]) - p
            run = first if count == 1 else f"{first}から{count}枚"
            since = len(s.said)
            s.key("Return")
            wait_said(s, f"{run}を取りました", since)
            press_for_focus(s, COLUMN_KEYS[target])
            s.key("Return")
            wait_said(s, f"{run}を{target + 1}列目へ移しました", since)
            if fell:
                falls += 1
                wait_said(s, f"{SUITS[solver.suit(position[source][p])]}がそろいました", since, 30)
            if falls == 4:
                break
            deadline = time.monotonic() + 10
            while tree_mismatch(s, after) is not None:
                check(time.monotonic() < deadline, f"move {n}: the screen reader sees {tree_mismatch(s, after)}")
                s.pump(0.05)
            position = after

        wait_said(s, "おめでとう", since, 30)
        box = s.wait_for_window(f"^{xs.APP_TITLE}$", timeout=10)
        texts = [t for w in s.app() if w is not None and w.getRoleName() in ("dialog", "alert")
                 for t in s.texts(w)]
        check(any("おめでとう" in t for t in texts), f"the screen reader sees no won box: {texts}")
        s.key("Return")
        deadline = time.monotonic() + 10
        while s.find_windows(f"^{xs.APP_TITLE}$"):
            check(time.monotonic() < deadline, f"Enter did not close the won box {box}")
            time.sleep(0.05)


if __name__ == "__main__":
    xs.main({"keyboard_play": keyboard_play})
