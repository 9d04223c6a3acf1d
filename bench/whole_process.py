#!/usr/bin/env python3
"""Whole-process figures of the game on a real X server, and the table of every figure.

On its own Xvfb (the real-window tests' session), the game and a bare Qt window with one
button (a compiled C++ program) are started the same way, by the same launcher, each with a
home and data folders of its own, made afresh for every start:

- start to window shown: from just before the program is executed to the MapNotify of its
  top-level window, seen by a listener on the root window (SubstructureNotifyMask); with no
  window manager, and again under openbox, where the top-level window is the frame the manager
  puts the program's window in; the game with no saved data, the same in English
  (LANG=en_US.UTF-8; the others run in the C locale, whose texts are Japanese) and with a game
  in progress kept from a run before (the same kept files each time), in each look kept in the
  settings (4色 with 大きな数字 on 緑; デスクトップに合わせる on a dark desktop), and with 効果音 kept on,
  playing on a PulseAudio server of the bench's own with a null sink (tests/sound's
  soundsession). Each start of the game is paired with a start of the bare window just before or
  just after it, by turns, and the figure is the median of the pairs' ratios;
- peak resident memory 2 s after the start: VmHWM from /proc/PID/status; and 2 s after a deal
  in a window full screen on a 3840 x 2160 screen (full screen as kept in its settings.txt);
  and after a deal and a stretch of the game at rest, with 効果音 off and on (its deal's cue
  played);
- CPU while the idle card shower runs (also full screen on 3840 x 2160), and CPU during a game
  with the pointer still (after a click on Start), with 効果音 off and on: utime + stime from
  /proc/PID/stat over a stretch of seconds, as a share of one core;
- a suit's fall: a kept game whose move taken back last clears spades from a column of twenty
  cards, made again with Ctrl+Y, timed from the key to the kept game's file being changed
  after the fall, less the same time for a move that clears nothing; at the designed size and
  full screen on 3840 x 2160 device pixels. Divided by the fall's one-pixel steps, it is set
  beside the offscreen benchmark's falling step.

With --offscreen, the medians of the offscreen benchmarks (nelvo_bench's JSON output) join the
table. Figures are medians; they are reported beside their goals, never judged.
"""

import argparse
import ctypes
import ctypes.util
import glob
import json
import os
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "x11"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "sound"))
import solver  # noqa: E402
import soundsession  # noqa: E402
import xsession as xs  # noqa: E402

REPARENT_NOTIFY = 21
MAP_NOTIFY = 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
XA_CARDINAL = 6
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


class MapListener:
    """Watches the root window of a display for top-level windows being mapped."""

    def __init__(self, display):
        self.x = ctypes.CDLL(ctypes.util.find_library("X11"))
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        self.x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x.XConnectionNumber.argtypes = [ctypes.c_void_p]
        self.x.XPending.argtypes = [ctypes.c_void_p]
        self.x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        self.x.XInternAtom.restype = ctypes.c_ulong
        self.x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        self.x.XGetWindowProperty.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long, ctypes.c_int,
            ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
            ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong))]
        self.x.XFree.argtypes = [ctypes.c_void_p]
        self.x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        # A window may be gone by the time it is looked at; Xlib's default handler would end the
        # process on the error that brings.
        self.ignore_errors = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)
        self.x.XSetErrorHandler(self.ignore_errors)
        self.display = self.x.XOpenDisplay(display.encode())
        xs.check(self.display, f"cannot open display {display}")
        self.x.XSelectInput(self.display, self.x.XDefaultRootWindow(self.display), SUBSTRUCTURE_NOTIFY_MASK)
        self.x.XSync(self.display, 0)
        self.fd = self.x.XConnectionNumber(self.display)
        self.pid_atom = self.x.XInternAtom(self.display, b"_NET_WM_PID", 0)
        # XEvent is a union padded to 24 longs; an XMapEvent has its window at byte 40.
        self.event = (ctypes.c_long * 24)()

    def drain(self):
        """Forgets the events seen so far."""
        while self.x.XPending(self.display):
            self.x.XNextEvent(self.display, self.event)

    def wait_mapped(self, pid, timeout=15):
        """The time of the MapNotify of the first top-level window that shows a window of process
        pid (that window, or the frame a window manager put it in), and the program's window."""
        deadline = time.monotonic() + timeout
        # The program's windows by the frames they were put in.
        framed = {}
        while True:
            while self.x.XPending(self.display):
                self.x.XNextEvent(self.display, self.event)
                seen = time.monotonic()
                kind = ctypes.c_int.from_buffer(self.event).value
                # XReparentEvent and XMapEvent: the window at long 5, the new parent at long 6.
                window = self.event[5]
                if kind == REPARENT_NOTIFY and self.window_pid(window) == pid:
                    framed[self.event[6]] = window
                elif kind == MAP_NOTIFY and window in framed:
                    return seen, framed[window]
                elif kind == MAP_NOTIFY and self.window_pid(window) == pid:
                    return seen, window
            left = deadline - time.monotonic()
            xs.check(left > 0, f"process {pid} mapped no window within {timeout} s")
            select.select([self.fd], [], [], left)

    def window_pid(self, window):
        kind, fmt = ctypes.c_ulong(), ctypes.c_int()
        count, after = ctypes.c_ulong(), ctypes.c_ulong()
        data = ctypes.POINTER(ctypes.c_ulong)()
        status = self.x.XGetWindowProperty(self.display, window, self.pid_atom, 0, 1, 0, XA_CARDINAL,
                                           ctypes.byref(kind), ctypes.byref(fmt), ctypes.byref(count),
                                           ctypes.byref(after), ctypes.byref(data))
        if status != 0 or not data:
            return None
        pid = data[0] if count.value == 1 else None
        self.x.XFree(data)
        return pid

    def close(self):
        self.x.XCloseDisplay(self.display)


