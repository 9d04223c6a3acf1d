#!/usr/bin/env python3
"""The main window on a real X server: its size and place, the button bar, closing it, the one
window the program shows, and the box that says a saved game could not be read."""

import os
import time

import solver
import xsession as xs
from test_autoplay import drag_run
from xsession import check

# The bright band of the frame round the keyboard's cursor, shown while the table has the focus.
FRAME_YELLOW = (255, 224, 0)


def one_window(s):
    """Checks that the program's window is the only window the X server mapped on the root window
    (its frame, under a window manager) and the only one a window manager took in."""
    toplevel = s.toplevel(s.window)
    mapped = s.windows_noticed("MapNotify")
    check(mapped == [toplevel], f"windows mapped: {mapped}, not only the program's {toplevel}")
    taken_in = s.windows_noticed("ReparentNotify")
    expected = [s.window] if s.wm_name else []
    check(taken_in == expected, f"windows a manager took in: {taken_in}, not {expected}")


def window_and_buttons(program):
    with xs.Session(program) as s:
        time.sleep(0.5)
        geo = s.frame_geometry(s.window)
        check((geo["client_w"], geo["client_h"]) == (xs.CLIENT_W, xs.CLIENT_H),
              f"client size {geo['client_w']} x {geo['client_h']}, not {xs.CLIENT_W} x {xs.CLIENT_H}")
        # The whole frame is centred (the client area alone, with no window manager), from the
        # moment the window shows: it does not move afterwards.
        left, right = geo["x"], xs.SCREEN_W - geo["x"] - geo["w"]
        top, bottom = geo["y"], xs.SCREEN_H - geo["y"] - geo["h"]
        check(abs(left - right) <= 1, f"not centred across: {left} px free on the left, {right} on the right")
        check(abs(top - bottom) <= 1, f"not centred down: {top} px free above, {bottom} below")
        places = s.toplevel_moves(s.window)
        check(places and set(places) == {(geo["x"], geo["y"])},
              f"the window did not show at {geo['x']},{geo['y']} and stay there: {places}")
        one_window(s)

        shot = s.shot()
        widths = xs.button_bar(shot)
        # The captions tell the buttons apart: two characters for Start and Close, six for
        # New game, five for Give up.
        check(widths["Start"] < widths["Give up"] < widths["New game"] and widths["Close"] < widths["Give up"],
              f"the captions' widths do not fit Start, New game, Give up, Close: {widths}")

        # The focus starts on Start, so Enter in the focused window deals.
        position = solver.deal()
        s.focus()
        s.key("Return")
        s.wait_for_table(position, 5, "the unshuffled deal after Enter")
        check(s.proc.poll() is None, "the program ended after Enter")
        # With a move made, the game is kept; at the next start it is back with the focus on the
        # table, where Enter picks up the run at the keyboard's cursor (column 1's card) and asks
        # nothing.
        move = (8, 7, 9)  # the queen of spades onto the king
        after, _ = solver.play(position, move)
        drag_run(s, position, move)
        s.wait_for_table(after, 5, "the queen moved")
        s.click(*xs.CLOSE_BUTTON)
        check(s.wait_exit(10) == 0, "the program did not end cleanly after Close")
        s.start_program()
        s.focus()
        s.wait_for(lambda shot: shot.px(xs.slot_left(1) + xs.CARD_W // 2, xs.slot_top(1) - 2) == FRAME_YELLOW, 5,
                   "the keyboard cursor's frame round column 1's card")
        table = s.shot().client_rows(0, 0, xs.TABLE_W, xs.TABLE_H)
        s.key("Return")
        s.wait_for(lambda shot: shot.client_rows(0, 0, xs.TABLE_W, xs.TABLE_H) != table, 5,
                   "the run at the cursor picked up by Enter")
        check(not s.find_windows(f"^{xs.APP_TITLE}$"), "Enter on the kept game opened a box")
        s.key("Escape")
        s.wait_for(lambda shot: shot.client_rows(0, 0, xs.TABLE_W, xs.TABLE_H) == table, 5,
                   "the run put back by Escape")
        s.click(*xs.CLOSE_BUTTON)
        status = s.wait_exit(10)
        check(status == 0, f"exit status {status} after Close")


def close_click(program):
    with xs.Session(program) as s:
        s.click(*xs.CLOSE_BUTTON)
        status = s.wait_exit(10)
        check(status == 0, f"exit status {status} after a click on Close")


def tiled(program):
    """Under a tiling window manager, which places and sizes windows itself: the program's window
    is the only one it takes in, and the game plays there, the button bar at the window's bottom."""
    position = solver.deal()
    path = solver.solve(position)
    check(path is not None, "the search found no way to win the unshuffled deal")
    with xs.Session(program) as s:
        one_window(s)
        s.click_button("Start")
        s.wait_for_table(position, 5, "the unshuffled deal")
        for n, move in enumerate(path[:5], start=1):
            after, _ = solver.play(position, move)
            drag_run(s, position, move)
            s.wait_for_table(after, 5, f"move {n} {move}")
            position = after
        one_window(s)


def unreadable_saved_game(program):
    """A saved game that cannot be read: the program starts without it and says so in a box while
    the focus of the main window is on Start. Enter closes the box and nothing else: the program
    plays on, and the file is kept aside, whole."""
    garbage = bytes(range(256)) * 4
    s = xs.Session(program)
    s.write_data("game.txt", garbage)
    folder = s.data_path()
    with s:
        xs.enter_closes(s, s.wait_for_window(f"^{xs.APP_TITLE}$", timeout=10, exclude=(s.window,)))
        time.sleep(1)
        check(s.proc.poll() is None, "the program ended with the box")
        aside = [name for name in os.listdir(folder) if name.startswith("game.txt.unreadable-")]
        check(len(aside) == 1, f"the unreadable file was not kept aside once: {sorted(os.listdir(folder))}")
        with open(os.path.join(folder, aside[0]), "rb") as f:
            check(f.read() == garbage, "the file kept aside is not the unreadable file")
        s.click(*xs.START_BUTTON)
        s.wait_for_table(solver.deal(), 5, "the unshuffled deal")
        s.click(*xs.CLOSE_BUTTON)
        status = s.wait_exit(10)
        check(status == 0, f"exit status {status} after a click on Close")


if __name__ == "__main__":
    xs.main({"window_and_buttons": window_and_buttons, "close_click": close_click, "tiled": tiled,
             "unreadable_saved_game": unreadable_saved_game})
