"""A private X server with the game running in it, real X input and the screen read back.

Each test starts its own Xvfb (1280 x 1024 x 24) on a free display, with no window manager
or, when NELVO_X11_WM names one (openbox, i3), with that manager running, and with a session bus
of its own when NELVO_X11_SESSION_BUS is 1, as on a desktop; it starts the built
program there and talks to it only as a user would: xdotool sends
pointer and key events through XTest, and the screen is read back with the X server's
GetImage request (through libX11, fast enough to follow a falling card), with ImageMagick
writing a screenshot to a file when one is wanted.

The program and the tools run in an environment of the session's own (own_environment): a home,
data, settings, cache and runtime folder in the session's folder and no session bus, unless the
test asks for a private one, so that a developer's desktop and saved game change no test and no
test touches them.

Run as a command, `xsession.py --own-environment FOLDER COMMAND...` runs a command in such an
environment, for the shell scripts among the tests.
"""

import ctypes
import ctypes.util
import math
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# The display scale the program runs at (NELVO_X11_SCALE, e.g. 2 for 200 %): the screen is that
# much larger, and client coordinates below stay in the program's logical pixels.
SCALE = float(os.environ.get("NELVO_X11_SCALE", "1"))
SCREEN_W, SCREEN_H = round(1280 * SCALE), round(1024 * SCALE)


# What a program under test takes from the environment the tests run in: where programs and their
# libraries are found. Nothing else of a developer's desktop comes in: not its session bus, its
# display, its Qt, input-method or locale settings, nor its data folders.
PASSED_ON = ("PATH", "LD_LIBRARY_PATH")
# The folders of a user's own, each in the environment variable that names it.
USER_FOLDERS = {"HOME": "home", "XDG_DATA_HOME": "data", "XDG_CONFIG_HOME": "config",
                "XDG_CACHE_HOME": "cache", "XDG_STATE_HOME": "state", "XDG_RUNTIME_DIR": "runtime"}
# An address no bus library can reach. Unset, the D-Bus library would look for a bus in the
# runtime folder and then start one of its own for the X display (dbus-launch, when installed),
# which outlives the program and, under strace -f, holds the trace open.
NO_SESSION_BUS = "disabled:"


def own_environment(folder):
    """The environment of a program under test, with its user's folders made, empty, in `folder`,
    the C locale in UTF-8, and no session bus."""
    env = {name: os.environ[name] for name in PASSED_ON if name in os.environ}
    for name, sub in USER_FOLDERS.items():
        env[name] = os.path.join(folder, sub)
        os.makedirs(env[name], mode=0o700, exist_ok=True)
    env.update(LANG="C.UTF-8", DBUS_SESSION_BUS_ADDRESS=NO_SESSION_BUS)
    return env


def dev(v):
    """The device pixel a logical coordinate starts at, rounded as the program rounds it."""
    return math.floor(v * SCALE + 0.5)


class TableZoom:
    """Where the table shows in a client area: the zoom z and the device pixels from the client's
    corner to the table's. The table is shown at the largest z that fits above the button bar, z
    times the display scale a whole number of 24ths, at least 1 where the design size fits,
    centred on a device pixel."""

    def __init__(self, client_w=None, client_h=None):
        self.z, self.x, self.y = 1, 0, 0
        if client_w is None:
            return
        room_w, room_h = client_w, client_h - PANEL_H
        fit = min(room_w / TABLE_W, room_h / TABLE_H)
        z = max(1, math.floor(fit * SCALE * 24 + 1e-9)) / (24 * SCALE)
        self.z = max(z, 1) if fit >= 1 else z
        self.x = math.floor((room_w - TABLE_W * self.z) / 2 * SCALE + 0.5)
        self.y = math.floor((room_h - TABLE_H * self.z) / 2 * SCALE + 0.5)

    def dev_x(self, x):
        return self.x + math.floor(x * self.z * SCALE + 0.5)

    def dev_y(self, y):
        return self.y + math.floor(y * self.z * SCALE + 0.5)


