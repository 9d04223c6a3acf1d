#!/usr/bin/env python3
"""Deals by number in a real window, with real keys: a number typed into 番号で配る… deals that
deal, every card read off the screen against the deal worked out here from the README's rule; the
same number in a second home gives the same table; and once a move is made and the game given up,
the statistics box lists it first, as a screen reader reads the list. Run with the distribution's
python3, which has pyatspi.
"""

import time

from gi.repository import GLib

import solver
import xsession as xs
from a11ysession import A11ySession
from test_autoplay import drag_run
from xsession import check

NUMBER = 3141592653
GIVE_UP_BUTTON = (xs.BUTTONS[2][1] + xs.BUTTON_W // 2, xs.BUTTONS[2][2] + xs.BUTTON_H // 2)


def numbered_faces(n):
    """Deal N by the README's rule: faces 0..51, the state set to N, and for n = 51 down to 1 the
    state stepped and faces n and (state * (n + 1)) >> 32 changing places."""
    faces = list(range(52))
    state = n
    for k in range(51, 0, -1):
        state = (state * 134775813 + 1) % 2**32
        j = (state * (k + 1)) >> 32
        faces[k], faces[j] = faces[j], faces[k]
    return faces


def numbered_position(n):
    """The table of deal N: each dealt card shown with its face."""
    faces = numbered_faces(n)
    return tuple(tuple(faces[k] for k in column) for column in solver.deal())


def type_number(s, text):
    """Ctrl+G on the table's window, the text typed into the box, and Enter."""
    s.key("ctrl+g")
    box = s.wait_for_window(f"^{xs.APP_TITLE}$", timeout=5, exclude=(s.window,))
    s.focus(box)
    s.xdotool("type", "--delay", "40", text)
    s.key("Return")
    deadline = time.monotonic() + 5
    while s.find_windows(f"^{xs.APP_TITLE}$"):
        check(time.monotonic() < deadline, "the box stayed open after the number")
        time.sleep(0.05)


def menu_item(s, name):
    """The table's menu opened by keys, and the item of that name, as a screen reader finds it."""
    s.focus()
    s.key("shift+F10")
    deadline = time.monotonic() + 5
    while True:
        for acc in s.app():
            found = find(acc, "menu item", name)
            if found:
                return found
        check(time.monotonic() < deadline, f"no menu item {name}")
        s.pump(0.1)


def choose(item):
    """Chooses a menu item as a screen reader does. The box it opens is modal and keeps the program
    from answering until it closes, so no answer is waited for."""
    try:
        item.queryAction().doAction(0)
    except GLib.GError:
        pass


def find(acc, role, name, depth=6):
    if acc is None:
        return None
    if acc.getRoleName() == role and (name is None or acc.name == name):
        return acc
    if depth > 0:
        for child in acc:
            found = find(child, role, name, depth - 1)
            if found:
                return found
    return None


def listed_games(s):
    """The rows of the statistics box's list 「最近のゲーム」, once it shows."""
    deadline = time.monotonic() + 5
    while True:
        for acc in s.app():
            found = find(acc, "list", "最近のゲーム")
            if found:
                found.clearCache()
                return [row.name for row in found]
        check(time.monotonic() < deadline, "no list of the last games")
        s.pump(0.1)


def typed_number(program):
    position = numbered_position(NUMBER)
    for home in ("the first home", "a second home"):
        with A11ySession(program) as s:
            s.focus()
            type_number(s, str(NUMBER))
            s.wait_for_table(position, 5, f"deal {NUMBER} in {home}")
            if home != "the first home":
                continue
            move = solver.moves(position)[0]
            after, _ = solver.play(position, move)
            drag_run(s, position, move)
            s.wait_for_table(after, 5, "the move")
            s.click(*GIVE_UP_BUTTON)
            question = s.wait_for_window(f"^{xs.APP_TITLE}$", timeout=5, exclude=(s.window,))
            s.focus(question)
            s.key("y")
            time.sleep(0.5)
            end = s.wait_for_window(f"^{xs.APP_TITLE}$", timeout=5, exclude=(s.window,))
            xs.enter_closes(s, end, what="the end box")
            choose(menu_item(s, "成績"))
            rows = listed_games(s)
            check(len(rows) == 1 and f"番号 {NUMBER}　負け　" in rows[0] and rows[0].endswith("　1手"),
                  f"the statistics list {rows}")
            box = s.wait_for_window(f"^{xs.APP_TITLE}$", timeout=5, exclude=(s.window,))
            s.focus(box)
            s.key("Escape")


if __name__ == "__main__":
    xs.main({"typed_number": typed_number})
