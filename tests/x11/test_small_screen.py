#!/usr/bin/env python3
"""The window on a screen smaller than its design size, under a window manager (openbox): its
whole frame, title bar included, lies on the screen, centred, with its four buttons showing and
the table zoomed to fit; Start deals there. Closed, the design size is kept as none; a kept size
larger than the screen is fitted to it too, and kept as it was. The case names the screen in
device pixels; NELVO_X11_SCALE gives the display scale."""

import re

import solver
import xsession as xs
from xsession import check


class BarShot:
    """A screenshot read in the client area's logical pixels, the button bar moved up to where the
    window's height puts it, for xsession.button_bar."""

    def __init__(self, shot, moved):
        self.shot, self.moved = shot, moved

    def px(self, x, y):
        return self.shot.client_px(x, y + self.moved)


def buttons_show(s):
    """Checks the four buttons in the bar: at 100 % face and bevel (xsession.button_bar); at other
    scales, where the style's bevel lines fall on device pixels of their own, the light top left
    corner, the caption and the bar's face round each."""
    bar = BarShot(s.shot(), s.panel_top - xs.PANEL_TOP)
    if xs.SCALE == 1:
        xs.button_bar(bar)
        return
    for name, left, top in xs.BUTTONS:
        check(bar.px(left + 1, top + 1) == xs.WHITE, f"{name}: no light corner at {left},{top}")
        check(any(xs.is_ink(bar.px(x, y)) for x in range(left + 6, left + xs.BUTTON_W - 6)
                  for y in range(top + 6, top + xs.BUTTON_H - 6)), f"{name}: no caption at {left},{top}")
        outside = {bar.px(left - 1, top + 12), bar.px(left + xs.BUTTON_W, top + 12), bar.px(left + 12, top - 1),
                   bar.px(left + 12, top + xs.BUTTON_H)}
        check(len(outside) == 1 and not xs.is_ink(outside.pop()), f"{name}: the bar does not surround it")


def frame_on_screen(s, what):
    """Checks that the window's whole frame lies on the screen, centred across it."""
    geo = s.follow_size()
    check(geo["x"] >= 0 and geo["y"] >= 0 and geo["x"] + geo["w"] <= xs.SCREEN_W and geo["y"] + geo["h"] <= xs.SCREEN_H,
          f"{what}: the frame {geo['w']} x {geo['h']} at {geo['x']},{geo['y']} reaches past the screen "
          f"{xs.SCREEN_W} x {xs.SCREEN_H}")
    # Centred to within the rounding of a logical pixel.
    off_centre = abs(2 * geo["x"] + geo["w"] - xs.SCREEN_W) / 2
    check(off_centre <= xs.SCALE, f"{what}: the frame at {geo['x']} of {geo['w']} is not centred on the screen")
    check(s.zoom.z < 1, f"{what}: the table shows at {s.zoom.z} in a client of {geo['client_h']} device pixels")
    return geo


def settings(s):
    with open(s.data_path("settings.txt")) as f:
        return f.read()


def closed(s, what):
    s.click_button("Close")
    status = s.wait_exit(10)
    check(status == 0, f"{what}: exit status {status} after a click on Close")


def small_screen(program, w, h):
    xs.SCREEN_W, xs.SCREEN_H = w, h
    with xs.Session(program) as s:
        frame_on_screen(s, "at the design size")
        buttons_show(s)
        s.click_button("Start")
        s.wait_for_table(solver.deal(), 5, "the unshuffled deal on the fitted table")
        closed(s, "at the design size")
        check("size 0 0\n" in settings(s), f"the fitted design size is not kept as none: {settings(s)!r}")

        kept = settings(s).replace("size 0 0\n", "size 3000 2000\n")
        s.write_data("settings.txt", kept)
        s.start_program()
        geo = frame_on_screen(s, "at a kept size larger than the screen")
        # Fitted to the screen, to within a logical pixel each way.
        check(geo["w"] > xs.SCREEN_W - 2 * xs.SCALE and geo["h"] > xs.SCREEN_H - 2 * xs.SCALE,
              f"the kept size shows at {geo['w']} x {geo['h']}, not the screen's {xs.SCREEN_W} x {xs.SCREEN_H}")
        closed(s, "at a kept size")
        check(settings(s) == kept, f"the kept size is not kept as it was: {settings(s)!r}")


def case(name):
    w, h = map(int, re.fullmatch(r"screen_(\d+)x(\d+)", name).groups())
    return lambda program: small_screen(program, w, h)


if __name__ == "__main__":
    xs.main({name: case(name) for name in ("screen_1024x600", "screen_1920x1080")})
