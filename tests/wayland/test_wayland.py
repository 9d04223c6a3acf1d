#!/usr/bin/env python3
"""The program running natively under a real Wayland compositor, driven by Wayland's virtual
keyboard and pointer: its identity and size, a game played with the mouse, the end box, and Close;
and a box's own title bar.

Usage: test_wayland.py PROGRAM VPOINTER CASE. Set NELVO_WAYLAND_SHOTS to a folder to keep
screenshots of the main steps.
"""

import os
import sys
import time

from wsession import WaylandSession, xs, check, TestFailure
import solver
import test_autoplay
import test_boxes

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
DESKTOP_ID = "jp.nelvo.Nelvo"
GIVE_UP_BUTTON = (214 + xs.BUTTON_W // 2, xs.PANEL_TOP + 14 + xs.BUTTON_H // 2)


def keep(s, shot, name):
    folder = os.environ.get("NELVO_WAYLAND_SHOTS")
    if folder:
        shot.save_png(os.path.join(folder, name))


def lifted(shot):
    """Whether column 1's only card is away from its slot: its mark shows."""
    return shot.px(xs.slot_left(1) + xs.CARD_W // 2, xs.slot_top(1) + xs.CARD_H // 2) == xs.AQUA


def play(program, vpointer):
    check(os.path.exists(os.path.join(SOURCE, "packaging", DESKTOP_ID + ".desktop")),
          f"the desktop entry is not named {DESKTOP_ID}")
    with WaylandSession(program, vpointer) as s:
        node = s.view(s.window)
        check(node["shell"] == "xdg_shell", f"the window is not a native Wayland one: {node['shell']}")
        check(node["app_id"] == DESKTOP_ID, f"app_id {node['app_id']!r}, not {DESKTOP_ID!r}")
        geo = s.geometry(s.window)
        check((geo["w"], geo["h"]) == (xs.CLIENT_W, xs.CLIENT_H),
              f"client size {geo['w']} x {geo['h']}, not {xs.CLIENT_W} x {xs.CLIENT_H}")
        shot = s.shot()
        keep(s, shot, "shower.png")
        xs.button_bar(shot)

        s.click(*xs.START_BUTTON)
        position = solver.deal()
        s.wait_for(lambda shot: xs.table_mismatch(shot, position) is None, 5, "the dealt table")

        # Column 1's single card dragged down and released below the window: the release still
        # reaches the card, and the card goes back to its own column.
        # The pointer, which the compositor draws into the screen, keeps off the pixels the checks
        # of the table read: left of the middle of the card, and in the strip right of column 10.
        card = (xs.slot_left(1) + 10, xs.slot_top(1) + 48)
        s.move(*card)
        s.press()
        for y in range(card[1] + 40, xs.CLIENT_H + 80, 40):
            s.move(card[0], y)
        check(lifted(s.shot()), "the card did not follow the pointer down")
        s.release()
        s.wait_for(lambda shot: xs.table_mismatch(shot, position) is None, 5,
                   "the card back in its slot after a release outside the window")

        # The same drag cut short by the compositor: the window loses the focus while the button is
        # held, and the pick ends there, before the button comes up.
        s.move(*card)
        s.press()
        s.move(card[0], card[1] + 150)
        check(lifted(s.shot()), "the card did not follow the pointer")
        s.swaymsg("workspace", "2")
        s.swaymsg("workspace", "1")
        keep(s, s.shot(), "capture-lost.png")
        s.wait_for(lambda shot: xs.table_mismatch(shot, position) is None, 5,
                   "the card back in its slot, unhighlighted, once the capture was lost")
        s.move(xs.slot_left(10) + xs.CARD_W + 8, card[1] + 200)
        time.sleep(0.2)
        check(xs.table_mismatch(s.shot(), position) is None, "a card moved after the capture was lost")
        s.release()

        # A run carried onto another column.
        move = solver.solve(position)[0]
        after, _ = solver.play(position, move)
        test_autoplay.drag_run(s, position, move)
        shot = s.wait_for(lambda shot: xs.table_mismatch(shot, after) is None, 5, f"the move {move}")
        keep(s, shot, "moved.png")

        s.click(*GIVE_UP_BUTTON)
        # A game with a move made is given up once the player says yes.
        question = s.wait_for_window(f"^{xs.APP_TITLE}$", timeout=5, exclude=(s.window,))
        s.focus(question)
        s.key("y")
        box = s.wait_for_window(f"^{xs.APP_TITLE}$", timeout=5, exclude=(s.window, question))
        check(s.view(box)["app_id"] == DESKTOP_ID, f"the box's app_id is {s.view(box)['app_id']!r}")
        keep(s, s.shot(), "given-up.png")
        xs.enter_closes(s, box)
        s.click(*xs.CLOSE_BUTTON)
        status = s.wait_exit(10)
        check(status == 0, f"exit status {status} after Close")


def autoplay(program, vpointer):
    test_autoplay.autoplay(program, lambda p: WaylandSession(p, vpointer),
                           os.environ.get("NELVO_WAYLAND_SHOTS"))


def boxes(program, vpointer):
    """The box that says a kept game could not be read: sway draws nothing around it, since the box
    decorates itself, and it shows its own title bar with the title and a close button only, as
    under X11; a drag on the bar moves it, and a click on the cross closes it."""
    s = WaylandSession(program, vpointer)
    folder = os.path.join(s.environment["XDG_DATA_HOME"], xs.APP_ID)
    os.makedirs(folder)
    with open(os.path.join(folder, "game.txt"), "wb") as f:
        f.write(bytes(range(256)) * 4)
    with s:
        box = s.wait_for_window(f"^{xs.APP_TITLE}$", timeout=10, exclude=(s.window,))
        # sway learns how the box is decorated once the box has drawn.
        s.park()
        time.sleep(0.5)
        check(s.view(box)["border"] == "csd", f"sway decorates the box: border {s.view(box)['border']}")
        before = s.geometry(box)
        height = test_boxes.check_own_title_bar(test_boxes.BoxShot(before, s.grab), "the message box")
        x, y = before["x"] + height, before["y"] + height // 2
        s.pointer_command(f"move {x} {y}")
        s.press()
        # The compositor takes the move over once it hears of it from the program.
        time.sleep(0.2)
        for step in range(1, 5):
            s.pointer_command(f"move {x + 10 * step} {y + 8 * step}")
        s.release()
        deadline = time.monotonic() + 5
        while (s.geometry(box)["x"], s.geometry(box)["y"]) != (before["x"] + 40, before["y"] + 32):
            check(time.monotonic() < deadline,
                  f"a drag of (40, 32) on the bar moved the box from {before} to {s.geometry(box)}")
            time.sleep(0.05)
        after = s.geometry(box)
        s.pointer_command(f"move {after['x'] + after['w'] - 1 - height // 2} {after['y'] + height // 2}")
        s.press()
        s.release()
        deadline = time.monotonic() + 5
        while s.find_windows(f"^{xs.APP_TITLE}$"):
            check(time.monotonic() < deadline, "a click on the cross did not close the box")
            time.sleep(0.05)
        check(s.proc.poll() is None, "the program ended when the box closed")


if __name__ == "__main__":
    cases = {"play": play, "autoplay": autoplay, "boxes": boxes}
    if len(sys.argv) != 4 or sys.argv[3] not in cases:
        sys.exit(f"usage: {sys.argv[0]} PROGRAM VPOINTER {{{'|'.join(cases)}}}")
    started = time.monotonic()
    try:
        cases[sys.argv[3]](sys.argv[1], sys.argv[2])
    except TestFailure as e:
        print(f"FAIL {sys.argv[3]}: {e}", file=sys.stderr)
        sys.exit(1)
    print(f"ok {sys.argv[3]} ({time.monotonic() - started:.1f} s)")
