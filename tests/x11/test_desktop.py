#!/usr/bin/env python3
"""How the program shows itself to the desktop: the class its window gives the window manager and
task bars, matched to the desktop entry, its icon, and the title it takes from its program file;
with デスクトップに合わせる kept, the desktop's dark colours on its bar, its boxes and its help."""

import os
import re
import shutil
import tempfile
import time

import xsession as xs
from xsession import check

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
DESKTOP_ENTRY = os.path.join(SOURCE, "packaging", "jp.nelvo.Nelvo.desktop")
GIVE_UP_BUTTON = (214 + xs.BUTTON_W // 2, xs.PANEL_TOP + 14 + xs.BUTTON_H // 2)
HELP_TITLE = "ネルヴォの遊び方"
# A dark desktop as KDE keeps its colour scheme, and a player's settings with デスクトップに合わせる.
DARK_BUTTON = (55, 60, 66)
DARK_SCHEME = ("[Colors:Window]\nBackgroundNormal=42,46,50\nForegroundNormal=232,232,232\n"
               "[Colors:Button]\nBackgroundNormal=55,60,66\nForegroundNormal=238,238,238\n"
               "[Colors:View]\nBackgroundNormal=30,33,36\nForegroundNormal=224,224,224\n")
DESKTOP_LOOK = ("Nelvo settings 7\nsize 0 0\nmaximised 0\nfullscreen 0\nwinnable 0\nsound 0\n"
                "fourcolours 0\nlargeindex 0\nverdict 1\ntable 0\nanimation 0\ndesktoplook 1\nend\n")


def desktop_entry_key(key):
    with open(DESKTOP_ENTRY, encoding="utf-8") as f:
        m = re.search(rf"^{key}=(.*)$", f.read(), re.M)
    check(m, f"the desktop entry has no {key}")
    return m.group(1)


def icon_sizes(xprop_output):
    """The sizes of the pictures in a _NET_WM_ICON property, and whether each has an opaque pixel:
    the property is width, height, then width x height ARGB values, repeated."""
    values = [int(v) for v in re.findall(r"\d+", xprop_output.split("=", 1)[1])]
    sizes = []
    while len(values) >= 2:
        w, h = values[0], values[1]
        pixels = values[2:2 + w * h]
        check(len(pixels) == w * h, f"a {w} x {h} icon with {len(pixels)} pixels")
        sizes.append((w, h, any(p >> 24 for p in pixels)))
        values = values[2 + w * h:]
    return sizes


class DarkDesktop(xs.Session):
    """A session on a dark desktop whose player kept デスクトップに合わせる."""

    def painted(self, shot):
        return shot.client_px(xs.TABLE_W // 2, self.panel_top + 3) == DARK_BUTTON


def dark_share(geo, grab):
    """The share of a window's pixels that are dark."""
    data = grab(geo["x"], geo["y"], geo["w"], geo["h"])
    return sum(1 for i in range(0, len(data), 3) if max(data[i:i + 3]) < 90) / (geo["w"] * geo["h"])


def desktop_look(program):
    """The bar in the scheme's colour round the buttons and the status line, the table teal as
    ever; the box at the start (a kept game that cannot be read) and the help dark."""
    s = DarkDesktop(program)
    with open(os.path.join(s.environment["XDG_CONFIG_HOME"], "kdeglobals"), "w") as f:
        f.write(DARK_SCHEME)
    s.write_data("settings.txt", DESKTOP_LOOK)
    s.write_data("game.txt", bytes(range(256)) * 4)
    with s:
        shot = s.shot()
        bar = {x: shot.client_px(x, s.panel_top + 3) for x in range(300, 780, 20)}
        check(all(p == DARK_BUTTON for p in bar.values()), f"the bar is not the desktop's dark colour: {bar}")
        # The shower's cards lie here and there on it.
        teal = xs.count_colour(shot.client_rows(0, 0, xs.TABLE_W, xs.TABLE_H), xs.TEAL) / (xs.TABLE_W * xs.TABLE_H)
        check(teal > 0.3, f"the table is not teal: {teal:.0%} of it")
        for what, title, open_it in (("the box at the start", f"^{xs.APP_TITLE}$", lambda: None),
                                     ("the help", f"^{HELP_TITLE}$", lambda: (s.focus(), s.key("F1")))):
            open_it()
            window = s.wait_for_window(title, timeout=10, exclude=(s.window,))
            time.sleep(0.5)
            share = dark_share(s.geometry(window), s.screen.grab)
            check(share > 0.6, f"{what} is not dark: {share:.0%} of its pixels")
            xs.enter_closes(s, window, title, what, key="Escape")


def identity(program):
    """WM_CLASS names the desktop entry's window class; the window carries the program's icon."""
    entry_id = os.path.basename(DESKTOP_ENTRY)[:-len(".desktop")]
    check(desktop_entry_key("StartupWMClass") == entry_id,
          f"the entry's StartupWMClass is not its id {entry_id}")
    with xs.Session(program) as s:
        out = s.run("xprop", "-id", str(s.window), "WM_CLASS").stdout
        m = re.search(r'= "([^"]*)", "([^"]*)"', out)
        check(m, f"no WM_CLASS: {out}")
        check(m.group(2) == entry_id, f"WM_CLASS class {m.group(2)!r}, not the entry's {entry_id!r}")
        out = s.run("xprop", "-notype", "-id", str(s.window), "-len", "100000", "32c", "_NET_WM_ICON").stdout
        check("=" in out, f"no _NET_WM_ICON: {out}")
        sizes = icon_sizes(out)
        check((32, 32, True) in sizes, f"no 32 x 32 picture in _NET_WM_ICON: {sizes}")


def title_from_program_file(program):
    """Started through a symbolic link of another name, with yet another argv[0], the program still
    titles its boxes after the file it runs from."""
    folder = tempfile.mkdtemp(prefix="nelvo-link-")
    try:
        link = os.path.join(folder, "Kards.bin")
        os.symlink(os.path.abspath(program), link)
        expected = re.match(r"[^.]*", os.path.basename(os.path.realpath(program))).group(0)
        expected = expected[:1] + expected[1:].lower()
        with xs.Session(link, argv0="otherName") as s:
            s.click(*GIVE_UP_BUTTON)
            box = s.wait_for_window(".", timeout=5, exclude=(s.window,))
            title = s.run("xdotool", "getwindowname", str(box)).stdout.strip()
            check(title == expected, f"the box is titled {title!r}, not {expected!r}")
            xs.enter_closes(s, box, f"^{re.escape(expected)}$")
            s.click(*xs.CLOSE_BUTTON)
            status = s.wait_exit(10)
            check(status == 0, f"exit status {status}")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    xs.main({"identity": identity, "title_from_program_file": title_from_program_file, "desktop_look": desktop_look})
