"""The program's boxes, a message box, the box for a deal's number and the help window, as they
show on the screen: each has only its title and a close button, on a bar it draws itself, whatever
the window manager (none, openbox, i3): the manager puts no frame around it, so none of its
buttons. Under a manager a drag on the bar moves the box, and a box of a fixed size refuses a
maximise request; the help's size grip resizes it; a refused number's reason shows with the box
grown in place; a click on the cross closes it, and the program plays on."""

import time

import solver
import xsession as xs
from xsession import check

HELP_TITLE = "ネルヴォの遊び方"
# The bar is the text's height and a little: between these, at a display scale of 100 %.
BAR_HEIGHTS = range(12, 60)


class BoxShot:
    """The pixels of a window, as grab(x, y, w, h) reads them from the screen: RGB, row by row."""

    def __init__(self, geo, grab):
        self.w, self.h = geo["w"], geo["h"]
        self.data = grab(geo["x"], geo["y"], self.w, self.h)

    def px(self, x, y):
        i = 3 * (y * self.w + x)
        return tuple(self.data[i:i + 3])


def read_bar(shot, what):
    """The bar's colour and height: the band at the box's top, inside its edge line, down to where
    the box's body starts, in another colour."""
    band = shot.px(3, 3)
    height = next((y for y in range(1, shot.h) if shot.px(3, y) != band), shot.h)
    check(height in BAR_HEIGHTS, f"{what}: no title bar at its top (a band {height} px high in {band})")
    check(all(shot.px(x, 3) == band for x in range(1, shot.w // 4)),
          f"{what}: the bar's left part is not one colour")
    return band, height


def check_unframed(s, window, what):
    """The window manager put no frame around the box: its top-level window is the box's own size."""
    top = s.toplevel(window)
    check(s.geometry(top) == s.geometry(window),
          f"{what}: the window manager framed it: {s.geometry(top)} around {s.geometry(window)}")


def check_own_title_bar(shot, what):
    """The box shows its own bar: the title in its middle, and at its right end a cross and no
    other button. Returns the bar's height."""
    band, height = read_bar(shot, what)
    ink = lambda x0, x1: [x for x in range(x0, x1) for y in range(2, height - 1) if shot.px(x, y) != band]
    middle = shot.w // 2
    check(ink(middle - shot.w // 6, middle + shot.w // 6), f"{what}: no title in the bar's middle")
    # The close button is a square at the right end, inside the edge line: a cross, its middle inked
    # and its sides' middles not.
    left, mid_y = shot.w - 1 - height, height // 2
    centre = left + height // 2
    check(shot.px(centre, mid_y) != band, f"{what}: no cross at the bar's right end")
    for x, y in ((left + 2, mid_y), (shot.w - 4, mid_y), (centre, 2), (centre, height - 2)):
        check(shot.px(x, y) == band, f"{what}: the mark at the bar's right end is not a cross ({x}, {y})")
    # Between the title and the cross, nothing: no other button.
    check(not ink(shot.w - 1 - 3 * height, left), f"{what}: something beside the close button")
    return height


def drag_moves(s, window, height, what):
    """A drag on the bar, under a manager, moves the box by as much."""
    before = s.geometry(window)
    x, y = before["x"] + height, before["y"] + height // 2
    s.xdotool("mousemove", x, y, "mousedown", "1", "sleep", "0.1", "mousemove", x + 20, y + 15, "sleep", "0.1",
              "mousemove", x + 40, y + 30, "sleep", "0.2", "mouseup", "1")
    deadline = time.monotonic() + 5
    while (s.geometry(window)["x"], s.geometry(window)["y"]) != (before["x"] + 40, before["y"] + 30):
        check(time.monotonic() < deadline,
              f"{what}: a drag of (40, 30) on the bar moved it from {before} to {s.geometry(window)}")
        time.sleep(0.05)


def keeps_its_size(s, window, what):
    """A maximise request, as a manager's button or key would make it, leaves a box of a fixed size
    as it is: the manager allows it no maximising."""
    before = s.geometry(window)
    s.set_maximised(True, window)
    time.sleep(0.5)
    check(s.geometry(window) == before, f"{what}: a maximise request made it {s.geometry(window)}, not {before}")
    state = s.run("xprop", "-id", str(window), "_NET_WM_STATE").stdout
    check("MAXIMIZED" not in state, f"{what}: maximised: {state.strip()}")


def grip_resizes(s, window, what):
    """A drag on the size grip at the bottom right corner makes the box as much larger, with or
    without a manager."""
    before = s.geometry(window)
    x, y = before["x"] + before["w"] - 4, before["y"] + before["h"] - 4
    s.xdotool("mousemove", x, y, "mousedown", "1", "sleep", "0.2", "mousemove", x + 30, y + 20, "sleep", "0.1",
              "mousemove", x + 60, y + 40, "sleep", "0.3", "mouseup", "1")
    wanted = (before["w"] + 60, before["h"] + 40)
    deadline = time.monotonic() + 5
    while (s.geometry(window)["w"], s.geometry(window)["h"]) != wanted:
        check(time.monotonic() < deadline, f"{what}: a drag of (60, 40) on the grip made it {s.geometry(window)}")
        time.sleep(0.05)


def refusal_keeps_place(s, window, what):
    """A refused text: the box grows by its reason's line, where it is."""
    before = s.geometry(window)
    s.focus(window)
    s.xdotool("type", "abc")
    s.key("Return")
    deadline = time.monotonic() + 5
    while s.geometry(window)["h"] == before["h"]:
        check(s.find_windows(f"^{xs.APP_TITLE}$"), f"{what}: a refused text closed it")
        check(time.monotonic() < deadline, f"{what}: no reason shown for a refused text")
        time.sleep(0.05)
    time.sleep(0.3)
    after = s.geometry(window)
    check((after["x"], after["y"]) == (before["x"], before["y"]),
          f"{what}: with the refusal's reason it went from {before} to {after}")


def cross_closes(s, window, height, title, what):
    geo = s.geometry(window)
    s.xdotool("mousemove", geo["x"] + geo["w"] - 1 - height // 2, geo["y"] + height // 2, "click", "1")
    deadline = time.monotonic() + 5
    while s.find_windows(f"^{title}$"):
        check(time.monotonic() < deadline, f"{what}: a click on the cross did not close it")
        time.sleep(0.05)
    check(s.proc.poll() is None, f"the program ended when {what} closed")


def boxes(program):
    """The box that says a kept game could not be read, at the start, and the help, by F1."""
    s = xs.Session(program)
    s.write_data("game.txt", bytes(range(256)) * 4)
    with s:
        # What each box is, its title, how it opens, whether its size is fixed, and whether it has a
        # size grip (the help) or asks for a text (the deal's number).
        for what, title, open_it, fixed, kind in (
                ("the message box", xs.APP_TITLE, lambda: None, True, "message"),
                ("the deal's number box", xs.APP_TITLE, lambda: (s.focus(), s.key("ctrl+g")), False, "text"),
                ("the help", HELP_TITLE, lambda: (s.focus(), s.key("F1")), False, "grip")):
            open_it()
            window = s.wait_for_window(f"^{title}$", timeout=10, exclude=(s.window,))
            # Drawn, and placed by the manager.
            time.sleep(0.5)
            check_unframed(s, window, what)
            height = check_own_title_bar(BoxShot(s.geometry(window), s.screen.grab), what)
            if s.wm_name:
                drag_moves(s, window, height, what)
                if fixed:
                    keeps_its_size(s, window, what)
            if kind == "grip":
                grip_resizes(s, window, what)
            if kind == "text":
                refusal_keeps_place(s, window, what)
            cross_closes(s, window, height, title, what)
        s.click_button("Start")
        s.wait_for_table(solver.deal(), 5, "the unshuffled deal after the boxes")


if __name__ == "__main__":
    xs.main({"boxes": boxes})
