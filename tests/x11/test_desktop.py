#!/usr/bin/env python3
"""How the program shows itself to the desktop: the class its window gives the window manager and
task bars, matched to the desktop entry, its icon, and the title it takes from its program file."""

import os
import re
import shutil
import tempfile

import xsession as xs
from xsession import check

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
DESKTOP_ENTRY = os.path.join(SOURCE, "packaging", "jp.nelvo.Nelvo.desktop")
GIVE_UP_BUTTON = (214 + xs.BUTTON_W // 2, xs.PANEL_TOP + 14 + xs.BUTTON_H // 2)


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
    xs.main({"identity": identity, "title_from_program_file": title_from_program_file})