class Server(xs.Session):
    """The real-window tests' Xvfb, with the given window manager or none, and programs started
    here one after another."""

    def __init__(self, program, wm=None):
        super().__init__(program)
        self.wm_name = wm

    def start_program(self):
        self.listener = MapListener(self.display)

    def launch(self, program, data=None, environment=None):
        """Starts the program with a home and user folders of its own, made afresh, its data
        folder a copy of the folder `data` when that is given, and `environment` added to the
        session's; returns its start time, its MapNotify time and its window."""
        self.listener.drain()
        self.program_log = open(os.path.join(self.tmp, "program.log"), "a")
        user = own_folders(tempfile.mkdtemp(dir=self.tmp))
        if data:
            shutil.copytree(data, user["XDG_DATA_HOME"], dirs_exist_ok=True)
        # The environment given overrides the user's own folders (a desktop's XDG_CONFIG_HOME).
        env = {**self.env(), **user, **(environment or {})}
        started = time.monotonic()
        self.proc = subprocess.Popen([program], env=env, stdout=self.program_log,
                                     stderr=subprocess.STDOUT)
        mapped, window = self.listener.wait_mapped(self.proc.pid)
        self.data = user["XDG_DATA_HOME"]
        return started, mapped, window

    def click_start(self, window):
        """Deals a game with Start and lets it paint."""
        geometry = self.geometry(window)
        self.origin = (geometry["x"], geometry["y"])
        self.click(*xs.START_BUTTON)
        time.sleep(0.5)

    def stop(self):
        """Ends the program as a session's end does (SIGTERM), which keeps a game in progress."""
        self.proc.terminate()
        self.proc.wait(10)
        self.program_log.close()
        self.proc = None

    def close(self):
        if getattr(self, "listener", None):
            self.listener.close()
            self.listener = None
        super().close()


def own_folders(folder):
    """A user's home and XDG folders, made empty in `folder`, by the variables that name them."""
    folders = {}
    for name, sub in xs.USER_FOLDERS.items():
        folders[name] = os.path.join(folder, sub)
        os.makedirs(folders[name], mode=0o700)
    return folders


def peak_resident_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    raise xs.TestFailure(f"no VmHWM for process {pid}")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # utime and stime are fields 14 and 15 of the line, 12 and 13 after the command's name.
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS


def main_thread_switches(pid):
    """How often the main thread, which runs the timers and the painting, has been switched out."""
    total = 0
    with open(f"/proc/{pid}/task/{pid}/status") as f:
        for line in f:
            if line.startswith(("voluntary_ctxt_switches:", "nonvoluntary_ctxt_switches:")):
                total += int(line.split()[1])
    return total


