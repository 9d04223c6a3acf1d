#!/usr/bin/env python3
"""The main window on a real X server: its size and place, the button bar, and closing it."""

import time

import xsession as xs
from xsession import check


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
        check(left == right, f"not centred across: {left} px free on the left, {right} on the right")
        check(abs(top - bottom) <= 1, f"not centred down: {top} px free above, {bottom} below")
        places = s.toplevel_moves(s.window)
        check(places and set(places) == {(geo["x"], geo["y"])},
              f"the window did not show at {geo['x']},{geo['y']} and stay there: {places}")

        shot = s.shot()
        widths = xs.button_bar(shot)
        # The captions tell the buttons apart: two characters for Start and Close, six for
        # New game, five for Give up.
        check(widths["Start"] < widths["Give up"] < widths["New game"] and widths["Close"] < widths["Give up"],
              f"the captions' widths do not fit Start, New game, Give up, Close: {widths}")

        # The focus starts on Close, so Enter in the focused window closes it.
        s.focus()
        s.key("Return")
        status = s.wait_exit(10)
        check(status == 0, f"exit status {status} after Enter")


def close_click(program):
    with xs.Session(program) as s:
        s.click(*xs.CLOSE_BUTTON)
        status = s.wait_exit(10)
        check(status == 0, f"exit status {status} after a click on Close")


if __name__ == "__main__":
    xs.main({"window_and_buttons": window_and_buttons, "close_click": close_click})