def spacing(n):
    """How far apart the cards of a column of n lie: closer than 30 where the column would
    otherwise run past the table's bottom edge, never closer than 24."""
    if n <= 1:
        return 30
    return max(24, min(30, (TABLE_H - CARD_H - slot_top(1)) // (n - 1)))


def card_top(p, n):
    """The top of the card at position p of a column of n cards."""
    return slot_top(1) + (p - 1) * spacing(n)


def client_dev(zoom, x, y):
    """The device pixel, from the client's corner, of a point in the window's coordinates: the
    table's (zoomed) above TABLE_H, the button bar's (in logical pixels of the client) below;
    Session.click_button and Shot.client_px take the client's own coordinates anywhere."""
    if y < TABLE_H:
        return zoom.dev_x(x), zoom.dev_y(y)
    return dev(x), dev(y)
CAPTION = "トランプソリテア　ネルヴォ　"
APP_TITLE = "Nelvo"
# The program's name to the desktop, and so its folder under XDG_DATA_HOME.
APP_ID = "jp.nelvo.Nelvo"

# Client geometry of the main window.
CLIENT_W, CLIENT_H = 872, 677
TABLE_W, TABLE_H = 872, 636
PANEL_H = CLIENT_H - TABLE_H
CARD_W, CARD_H = 72, 96
PANEL_TOP = TABLE_H
# Each button's name, left and top in the window's client area; all are 75 x 25.
BUTTONS = [("Start", 15, PANEL_TOP + 14), ("New game", 113, PANEL_TOP + 14),
           ("Give up", 214, PANEL_TOP + 14), ("Close", 786, PANEL_TOP + 11)]
BUTTON_W, BUTTON_H = 75, 25
START_BUTTON = (15 + BUTTON_W // 2, PANEL_TOP + 14 + BUTTON_H // 2)
CLOSE_BUTTON = (786 + BUTTON_W // 2, PANEL_TOP + 11 + BUTTON_H // 2)

TEAL = (0, 128, 128)
AQUA = (0, 255, 255)
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)


class TableLook:
    """A table of 見た目 → 場: its colour, and the mark of an empty column: solid in the mark's
    colour (the original) or a frame of it round the table's own colour."""

    def __init__(self, table, mark, solid):
        self.table, self.mark, self.solid = table, mark, solid


ORIGINAL_TABLE = TableLook(TEAL, AQUA, True)
GREEN_TABLE = TableLook((0x1E, 0x6B, 0x35), (0x6C, 0xB0, 0x7E), False)


class TestFailure(Exception):
    pass


class TestSkipped(Exception):
    """The case cannot run here; its message says why. The test exits with SKIPPED."""


SKIPPED = 77


def check(condition, message):
    if not condition:
        raise TestFailure(message)


def slot_left(column):
    return 80 * column - 40


def slot_top(position):
    return 30 * position


class Shot:
    """One screenshot of the whole screen, 8 bits per channel."""

    def __init__(self, data, origin, zoom=None, art=None, look=ORIGINAL_TABLE):
        self.data = data
        self.look = look
        self.ox, self.oy = origin
        self.zoom = zoom or TableZoom()
        # The card sheet at the zoom (width, height, RGB bytes), where a card's edges are read
        # against it: below zoom 1 the art's white last column and row need not show.
        self.art = art

    def screen_px(self, x, y):
        i = 3 * (y * SCREEN_W + x)
        return tuple(self.data[i:i + 3])

    def px(self, x, y):
        """The pixel at client coordinates of the main window (client_dev)."""
        dx, dy = client_dev(self.zoom, x, y)
        return self.screen_px(self.ox + dx, self.oy + dy)

    def client_px(self, x, y):
        """The pixel at logical coordinates of the client area, whatever the zoom."""
        return self.screen_px(self.ox + dev(x), self.oy + dev(y))

    def px_left_of(self, x, y):
        """The last device pixel before the table's column x, on the row of y: a card's right
        edge, whatever the zoom makes of its last logical pixel."""
        dx, dy = client_dev(self.zoom, x, y)
        return self.screen_px(self.ox + dx - 1, self.oy + dy)

    def edge_px(self, k, left, top, x, y):
        """What card k lying at left, top shows at the last device pixel before column x (its
        right edge) or above row y (its bottom edge), whichever of them lies at the card's edge:
        white, or the card art's pixel there."""
        if self.art is None:
            return WHITE
        w, _, pixels = self.art
        ratio = self.zoom.z * SCALE
        cw, ch = round(CARD_W * ratio), round(CARD_H * ratio)
        ix = min(self.zoom.dev_x(x) - self.zoom.dev_x(left), cw) - (x == left + CARD_W)
        iy = min(self.zoom.dev_y(y) - self.zoom.dev_y(top), ch) - (y == top + CARD_H)
        sx, sy = round(CARD_W * (k % 13) * ratio) + ix, round(CARD_H * (k // 13) * ratio) + iy
        i = 3 * (sy * w + sx)
        return tuple(pixels[i:i + 3])

    def px_above(self, x, y):
        """The last device pixel above the table's row y, on the column of x."""
        dx, dy = client_dev(self.zoom, x, y)
        return self.screen_px(self.ox + dx, self.oy + dy - 1)

    def client_rows(self, x0, y0, w, h):
        """The rows of a client rectangle as byte strings, 3 bytes a pixel (in device pixels, one
        row for each logical row)."""
        out = []
        for y in range(y0, y0 + h):
            i = 3 * ((self.oy + dev(y)) * SCREEN_W + self.ox + dev(x0))
            out.append(self.data[i:i + 3 * (dev(x0 + w) - dev(x0))])
        return out

    def save_png(self, path):
        subprocess.run(["convert", "-size", f"{SCREEN_W}x{SCREEN_H}", "-depth", "8", "rgb:-", path],
                       input=self.data, check=True)


def count_colour(rows, colour):
    """How many pixels of the given colour the rows hold (aligned on pixel boundaries)."""
    needle = bytes(colour)
    n = 0
    for row in rows:
        i = row.find(needle)
        while i >= 0:
            if i % 3 == 0:
                n += 1
                i = row.find(needle, i + 3)
            else:
                i = row.find(needle, i + 1)
    return n


def is_ink(p):
    return sum(p) < 3 * 128


def button_face(shot, name, left, top):
    """Checks the raised bevel of a 75 x 25 button at left, top; returns the width of its caption's ink."""
    face = shot.px(left + BUTTON_W // 2, top + 2)
    outside = [shot.px(left - 1, top + 12), shot.px(left + BUTTON_W, top + 12),
               shot.px(left + 12, top - 1), shot.px(left + 12, top + BUTTON_H)]
    # The classic bevel lies one pixel inside the button (room for the default-button frame):
    # white along the top and left, black along the bottom and right.
    check(shot.px(left + 1, top + 1) == WHITE and shot.px(left + 1, top + BUTTON_H - 3) == WHITE
          and shot.px(left + BUTTON_W - 3, top + 1) == WHITE,
          f"{name}: no light bevel at the top left of {left},{top}")
    check(shot.px(left + BUTTON_W - 2, top + BUTTON_H - 2) == BLACK
          and shot.px(left + 2, top + BUTTON_H - 2) == BLACK and shot.px(left + BUTTON_W - 2, top + 2) == BLACK,
          f"{name}: no dark bevel at the bottom right of {left},{top}")
    check(all(p == face and not is_ink(p) for p in outside),
          f"{name}: the panel does not surround the button at {left},{top}: {outside} face {face}")
    # The caption, centred: the span of columns holding dark pixels, inside any focus frame.
    ink = [x for x in range(left + 6, left + BUTTON_W - 6)
           if any(is_ink(shot.px(x, y)) for y in range(top + 6, top + BUTTON_H - 6))]
    check(ink, f"{name}: no caption on the button at {left},{top}")
    return ink[-1] - ink[0] + 1


def button_bar(shot):
    """Checks the four buttons in their places; returns the widths of their captions by name."""
    return {name: button_face(shot, name, x, y) for name, x, y in BUTTONS}


def table_mismatch(shot, columns):
    """Where the table on the screen differs from a position (ten columns of cards, the first
    card dealt first), or None when it shows just that position, every card at rest in its
    slot and none highlighted. Only what every face has is read: the table's colour (the shot's
    look) around the cards, the marks of empty columns and the one-pixel white edge at each
    card's right and bottom."""
    def column_is(x, y0, y1, colour):
        # Below zoom 1 neighbouring logical rows may share a device row: only those whose device
        # row lies in the span's own are read.
        y0, y1 = max(y0, 0), min(y1, TABLE_H)
        top, bottom = shot.zoom.dev_y(y0), shot.zoom.dev_y(y1)
        for y in range(y0, y1):
            if top <= shot.zoom.dev_y(y) < bottom and shot.px(x, y) != colour:
                return y
        return None

    table = shot.look.table
    # The table's strips between the columns and at both sides run its full height.
    for x in [20] + [slot_left(c) + CARD_W + 4 for c in range(1, 11)]:
        y = column_is(x, 0, TABLE_H, table)
        if y is not None:
            return f"not the table at {x},{y} between the columns: {shot.px(x, y)}"
    for c, column in enumerate(columns, start=1):
        left, n = slot_left(c), len(column)
        y = column_is(left + CARD_W // 2, 0, slot_top(1), table)
        if y is not None:
            return f"column {c}: not the table above the column at {left + CARD_W // 2},{y}"
        if n == 0 and shot.look.solid:
            for x in range(left, left + CARD_W, 7):
                y = column_is(x, slot_top(1), slot_top(1) + CARD_H, shot.look.mark)
                if y is not None:
                    return f"column {c} is empty but its mark is not solid at {x},{y}: {shot.px(x, y)}"
            below = slot_top(1) + CARD_H
        elif n == 0:
            # A frame of two tones, the outer in the mark's colour, round the table's colour.
            x = left + CARD_W // 2
            if shot.px(x, slot_top(1)) != shot.look.mark:
                return f"column {c} is empty but its mark has no frame at {x},{slot_top(1)}: {shot.px(x, slot_top(1))}"
            y = column_is(x, slot_top(1) + 2, slot_top(1) + CARD_H - 2, table)
            if y is not None:
                return f"column {c} is empty but its mark is not the table inside at {x},{y}: {shot.px(x, y)}"
            below = slot_top(1) + CARD_H
        else:
            # The visible strip of every card but the last, then the whole last card.
            for p in range(1, n + 1):
                top = card_top(p, n)
                bottom = top + (CARD_H if p == n else spacing(n))
                k = column[p - 1]
                y = next((y for y in range(top, min(bottom, TABLE_H))
                          if shot.zoom.dev_y(y) < shot.zoom.dev_y(bottom)
                          and shot.px_left_of(left + CARD_W, y) != shot.edge_px(k, left, top, left + CARD_W, y)), None)
                if y is not None:
                    return (f"column {c}: no white edge of card {p} of {n} at {left + CARD_W - 1},{y}: "
                            f"{shot.px_left_of(left + CARD_W, y)}")
            below = card_top(n, n) + CARD_H
            if below - 1 < TABLE_H:
                k, top = column[-1], card_top(n, n)
                # Below zoom 1 the card's last logical columns may start past its last device pixel.
                x = next((x for x in range(left, left + CARD_W)
                          if shot.zoom.dev_x(x) < shot.zoom.dev_x(left + CARD_W)
                          and shot.px_above(x, below) != shot.edge_px(k, left, top, x, below)), None)
                if x is not None:
                    return f"column {c}: no white bottom edge of its last card at {x},{below - 1}"
        for x in (left, left + CARD_W // 2, left + CARD_W - 1):
            y = column_is(x, below, TABLE_H, table)
            if y is not None:
                return f"column {c}: not the table below the column at {x},{y}: {shot.px(x, y)}"
    return None


def loose_card_top(edge, resting):
    """The top of a card seen wholly apart below the first `resting` cards of a column (a card on its
    way down), or None. `edge` holds the pixels down the column's edge line (Session.edge_line),
    which the cards' white right edges cover over their full height."""
    y = slot_top(resting) + CARD_H if resting else slot_top(1)
    while y < TABLE_H and edge[y] == WHITE:  # the resting cards, or a card still touching them
        y += 1
    while y < TABLE_H and edge[y] != WHITE:
        y += 1
    top = y
    while y < TABLE_H and edge[y] == WHITE:
        y += 1
    return top if y - top == CARD_H and y < TABLE_H else None


def enter_closes(s, box, title=f"^{APP_TITLE}$", what="the box", key="Return"):
    """Gives a box of a session (X11 or Wayland) the focus and presses Enter (or the key given):
    no window titled `title` may be left 5 s later."""
    s.focus(box)
    s.key(key)
    deadline = time.monotonic() + 5
    while s.find_windows(title):
        check(time.monotonic() < deadline, f"{'Enter' if key == 'Return' else key} did not close {what}")
        time.sleep(0.05)


def only_resting(edge, resting):
    """Whether a column's edge line (as for loose_card_top) shows its first `resting` cards and no
    card below them: a fall off the column is over."""
    bottom = slot_top(resting) + CARD_H if resting else slot_top(1)
    return all(p != WHITE for p in edge[bottom:])


class _XImage(ctypes.Structure):

    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
                ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong),
                ("obdata", ctypes.c_void_p), ("create_image", ctypes.c_void_p),
                ("destroy_image", ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p))]


class ScreenReader:
    """Reads rectangles of the root window as RGB bytes, 3 a pixel, row by row."""

    Z_PIXMAP, ALL_PLANES, LSB_FIRST = 2, 0xFFFFFFFF, 0

    def __init__(self, display):
        name = ctypes.util.find_library("X11")
        check(name, "libX11 is missing")
        self.x = ctypes.CDLL(name)
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XGetImage.restype = ctypes.POINTER(_XImage)
        self.x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                     ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.display = self.x.XOpenDisplay(display.encode())
        check(self.display, f"cannot open display {display}")
        self.root = self.x.XDefaultRootWindow(self.display)

    def grab(self, x, y, w, h):
        image = self.x.XGetImage(self.display, self.root, x, y, w, h, self.ALL_PLANES, self.Z_PIXMAP)
        check(image, f"GetImage {w}x{h}+{x}+{y} failed")
        try:
            im = image.contents
            check(im.bits_per_pixel == 32 and im.byte_order == self.LSB_FIRST and im.red_mask == 0xFF0000,
                  "the screen is not 24-bit colour in 32-bit little-endian pixels")
            raw = ctypes.string_at(im.data, im.bytes_per_line * h)
            if im.bytes_per_line != 4 * w:
                raw = b"".join(raw[r * im.bytes_per_line:r * im.bytes_per_line + 4 * w] for r in range(h))
        finally:
            image.contents.destroy_image(ctypes.cast(image, ctypes.c_void_p))
        rgb = bytearray(3 * w * h)
        rgb[0::3], rgb[1::3], rgb[2::3] = raw[2::4], raw[1::4], raw[0::4]
        return bytes(rgb)

    def close(self):
        if self.display:
            self.x.XCloseDisplay(self.display)
            self.display = None


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]


class Session:
    """Xvfb on a free display, with the window manager NELVO_X11_WM names if any, and the program
    under test started in it (as `argv0` when that is given, or under the command `wrapper`, such
    as strace), with a session bus of its own when `session_bus` is true (by default, when
    NELVO_X11_SESSION_BUS is 1)."""

    def __init__(self, program, argv0=None, session_bus=None, wrapper=()):
        self.program = os.path.abspath(program)
        self.argv0 = argv0 or self.program
        self.wrapper = list(wrapper)
        check(os.access(self.program, os.X_OK), f"no program at {self.program}")
        self.wm_name = os.environ.get("NELVO_X11_WM")
        self.session_bus = os.environ.get("NELVO_X11_SESSION_BUS") == "1" if session_bus is None else session_bus
        for tool in ("Xvfb", "xdotool", "xwininfo", "xdpyinfo", "xprop", "xev", "stdbuf", "convert") + \
                ((self.wm_name,) if self.wm_name else ()) + (("dbus-daemon",) if self.session_bus else ()):
            check(shutil.which(tool), f"{tool} is missing; run scripts/install-deps.sh")
        self.tmp = tempfile.mkdtemp(prefix="nelvo-x11-")
        os.chmod(self.tmp, 0o700)
        self.environment = own_environment(os.path.join(self.tmp, "user"))
        # What the program's environment has beside the session's, the tools' (a test's choice
        # of language), and the main window's caption, by which the session finds it.
        self.program_environment = {}
        self.caption = CAPTION
        self.bus = None
        self.xvfb = None
        self.wm = None
        self.root_watch = None
        self.proc = None
        self.display = None
        self.window = None
        self.screen = None
        self.origin = (0, 0)
        self.zoom = TableZoom()
        self.art = None
        self.look = ORIGINAL_TABLE

    # ---- life cycle ----

    def __enter__(self):
        try:
            self._start_server()
            if self.session_bus:
                self._start_session_bus()
            if self.wm_name:
                self._start_window_manager()
            self._watch_root()
            self.start_program()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, kind, value, tb):
        if kind is not None and self.display is not None:
            try:
                self.shot().save_png(os.path.join(self.tmp, "failure.png"))
                print(f"the screen at the failure and the program's output are in {self.tmp}", file=sys.stderr)
            except Exception as e:  # the server may be gone; the failure itself matters more
                print(f"no screenshot at the failure: {e}", file=sys.stderr)
        self.close()
        if kind is None:
            shutil.rmtree(self.tmp, ignore_errors=True)
        return False

    def _start_server(self):
        # Displays 90..199, from a random start so that parallel runs seldom meet; a display
        # that another server takes first makes ours exit, and we go on to the next.
        first = random.randrange(110)
        for i in range(110):
            n = 90 + (first + i) % 110
            if os.path.exists(f"/tmp/.X{n}-lock") or os.path.exists(f"/tmp/.X11-unix/X{n}"):
                continue
            with open(os.path.join(self.tmp, f"xvfb-{n}.log"), "w") as log:
                # No reset when the last client leaves: a probe's exit must not restart the server.
                server = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", f"{SCREEN_W}x{SCREEN_H}x24",
                                           "-nolisten", "tcp", "-noreset"], stdout=log, stderr=log)
            deadline = time.monotonic() + 10
            while time.monotonic() < deadline and server.poll() is None:
                probe = subprocess.run(["xdpyinfo", "-display", f":{n}"], stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL, timeout=10)
                if probe.returncode == 0 and server.poll() is None and self._owns(n, server):
                    self.xvfb, self.display = server, f":{n}"
                    self.screen = ScreenReader(self.display)
                    return
                time.sleep(0.05)
            if server.poll() is None:
                server.terminate()
                server.wait()
        raise TestFailure("found no free display for Xvfb in :90..:199")

    def _start_session_bus(self):
        """A session bus of the session's own, as a desktop has one: the standard session
        configuration, so that the services it knows (the accessibility bus) start when asked
        for, in the session's environment and on its display. The bus and what it starts form a
        process group, which close() ends."""
        socket = os.path.join(self.environment["XDG_RUNTIME_DIR"], "bus")
        with open(os.path.join(self.tmp, "bus.log"), "w") as log:
            self.bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address",
                                         f"--address=unix:path={socket}"], env=self.env(), stdout=subprocess.PIPE,
                                        stderr=log, text=True, start_new_session=True)
        address = self.bus.stdout.readline().strip()
        check(address, f"dbus-daemon gave no address and ended with status {self.bus.poll()}")
        self.environment["DBUS_SESSION_BUS_ADDRESS"] = address

    def _start_window_manager(self):
        if self.wm_name == "i3":
            # The smallest configuration: the system's starts a set-up wizard and a status bar.
            config = os.path.join(self.tmp, "i3.conf")
            with open(config, "w") as f:
                f.write("# i3 config file (v4)\nfont pango:monospace 8\n")
            command = ["i3", "-c", config]
        else:
            command = [self.wm_name, "--sm-disable"]
        log = open(os.path.join(self.tmp, "wm.log"), "w")
        self.wm = subprocess.Popen(command, env=self.env(), stdout=log, stderr=log)
        log.close()
        deadline = time.monotonic() + 10
        # A manager announces itself on the root window once it manages the screen.
        while "window id" not in self.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK").stdout:
            check(self.wm.poll() is None, f"{self.wm_name} ended with status {self.wm.returncode}")
            check(time.monotonic() < deadline, f"{self.wm_name} did not take the screen within 10 s")
            time.sleep(0.05)

    def _watch_root(self):
        """Records what happens to the windows on the root window (xev, line by line): where each
        is mapped and moved, for toplevel_moves()."""
        self.root_events = os.path.join(self.tmp, "root-events.txt")
        with open(self.root_events, "w") as out:
            self.root_watch = subprocess.Popen(["stdbuf", "-oL", "xev", "-root", "-event", "substructure",
                                                "-event", "property"],
                                               env=self.env(), stdout=out, stderr=subprocess.STDOUT)
        # A property set on the root window shows when xev listens.
        deadline = time.monotonic() + 10
        while True:
            self.run("xprop", "-root", "-f", "_NELVO_TEST_READY", "8s", "-set", "_NELVO_TEST_READY", "yes")
            with open(self.root_events) as f:
                if "PropertyNotify" in f.read():
                    break
            check(self.root_watch.poll() is None, "xev ended at once")
            check(time.monotonic() < deadline, "xev did not start within 10 s")
            time.sleep(0.02)

    def toplevel(self, window):
        """The window's top-level window: its frame, under a window manager."""
        while True:
            out = self.run("xwininfo", "-tree", "-id", str(window)).stdout
            m = re.search(r"Root window id: (0x[0-9a-f]+).*Parent window id: (0x[0-9a-f]+)", out, re.S)
            check(m, f"no parent of window {window}")
            if m.group(1) == m.group(2):
                return window
            window = int(m.group(2), 16)

    def root_notices(self):
        """The X server's notices on the root window so far, one string each."""
        with open(self.root_events) as f:
            return f.read().split("\n\n")

    def windows_noticed(self, kind):
        """The windows named in the root window's notices of one kind (MapNotify, ReparentNotify: a
        window manager taking a window in), in order."""
        pattern = re.compile(r"\s*" + kind + r" event.*?event 0x[0-9a-f]+, window (0x[0-9a-f]+)", re.S)
        return [int(m.group(1), 16) for m in map(pattern.match, self.root_notices()) if m]

    def toplevel_moves(self, window):
        """Where the window's top-level window (its frame, under a window manager) was when it was
        mapped, then every place it was moved to, as the X server announced them."""
        toplevel = self.toplevel(window)
        events = self.root_notices()
        pattern = re.compile(r"(CreateNotify|MapNotify|ConfigureNotify) event.*?(?:event|parent) 0x[0-9a-f]+, "
                             r"window (0x[0-9a-f]+), (?:override|\((-?\d+),(-?\d+)\))", re.S)
        place, positions = None, []
        for e in events:
            m = pattern.search(e)
            if not m or int(m.group(2), 16) != toplevel:
                continue
            if m.group(1) != "MapNotify":
                place = (int(m.group(3)), int(m.group(4)))
            if m.group(1) == "MapNotify" or positions:
                positions.append(place)
        return positions

    @staticmethod
    def _owns(n, server):
        """Whether the display's lock names our server, not one that started there at the same time."""
        try:
            with open(f"/tmp/.X{n}-lock") as lock:
                return int(lock.read().strip()) == server.pid
        except (OSError, ValueError):
            return False

    def env(self):
        env = dict(self.environment, DISPLAY=self.display, QT_QPA_PLATFORM="xcb")
        if SCALE != 1:
            env["QT_SCALE_FACTOR"] = f"{SCALE:g}"
        return env

    def data_path(self, name=""):
        """Where the program keeps its file name in this session, or with no name its folder."""
        return os.path.join(self.environment["XDG_DATA_HOME"], APP_ID, name)

    def write_data(self, name, content):
        """The program's kept file name, as an earlier run would have left it: text or bytes."""
        os.makedirs(self.data_path(), exist_ok=True)
        with open(self.data_path(name), "wb" if isinstance(content, bytes) else "w") as f:
            f.write(content)

    def start_program(self):
        if self.proc is not None:
            self.program_log.close()
        self.program_log = open(os.path.join(self.tmp, "program.log"), "a")
        command = self.wrapper + [self.program] if self.wrapper else [self.argv0]
        self.proc = subprocess.Popen(command, executable=None if self.wrapper else self.program,
                                     env=dict(self.env(), **self.program_environment),
                                     stdout=self.program_log, stderr=subprocess.STDOUT)
        self.window = self.wait_for_window(f"^{self.caption}$", timeout=15, interval=0.005)
        self.follow_size()
        # Mapped is not yet painted.
        self.wait_for(self.painted, 10, "the painted main window")

    def painted(self, shot):
        """Whether the main window shows painted: the light top edge of the classic button bar."""
        return shot.client_px(TABLE_W // 2, self.panel_top) == WHITE

    def resize_client(self, w, h, settle=0.6):
        """Gives the window a client area of w x h logical pixels at the screen's top left (where
        it was centred it could reach past the screen), and waits for the pictures to be drawn
        again at the zoom."""
        self.xdotool("windowmove", "--sync", self.window, 0, 0)
        self.xdotool("windowsize", "--sync", self.window, dev(w), dev(h))
        self.follow_size()
        time.sleep(settle)

    def follow_size(self):
        """Reads the window's place and size again, after it changed: where its client area is,
        where the table shows in it and where the button bar is."""
        geo = self.frame_geometry(self.window)
        self.origin = (geo["client_x"], geo["client_y"])
        self.client_w = round(geo["client_w"] / SCALE)
        self.zoom = TableZoom(geo["client_w"] / SCALE, geo["client_h"] / SCALE)
        # The button bar keeps to the bottom of a window that a tiling manager makes taller.
        self.panel_top = PANEL_TOP + round(geo["client_h"] / SCALE) - CLIENT_H
        return geo

    def close(self):
        if self.screen is not None:
            self.screen.close()
        if self.proc is not None and self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        if self.proc is not None:
            self.program_log.close()
        if self.root_watch is not None and self.root_watch.poll() is None:
            self.root_watch.terminate()
            self.root_watch.wait()
        if self.wm is not None and self.wm.poll() is None:
            self.wm.terminate()
            self.wm.wait()
        if self.bus is not None:
            if self.bus.poll() is None:
                os.killpg(self.bus.pid, signal.SIGTERM)
                self.bus.wait()
            self.bus.stdout.close()
        if self.xvfb is not None and self.xvfb.poll() is None:
            self.xvfb.terminate()
            try:
                self.xvfb.wait(5)
            except subprocess.TimeoutExpired:
                self.xvfb.kill()
                self.xvfb.wait()

    def wait_exit(self, timeout=10):
        """The program's exit status, waiting for it to end."""
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            raise TestFailure(f"the program did not end within {timeout} s")

    # ---- windows ----

    def run(self, *args):
        try:
            return subprocess.run(list(args), env=self.env(), capture_output=True, text=True, timeout=20)
        except subprocess.TimeoutExpired:
            raise TestFailure(f"{' '.join(args)} did not return within 20 s")

    def find_windows(self, name_regex):
        r = self.run("xdotool", "search", "--onlyvisible", "--name", name_regex)
        return [int(w) for w in r.stdout.split()]

    def wait_for_window(self, name_regex, timeout=10, exclude=(), interval=0.05):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.proc.poll() is not None:
                raise TestFailure(f"the program ended with status {self.proc.returncode} "
                                  f"before a window {name_regex!r} showed")
            found = [w for w in self.find_windows(name_regex) if w not in exclude]
            if found:
                check(len(found) == 1, f"more than one window {name_regex!r}: {found}")
                return found[0]
            time.sleep(interval)
        raise TestFailure(f"no window {name_regex!r} within {timeout} s")

    def geometry(self, window):
        """Absolute position and size of a window, from xwininfo."""
        out = self.run("xwininfo", "-id", str(window)).stdout
        field = lambda label: int(re.search(label + r":\s+(-?\d+)", out).group(1))
        return {"x": field("Absolute upper-left X"), "y": field("Absolute upper-left Y"),
                "w": field("Width"), "h": field("Height")}

    def frame_geometry(self, window):
        """Position and size of a window's frame, title bar and borders included, as the window
        manager gives them (_NET_FRAME_EXTENTS; none without a manager), and where its client
        area starts."""
        geo = self.geometry(window)
        out = self.run("xprop", "-id", str(window), "_NET_FRAME_EXTENTS").stdout
        m = re.search(r"= (\d+), (\d+), (\d+), (\d+)", out)
        left, right, top, bottom = map(int, m.groups()) if m else (0, 0, 0, 0)
        return {"x": geo["x"] - left, "y": geo["y"] - top, "w": geo["w"] + left + right,
                "h": geo["h"] + top + bottom, "client_x": geo["x"], "client_y": geo["y"],
                "client_w": geo["w"], "client_h": geo["h"]}

    def focus(self, window=None):
        self.xdotool("windowfocus", "--sync", window or self.window)

    def set_maximised(self, on, window=None):
        """Asks the window manager to maximise a window (the program's, unless another is given),
        or to restore it, as a title bar's button would: a _NET_WM_STATE message to the root window."""
        x, display = self.screen.x, self.screen.display
        x.XInternAtom.restype = ctypes.c_ulong
        x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
        x.XFlush.argtypes = [ctypes.c_void_p]
        atom = lambda name: x.XInternAtom(display, name, 0)
        event = _ClientMessage(type=33, send_event=1, display=display, window=window or self.window,
                               message_type=atom(b"_NET_WM_STATE"), format=32)
        event.data[:] = [1 if on else 0, atom(b"_NET_WM_STATE_MAXIMIZED_VERT"), atom(b"_NET_WM_STATE_MAXIMIZED_HORZ"),
                         1, 0]
        substructure = (1 << 19) | (1 << 20)
        check(x.XSendEvent(display, self.screen.root, 0, substructure, ctypes.byref(event)), "XSendEvent failed")
        x.XFlush(display)

    # ---- input, in client coordinates of the main window ----

    def xdotool(self, *args):
        r = self.run("xdotool", *[str(a) for a in args])
        check(r.returncode == 0, f"xdotool {' '.join(map(str, args))}: {r.stderr}")

    def click(self, x, y):
        self.xdotool("mousemove", *self.at(x, y), "click", "1")

    def click_button(self, name):
        """Clicks the middle of a button of the bar (BUTTONS), where the window's size has put
        it: 終了 keeps its distance from the right edge, the others theirs from the left."""
        left, top = next((x, y) for n, x, y in BUTTONS if n == name)
        if name == "Close":
            left += self.client_w - CLIENT_W
        x, y = left + BUTTON_W // 2, top - PANEL_TOP + self.panel_top + BUTTON_H // 2
        self.xdotool("mousemove", self.origin[0] + dev(x), self.origin[1] + dev(y), "click", "1")

    def key(self, name):
        self.xdotool("key", name)

    def drag(self, start, end, steps=6):
        """Press at start, move to end in a few steps, release there."""
        (x0, y0), (x1, y1) = start, end
        args = ["mousemove", *self.at(x0, y0), "mousedown", "1", "sleep", "0.02"]
        for i in range(1, steps + 1):
            x = x0 + (x1 - x0) * i // steps
            y = y0 + (y1 - y0) * i // steps
            args += ["mousemove", *self.at(x, y), "sleep", "0.01"]
        args += ["mouseup", "1"]
        self.xdotool(*args)

    def at(self, x, y):
        """The screen pixel of a point of the window (client_dev)."""
        dx, dy = client_dev(self.zoom, x, y)
        return self.origin[0] + dx, self.origin[1] + dy

    def ox(self, x):
        return self.at(x, 0)[0]

    def oy(self, y):
        return self.at(0, y)[1]

    # ---- the screen ----

    def shot(self):
        return Shot(self.screen.grab(0, 0, SCREEN_W, SCREEN_H), self.origin, self.zoom, self.art, self.look)

    def edge_line(self, column):
        """The pixels down the table along the right edge of a column's cards, read on their own
        so that they can be polled many times while a card falls."""
        top = self.oy(0)
        data = self.screen.grab(self.ox(slot_left(column) + CARD_W) - 1, top, 1, self.oy(TABLE_H - 1) + 1 - top)
        return [tuple(data[3 * (self.oy(y) - top):3 * (self.oy(y) - top) + 3]) for y in range(TABLE_H)]

    def wait_for(self, predicate, timeout, what, interval=0.05):
        """Screenshots until predicate(shot) holds; returns that shot."""
        deadline = time.monotonic() + timeout
        while True:
            s = self.shot()
            if predicate(s):
                return s
            if time.monotonic() > deadline:
                raise TestFailure(f"{what}: not seen within {timeout} s")
            time.sleep(interval)

    def wait_for_table(self, position, timeout, what):
        """Screenshots until the table shows the position (table_mismatch); the last difference
        seen is told when it does not."""
        seen = []
        try:
            return self.wait_for(lambda shot: seen.append(table_mismatch(shot, position)) or seen[-1] is None,
                                 timeout, what)
        except TestFailure as e:
            raise TestFailure(f"{e}; {seen[-1]}") from None


def main(cases):
    """Runs the case named by argv[2] with the program at argv[1]; exit status 0 on success."""
    if len(sys.argv) != 3 or sys.argv[2] not in cases:
        sys.exit(f"usage: {sys.argv[0]} PROGRAM {{{'|'.join(cases)}}}")
    started = time.monotonic()
    try:
        cases[sys.argv[2]](sys.argv[1])
    except TestFailure as e:
        print(f"FAIL {sys.argv[2]}: {e}", file=sys.stderr)
        sys.exit(1)
    except TestSkipped as e:
        print(f"skipped {sys.argv[2]}: {e}")
        sys.exit(SKIPPED)
    print(f"ok {sys.argv[2]} ({time.monotonic() - started:.1f} s)")


if __name__ == "__main__":
    if len(sys.argv) < 4 or sys.argv[1] != "--own-environment":
        sys.exit(f"usage: {sys.argv[0]} --own-environment FOLDER COMMAND...")
    os.execvpe(sys.argv[3], sys.argv[3:], own_environment(sys.argv[2]))