def cpu_share(pid, seconds):
    """The process's CPU time over the next stretch, in per cent of one core, and the wake-ups of
    its main thread per second: a timer or a repaint too small to show in CPU time still wakes it."""
    wall0, cpu0, woken0 = time.monotonic(), cpu_seconds(pid), main_thread_switches(pid)
    time.sleep(seconds)
    wall1, cpu1, woken1 = time.monotonic(), cpu_seconds(pid), main_thread_switches(pid)
    return 100 * (cpu1 - cpu0) / (wall1 - wall0), (woken1 - woken0) / (wall1 - wall0)


def sleep_until(moment):
    time.sleep(max(0.0, moment - time.monotonic()))


def keep_a_game(server, program, folder):
    """Makes `folder` the data folder of a game in progress, dealt and kept as the program ends."""
    started, mapped, window = server.launch(program)
    server.click_start(window)
    server.stop()
    shutil.copytree(server.data, folder, dirs_exist_ok=True)
    xs.check(glob.glob(os.path.join(folder, "**", "game.txt"), recursive=True), f"no game kept in {folder}")


SOUND_SETTINGS = "Nelvo settings 2\nsize 0 0\nmaximised 0\nfullscreen 0\nwinnable 0\nsound 1\nend\n"


def sound_folder(server):
    """A data folder whose settings have 効果音 on."""
    data = tempfile.mkdtemp(dir=server.tmp)
    os.makedirs(os.path.join(data, xs.APP_ID))
    with open(os.path.join(data, xs.APP_ID, "settings.txt"), "w") as f:
        f.write(SOUND_SETTINGS)
    return data


# The settings of each look a player can keep but the original: 4色 with 大きな数字 on 緑, and
# デスクトップに合わせる, started on a dark desktop (a KDE colour scheme in its kdeglobals).
LOOK_SETTINGS = {
    "four_colours_green": "Nelvo settings 7\nsize 0 0\nmaximised 0\nfullscreen 0\nwinnable 0\nsound 0\n"
                          "fourcolours 1\nlargeindex 1\nverdict 1\ntable 1\nanimation 0\ndesktoplook 0\nend\n",
    "dark_desktop": "Nelvo settings 7\nsize 0 0\nmaximised 0\nfullscreen 0\nwinnable 0\nsound 0\n"
                    "fourcolours 0\nlargeindex 0\nverdict 1\ntable 0\nanimation 0\ndesktoplook 1\nend\n",
}
DARK_SCHEME = ("[Colors:Window]\nBackgroundNormal=42,46,50\nForegroundNormal=232,232,232\n"
               "[Colors:Button]\nBackgroundNormal=55,60,66\nForegroundNormal=238,238,238\n")


def record_folder(server):
    """A data folder whose record holds 10,000 games, the most it keeps, all counted."""
    data = tempfile.mkdtemp(dir=server.tmp)
    os.makedirs(os.path.join(data, xs.APP_ID))
    with open(os.path.join(data, xs.APP_ID, "games.txt"), "w") as f:
        f.write("Nelvo games 1\n")
        for n in range(1, 10001):
            f.write(f"game {n} 2026{1 + n % 12:02}{1 + n % 28:02} {n * 7919 % 4294967295 + 1} {n % 2} "
                    f"{60000 + n} {100 + n % 50} {n % 3 == 0:d} 0\n")
        f.write("end\n")
    with open(os.path.join(data, xs.APP_ID, "statistics.txt"), "w") as f:
        f.write("Nelvo statistics 2\ngames 10000\nwon 5000\nstreak 0\nlongest 1\nshortest 60002\n"
                "fewest 100\ncounted 10000\nend\n")
    return data


def look_folders(server, look):
    """A data folder whose settings keep the look, and the environment of its desktop."""
    data = tempfile.mkdtemp(dir=server.tmp)
    os.makedirs(os.path.join(data, xs.APP_ID))
    with open(os.path.join(data, xs.APP_ID, "settings.txt"), "w") as f:
        f.write(LOOK_SETTINGS[look])
    if look != "dark_desktop":
        return data, None
    desktop = tempfile.mkdtemp(dir=server.tmp)
    with open(os.path.join(desktop, "kdeglobals"), "w") as f:
        f.write(DARK_SCHEME)
    return data, {"XDG_CONFIG_HOME": desktop}


def measure_starts(server, args, kept, sound, suffix, figures):
    """Each start of the game (no saved data, in English, a kept game, 効果音 on, each look kept)
    paired with a start of the bare window, the bare one first in every other pair."""
    english = {"LANG": "en_US.UTF-8"}
    for name, data, environment in (("game", None, None), ("english", None, english), ("kept", kept, None),
                                    ("record", record_folder(server), None),
                                    ("sound", sound_folder(server), sound),
                                    *((look, *look_folders(server, look)) for look in LOOK_SETTINGS)):
        for run in range(args.runs):
            pair = [(name, args.program, data, environment), ("bare", args.baseline, None, None)]
            for who, program, folder, env in pair if run % 2 == 0 else reversed(pair):
                started, mapped, window = server.launch(program, folder, env)
                figures[f"{who}_map{suffix}_ms"].setdefault(name, []).append(1000 * (mapped - started))
                server.stop()


def measure_game_at_rest(server, args, figures, name, data=None, environment=None):
    """The shower's CPU, then a deal and the game's CPU with the pointer still, and the peak
    memory after it."""
    started, mapped, window = server.launch(args.program, data, environment)
    sleep_until(started + 2)
    if name == "game":
        figures["game_hwm_mb"].append(peak_resident_mb(server.proc.pid))
    cpu, woken = cpu_share(server.proc.pid, args.cpu_seconds)
    figures[f"{name}_shower_cpu"].append(cpu)
    figures[f"{name}_shower_wakeups"].append(woken)
    # Deal, then leave the pointer still.
    server.click_start(window)
    cpu, woken = cpu_share(server.proc.pid, args.cpu_seconds)
    figures[f"{name}_cpu"].append(cpu)
    figures[f"{name}_wakeups"].append(woken)
    figures[f"{name}_dealt_hwm_mb"].append(peak_resident_mb(server.proc.pid))
    server.stop()


def measure(args, kept):
    """The starts, under openbox and with no window manager; then memory and CPU of the game and
    the bare window with no window manager, with 効果音 off and on, and the fall."""
    figures = {"game_map_ms": {}, "english_map_ms": {}, "kept_map_ms": {}, "sound_map_ms": {}, "bare_map_ms": {},
               "game_map_wm_ms": {}, "english_map_wm_ms": {}, "kept_map_wm_ms": {}, "sound_map_wm_ms": {},
               "record_map_ms": {}, "record_map_wm_ms": {},
               **{f"{look}_map{suffix}_ms": {} for look in LOOK_SETTINGS for suffix in ("", "_wm")},
               "bare_map_wm_ms": {}, "game_hwm_mb": [], "bare_hwm_mb": [], "game_dealt_hwm_mb": [],
               "sound_dealt_hwm_mb": [], "game_shower_cpu": [], "game_shower_wakeups": [], "game_cpu": [],
               "game_wakeups": [], "sound_shower_cpu": [], "sound_shower_wakeups": [], "sound_cpu": [],
               "sound_wakeups": [], "full_screen_hwm_mb": [], "full_screen_shower_cpu": [], "fall_ms": [],
               "full_screen_fall_ms": []}
    with tempfile.TemporaryDirectory(prefix="nelvo-bench-sound-") as folder, \
            soundsession.SoundServer(folder) as sound_server:
        sound = sound_server.client_environment()
        with Server(args.program, "openbox") as server:
            keep_a_game(server, args.program, kept)
            measure_starts(server, args, kept, sound, "_wm", figures)
        with Server(args.program) as server:
            measure_starts(server, args, kept, sound, "", figures)
            for run in range(args.cpu_runs):
                started, mapped, window = server.launch(args.baseline)
                sleep_until(started + 2)
                figures["bare_hwm_mb"].append(peak_resident_mb(server.proc.pid))
                server.stop()
                measure_game_at_rest(server, args, figures, "game")
                measure_game_at_rest(server, args, figures, "sound", sound_folder(server), sound)
    measure_full_screen(args, figures)
    measure_fall(args, figures, "fall_ms")
    measure_fall(args, figures, "full_screen_fall_ms", full_screen=True)
    return figures


FULL_SCREEN = (3840, 2160)
FULL_SCREEN_SETTINGS = "Nelvo settings 1\nsize 0 0\nmaximised 0\nfullscreen 1\nwinnable 0\nend\n"


class ScreenOfSize:
    """The session's screen of a given size in device pixels, while the block runs."""

    def __init__(self, size):
        self.size = size

    def __enter__(self):
        self.kept = xs.SCREEN_W, xs.SCREEN_H
        xs.SCREEN_W, xs.SCREEN_H = self.size

    def __exit__(self, *exception):
        xs.SCREEN_W, xs.SCREEN_H = self.kept


def full_screen_folder(server):
    """A data folder whose settings open the window full screen."""
    data = tempfile.mkdtemp(dir=server.tmp)
    os.makedirs(os.path.join(data, xs.APP_ID))
    with open(os.path.join(data, xs.APP_ID, "settings.txt"), "w") as f:
        f.write(FULL_SCREEN_SETTINGS)
    return data


def measure_full_screen(args, figures):
    """The game full screen on a 3840 x 2160 screen under openbox: the CPU of the idle shower, then
    a game dealt with Start and its peak resident memory 2 s later."""
    # Full screen is the window manager's to give.
    with ScreenOfSize([round(side * xs.SCALE) for side in FULL_SCREEN]), Server(args.program, "openbox") as server:
        for run in range(args.cpu_runs):
            started, mapped, window = server.launch(args.program, full_screen_folder(server))
            sleep_until(started + 1)
            geometry = server.geometry(window)
            xs.check((geometry["w"], geometry["h"]) == (xs.SCREEN_W, xs.SCREEN_H),
                     f"not full screen: {geometry['w']} x {geometry['h']}")
            cpu, woken = cpu_share(server.proc.pid, args.cpu_seconds)
            figures["full_screen_shower_cpu"].append(cpu)
            # Start, kept 15 pixels from the left and 27 from the bottom of the button bar.
            server.xdotool("mousemove", xs.dev(15 + xs.BUTTON_W // 2),
                           xs.SCREEN_H - xs.dev(xs.PANEL_H - 14 - xs.BUTTON_H // 2), "click", "1")
            time.sleep(2)
            figures["full_screen_hwm_mb"].append(peak_resident_mb(server.proc.pid))
            server.stop()


# The fall's column: the King of spades ends column 10 as dealt, and the Queen down to the Ace
# come to it from the ends of the other columns, twenty cards in all.
FALL_FIRST, FALL_LAST = 8, 20


def fall_game():
    """A kept game of twelve moves that bring the spades from the Queen to the Ace onto the King
    that ends column 10, the last two taken back: made again, the first clears nothing and the
    second clears the suit."""
    columns = [list(c) for c in solver.deal()]
    faces = {columns[9][-1]: ("S", 13)}
    moves = []
    for rank in range(12, 0, -1):
        # The longest other column gives its last card.
        source = max(range(9), key=lambda c: (len(columns[c]), c))
        faces[columns[source][-1]] = ("S", rank)
        moves.append(f"move {source + 1} {len(columns[source])} 10")
        columns[9].append(columns[source].pop())
        if rank == 3:
            # The table as the kept game shows it: the cards of each column from the top, the
            # later in front.
            order = [k for column in columns for k in column]
    rest = [(suit, rank) for suit in "CDHS" for rank in range(1, 14) if (suit, rank) not in faces.values()]
    deck = [faces[k] if k in faces else rest.pop() for k in range(52)]
    return ("Nelvo game 2\nseed 1\nserial 1\ndeck " + " ".join(f"{suit}{rank}" for suit, rank in deck)
            + f"\ntime 0\nmoves {len(moves)}\nmade {len(moves) - 2}\n" + "\n".join(moves)
            + "\norder " + " ".join(str(k) for k in order) + "\nend\n")


def fall_steps():
    """The one-pixel steps of the fall: each card from where it lies as the last of its column
    down to the table's bottom edge."""
    return sum(xs.TABLE_H - xs.CARD_H - xs.card_top(p, p) for p in range(FALL_FIRST, FALL_LAST + 1))


def timed_key(server, key, path):
    """The time from pressing the key until the file at path changes: written anew, or the move's
    step appended to it."""
    def state():
        s = os.stat(path)
        return s.st_ino, s.st_size, s.st_mtime_ns
    before = state()
    started = time.monotonic()
    server.xdotool("key", key)
    deadline = started + 20
    while state() == before:
        xs.check(time.monotonic() < deadline, f"{path} did not change after {key}")
        time.sleep(0.0005)
    return time.monotonic() - started


def measure_fall(args, figures, key, full_screen=False):
    """The fall in milliseconds, under openbox: at the designed size, or full screen."""
    screen = FULL_SCREEN if full_screen else (xs.SCREEN_W, xs.SCREEN_H)
    with ScreenOfSize(screen), Server(args.program, "openbox") as server:
        for run in range(args.fall_runs):
            data = full_screen_folder(server) if full_screen else tempfile.mkdtemp(dir=server.tmp)
            os.makedirs(os.path.join(data, xs.APP_ID), exist_ok=True)
            with open(os.path.join(data, xs.APP_ID, "game.txt"), "w") as f:
                f.write(fall_game())
            started, mapped, window = server.launch(args.program, data)
            # The kept game is played again at the first tick, and the pictures are made for
            # the window's size once it has settled.
            sleep_until(started + 1.5)
            path = os.path.join(server.data, xs.APP_ID, "game.txt")
            plain = timed_key(server, "ctrl+y", path)
            time.sleep(0.2)
            figures[key].append(1000 * (timed_key(server, "ctrl+y", path) - plain))
            server.stop()


def offscreen_medians(path):
    """Median real and CPU times per benchmark, in milliseconds, from nelvo_bench's JSON."""
    with open(path) as f:
        report = json.load(f)
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
    medians = {}
    for b in report["benchmarks"]:
        if b.get("aggregate_name") == "median":
            unit = scale[b.get("time_unit", "ns")]
            medians[b["run_name"]] = (b["real_time"] * unit, b["cpu_time"] * unit, b.get("error_message"))
            # The counters a benchmark keeps, by name, as the median run has them.
            for key in ("frames", "paints_at_rest"):
                if key in b:
                    medians[f"{b['run_name']}:{key}"] = b[key]
    return medians


def print_table(figures, medians, args):
    rows = []

    def median(values):
        return statistics.median(values) if values else float("nan")

    def ratio(name, suffix):
        """The median over the pairs of the game's start against the bare window's beside it."""
        pairs = zip(figures[f"{name}_map{suffix}_ms"][name], figures[f"bare_map{suffix}_ms"][name])
        return median([game / bare for game, bare in pairs])

    for suffix, manager in (("", "no window manager"), ("_wm", "openbox")):
        for name, data, goal in (("game", "no saved data", "<= 1.15 x bare"),
                                 ("english", "no saved data, in English", "<= 1.15 x bare"),
                                 ("kept", "a kept game", "<= 1.15 x bare"),
                                 ("record", "a record of 10,000 games", "<= 1.15 x bare"),
                                 ("sound", "効果音 on, a sound server", "<= 1.3 x bare"),
                                 ("four_colours_green", "4色 大きな数字 on 緑 kept", "<= 1.15 x bare"),
                                 ("dark_desktop", "デスクトップに合わせる kept, dark desktop", "<= 1.15 x bare")):
            rows.append((f"start to window shown (Xvfb, {manager}, {data})", goal,
                         f"{ratio(name, suffix):.2f} x ({median(figures[f'{name}_map{suffix}_ms'][name]):.1f} ms, "
                         f"bare Qt window {median(figures[f'bare_map{suffix}_ms'][name]):.1f} ms)"))
    game_hwm, bare_hwm = median(figures["game_hwm_mb"]), median(figures["bare_hwm_mb"])
    rows.append(("peak resident memory 2 s after start", "<= bare + 10 MB",
                 f"{game_hwm:.1f} MB, bare + {game_hwm - bare_hwm:.1f} MB (bare Qt window {bare_hwm:.1f} MB)"))
    dealt_hwm, sound_hwm = median(figures["game_dealt_hwm_mb"]), median(figures["sound_dealt_hwm_mb"])
    rows.append(("peak resident memory after a deal, 効果音 on / off", "<= off + 8 MB",
                 f"{sound_hwm:.1f} MB / {dealt_hwm:.1f} MB, + {sound_hwm - dealt_hwm:.1f} MB"))
    full_hwm = median(figures["full_screen_hwm_mb"])
    # measure_full_screen's screen: 3840 x 2160 logical pixels, in device pixels at the scale.
    screen = " x ".join(str(round(side * xs.SCALE)) for side in FULL_SCREEN)
    rows.append((f"peak resident memory, full screen on {screen}, a game dealt",
                 "<= bare + 60 MB", f"{full_hwm:.1f} MB, bare + {full_hwm - bare_hwm:.1f} MB"))
    steps = fall_steps()
    fall, full_fall = median(figures["fall_ms"]), median(figures["full_screen_fall_ms"])
    offscreen_step = medians.get("FallingStep", (float("nan"),))[0]
    rows.append(("a suit's fall (openbox, 13 cards)", "-",
                 f"{fall:.0f} ms at the designed size, {full_fall:.0f} ms full screen on "
                 f"{FULL_SCREEN[0]} x {FULL_SCREEN[1]} ({steps} steps)"))
    rows.append(("fall step in a real window / offscreen, designed size", "<= 2 x",
                 f"{fall / steps / offscreen_step:.2f} x ({fall / steps:.3f} ms against {offscreen_step:.3f} ms)"))
    if xs.SCALE == 1:
        # Full screen on 3840 x 2160 shows the table at zoom 2.5, as the offscreen zoomed step.
        zoomed_step = medians.get("FallingStepZoomed", (float("nan"),))[0]
        rows.append(("fall step in a real window / offscreen, full screen at zoom 2.5", "<= 2 x",
                     f"{full_fall / steps / zoomed_step:.2f} x ({full_fall / steps:.3f} ms against {zoomed_step:.3f} ms)"))
    rows.append((f"fall full screen {FULL_SCREEN[0]} x {FULL_SCREEN[1]} / at the designed size", "<= 1.3 x",
                 f"{full_fall / fall:.2f} x"))
    rows.append((f"CPU, idle shower full screen on {screen} ({args.cpu_seconds:g} s)",
                 "<= 3 %", f"{median(figures['full_screen_shower_cpu']):.1f} %"))
    for key, label, goal in (("game_shower", "CPU, idle shower", "<= 3 %"),
                             ("game", "CPU, game with the mouse still", "0 %"),
                             ("sound_shower", "CPU, idle shower, 効果音 on", "<= 3 %"),
                             ("sound", "CPU, game with the mouse still, 効果音 on", "0 %")):
        rows.append((f"{label} ({args.cpu_seconds:g} s)", goal,
                     f"{median(figures[key + '_cpu']):.1f} % "
                     f"(main thread woken {median(figures[key + '_wakeups']):.1f} times a second)"))
    for name, label, goal in (("DragStep", "one drag step, 13-card run", "<= 0.3 ms"),
                              ("DragStepMarked", "one drag step, 13-card run over a column it would go to", "-"),
                              ("DragStepZoomed", "one drag step at zoom 2.5 (2180 x 1631 window)", "<= 4 ms"),
                              ("ArtAtNewZoom", "the art drawn again for a new zoom, with the paint", "<= 60 ms"),
                              ("DeckChange", "a change of deck, to the table redrawn", "<= 100 ms"),
                              ("DeckChangeZoomed", "a change of deck at zoom 2.5", "<= 100 ms"),
                              ("TableChange", "a change of table from the menu, to the table redrawn", "<= 100 ms"),
                              ("TableChangeZoomed", "a change of table at zoom 2.5", "<= 100 ms"),
                              ("DesktopLookChange", "デスクトップに合わせる on or off, to the bar redrawn", "<= 100 ms"),
                              ("FallingStep", "one falling step of RemoveSuit", "<= 0.2 ms"),
                              ("FallingStepZoomed", "one falling step at zoom 2.5", "-"),
                              ("StartGameWithPaint", "StartGame with the table's paint", "<= 2 ms"),
                              ("Shuffle", "ButtonNew's shuffle, 102 PaintFace", "<= 1 ms"),
                              ("ButtonNewWithPaint", "ButtonNew whole, with the paint", "-"),
                              ("KeepAfterMove/200/iterations:10000", "a move kept, at 200 kept moves", "<= 0.2 ms"),
                              ("StartWithLongGame/100000/iterations:2",
                               "a kept game of 100,000 moves on the table at start", "<= 200 ms"),
                              ("StartWithLongGame/1000000/iterations:2",
                               "a kept game of 1,000,000 moves on the table at start", "<= 1000 ms"),
                              ("StartWithRecord/iterations:5", "start with a record of 10,000 games (offscreen)", "-"),
                              ("DealNumbered", "deal N dealt from the box, with the paint", "<= 5 ms"),
                              ("DealCodeMade", "a deal's code made", "<= 0.1 ms"),
                              ("DealCodeRead", "a code read back to its deal", "<= 0.1 ms"),
                              ("DayDealFound/iterations:10", "today's deal found, one thread, same on every run",
                               "<= 1000 ms")):
        if name not in medians:
            if medians:
                rows.append((label, goal, "no figure: see nelvo_bench's output"))
            continue
        real, cpu, error = medians[name]
        rows.append((label, goal, f"{real:.3f} ms (CPU {cpu:.3f} ms)" + (f" ERROR: {error}" if error else "")))

    plain, marked = medians.get("DragStep"), medians.get("DragStepMarked")
    if plain and marked:
        rows.append(("drop marks on each drag step (over a column that takes the run, see-through, "
                     "less a step with none)", "<= 0.3 ms more", f"{marked[0] - plain[0]:+.3f} ms"))
    for name, label in (("GlideFrames/iterations:12", "zoom 1"),
                        ("GlideFramesFullScreen/iterations:12", "full screen 3840 x 2160")):
        glide, frames = medians.get(name), medians.get(f"{name}:frames")
        if not glide or not frames:
            continue
        rows.append((f"one frame of a 12-card glide, painted, {label} (CPU per frame)", "<= 4 ms",
                     f"{glide[1] / frames:.3f} ms ({frames:.1f} frames in {glide[0]:.0f} ms)"))
        rows.append((f"frames shown in 200 ms of a glide, {label}", ">= 10",
                     f"{200 * frames / glide[0]:.1f}"))
        rows.append((f"paints in 300 ms at rest after the glides, {label}", "0",
                     f"{medians.get(f'{name}:paints_at_rest', float('nan')):.0f}"))
    at200, atMost = (medians.get(f"KeepAfterMove/{n}/iterations:10000") for n in (200, 990000))
    if at200 and atMost:
        rows.append(("a move's cost at 1,000,000 kept moves / at 200", "<= 1.2 x",
                     f"{atMost[0] / at200[0]:.2f} x ({atMost[0]:.3f} ms against {at200[0]:.3f} ms)"))
    width = [max(len(r[i]) for r in rows) for i in range(3)]
    print()
    load = ", ".join(f"{v:.1f}" for v in os.getloadavg())
    print(f"The machine's load over 1, 5 and 15 minutes: {load} on {os.cpu_count()} cores")
    print(f"Medians at a display scale of {xs.SCALE * 100:g} % (NELVO_X11_SCALE): "
          f"{args.runs} pairs of starts, {args.cpu_runs} CPU stretches, {args.fall_runs} falls; "
          f"offscreen benchmarks as repeated by nelvo_bench")
    for r in [("figure", "goal", "median")] + rows:
        print("  ".join(r[i].ljust(width[i]) for i in range(3)).rstrip())
    def rounded(values):
        if isinstance(values, dict):
            return {k: rounded(v) for k, v in values.items()}
        return [round(v, 2) for v in values]

    print("samples:", json.dumps(rounded(figures)))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True, help="the built game")
    parser.add_argument("--baseline", required=True, help="the bare Qt window with one button")
    parser.add_argument("--offscreen", help="nelvo_bench's JSON output, for the table")
    parser.add_argument("--runs", type=int, default=15, help="pairs of starts for each figure")
    parser.add_argument("--fall-runs", type=int, default=5, help="falls timed at each size")
    parser.add_argument("--cpu-runs", type=int, default=3, help="starts of the game with CPU stretches")
    parser.add_argument("--cpu-seconds", type=float, default=5.0, help="length of a CPU stretch")
    args = parser.parse_args()
    try:
        with tempfile.TemporaryDirectory(prefix="nelvo-kept-") as kept:
            figures = measure(args, kept)
    except xs.TestFailure as e:
        sys.exit(f"bench: {e}")
    print_table(figures, offscreen_medians(args.offscreen) if args.offscreen else {}, args)


if __name__ == "__main__":
    main()
