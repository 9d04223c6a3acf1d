#!/usr/bin/env python3
"""Whole-process figures of the game on a real X server, and the table of every figure.

On its own Xvfb (the real-window tests' session), the game and a bare Qt window with one
button are started in turn, several times each:

- start to window shown: from just before the program is executed to the MapNotify of its
  top-level window, seen by a listener on the root window (SubstructureNotifyMask); with no
  window manager, and again under openbox, where the top-level window is the frame the manager
  puts the program's window in; the game with no saved data (a new, empty data folder each
  time), the same in English (LANG=en_US.UTF-8; the others run in the C locale, whose texts are
  Japanese) and with a game in progress kept from the run before;
- peak resident memory 2 s after the start: VmHWM from /proc/PID/status; and 2 s after a deal
  in a window full screen on a 3840 x 2160 screen (full screen as kept in its settings.txt);
- CPU while the idle card shower runs, and CPU during a game with the pointer still (after a
  click on Start): utime + stime from /proc/PID/stat over a stretch of seconds, as a share of
  one core.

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
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "x11"))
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

    def launch(self, program, data, environment=None):
        """Starts the program with its data in the folder `data`, and `environment` added to the
        session's; returns its start time, its MapNotify time and its window."""
        self.listener.drain()
        self.program_log = open(os.path.join(self.tmp, "program.log"), "a")
        env = dict(self.env(), XDG_DATA_HOME=data, **(environment or {}))
        started = time.monotonic()
        self.proc = subprocess.Popen([program], env=env, stdout=self.program_log,
                                     stderr=subprocess.STDOUT)
        mapped, window = self.listener.wait_mapped(self.proc.pid)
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
    started, mapped, window = server.launch(program, folder)
    server.click_start(window)
    server.stop()
    xs.check(glob.glob(os.path.join(folder, "**", "game.txt"), recursive=True), f"no game kept in {folder}")


def measure(args, kept):
    """Starts the game with no saved data, the game with the game kept in the folder `kept`, and
    the bare window in turn, under openbox and with no window manager."""
    figures = {"game_map_ms": [], "english_map_ms": [], "kept_map_ms": [], "bare_map_ms": [],
               "game_map_wm_ms": [], "english_map_wm_ms": [], "kept_map_wm_ms": [], "bare_map_wm_ms": [],
               "game_hwm_mb": [], "bare_hwm_mb": [],
               "shower_cpu": [], "shower_wakeups": [], "game_cpu": [], "game_wakeups": [],
               "full_screen_hwm_mb": []}
    english = {"LANG": "en_US.UTF-8"}
    starts = (("game", args.program, None, None), ("english", args.program, None, english),
              ("kept", args.program, kept, None), ("bare", args.baseline, None, None))
    with Server(args.program, "openbox") as server:
        keep_a_game(server, args.program, kept)
        for run in range(args.runs):
            for name, program, data, environment in starts:
                started, mapped, window = server.launch(program, data or tempfile.mkdtemp(dir=server.tmp),
                                                        environment)
                figures[f"{name}_map_wm_ms"].append(1000 * (mapped - started))
                server.stop()
    with Server(args.program) as server:
        for run in range(args.runs):
            for name, program, data, environment in starts:
                started, mapped, window = server.launch(program, data or tempfile.mkdtemp(dir=server.tmp),
                                                        environment)
                figures[f"{name}_map_ms"].append(1000 * (mapped - started))
                if name in ("kept", "english"):
                    server.stop()
                    continue
                sleep_until(started + 2)
                figures[f"{name}_hwm_mb"].append(peak_resident_mb(server.proc.pid))
                if name == "game" and run < args.cpu_runs:
                    cpu, woken = cpu_share(server.proc.pid, args.cpu_seconds)
                    figures["shower_cpu"].append(cpu)
                    figures["shower_wakeups"].append(woken)
                    # Deal, then leave the pointer still.
                    server.click_start(window)
                    cpu, woken = cpu_share(server.proc.pid, args.cpu_seconds)
                    figures["game_cpu"].append(cpu)
                    figures["game_wakeups"].append(woken)
                server.stop()
    measure_full_screen(args, figures)
    return figures


FULL_SCREEN = (3840, 2160)
FULL_SCREEN_SETTINGS = "Nelvo settings 1\nsize 0 0\nmaximised 0\nfullscreen 1\nwinnable 0\nend\n"


def measure_full_screen(args, figures):
    """The game full screen on a 3840 x 2160 screen under openbox: a game dealt with Start, then
    its peak resident memory 2 s later."""
    screen = xs.SCREEN_W, xs.SCREEN_H
    xs.SCREEN_W, xs.SCREEN_H = (round(side * xs.SCALE) for side in FULL_SCREEN)
    try:
        # Full screen is the window manager's to give.
        with Server(args.program, "openbox") as server:
            for run in range(args.cpu_runs):
                data = tempfile.mkdtemp(dir=server.tmp)
                os.makedirs(os.path.join(data, xs.APP_ID))
                with open(os.path.join(data, xs.APP_ID, "settings.txt"), "w") as f:
                    f.write(FULL_SCREEN_SETTINGS)
                started, mapped, window = server.launch(args.program, data)
                sleep_until(started + 1)
                geometry = server.geometry(window)
                xs.check((geometry["w"], geometry["h"]) == (xs.SCREEN_W, xs.SCREEN_H),
                         f"not full screen: {geometry['w']} x {geometry['h']}")
                # Start, kept 15 pixels from the left and 27 from the bottom of the button bar.
                server.xdotool("mousemove", xs.dev(15 + xs.BUTTON_W // 2),
                               xs.SCREEN_H - xs.dev(xs.PANEL_H - 14 - xs.BUTTON_H // 2), "click", "1")
                time.sleep(2)
                figures["full_screen_hwm_mb"].append(peak_resident_mb(server.proc.pid))
                server.stop()
    finally:
        xs.SCREEN_W, xs.SCREEN_H = screen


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
    return medians


def print_table(figures, medians, args):
    rows = []

    def median(values):
        return statistics.median(values) if values else float("nan")

    def ratio(name, suffix):
        """The median over the runs of the game's start against the bare window's started next."""
        pairs = zip(figures[f"{name}_map{suffix}_ms"], figures[f"bare_map{suffix}_ms"])
        return median([game / bare for game, bare in pairs])

    for suffix, manager in (("", "no window manager"), ("_wm", "openbox")):
        bare_map = median(figures[f"bare_map{suffix}_ms"])
        for name, data in (("game", "no saved data"), ("english", "no saved data, in English"),
                           ("kept", "a kept game")):
            rows.append((f"start to window shown (Xvfb, {manager}, {data})", "<= 100 ms, <= 1.25 x bare",
                         f"{median(figures[f'{name}_map{suffix}_ms']):.0f} ms, {ratio(name, suffix):.2f} x "
                         f"(bare Qt window {bare_map:.0f} ms)"))
    game_hwm, bare_hwm = median(figures["game_hwm_mb"]), median(figures["bare_hwm_mb"])
    rows.append(("peak resident memory 2 s after start", "<= 40 MB",
                 f"{game_hwm:.1f} MB (bare Qt window {bare_hwm:.1f} MB)"))
    full_hwm = median(figures["full_screen_hwm_mb"])
    rows.append((f"peak resident memory, full screen on {FULL_SCREEN[0]} x {FULL_SCREEN[1]}, a game dealt",
                 "<= bare + 60 MB", f"{full_hwm:.1f} MB, bare + {full_hwm - bare_hwm:.1f} MB"))
    for key, label, goal in (("shower", "CPU, idle shower", "<= 3 %"),
                             ("game", "CPU, game with the mouse still", "0 %")):
        rows.append((f"{label} ({args.cpu_seconds:g} s)", goal,
                     f"{median(figures[key + '_cpu']):.1f} % "
                     f"(main thread woken {median(figures[key + '_wakeups']):.1f} times a second)"))
    for name, label, goal in (("DragStep", "one drag step, 13-card run", "<= 0.3 ms"),
                              ("DragStepZoomed", "one drag step at zoom 2.5 (2180 x 1631 window)", "<= 4 ms"),
                              ("ArtAtNewZoom", "the art drawn again for a new zoom, with the paint", "<= 60 ms"),
                              ("FallingStep", "one falling step of RemoveSuit", "<= 0.2 ms"),
                              ("StartGameWithPaint", "StartGame with the table's paint", "<= 2 ms"),
                              ("Shuffle", "ButtonNew's shuffle, 102 PaintFace", "<= 1 ms"),
                              ("ButtonNewWithPaint", "ButtonNew whole, with the paint", "-"),
                              ("KeepAfterMove", "keeping the game after a move, main thread", "<= 0.2 ms")):
        if name not in medians:
            if medians:
                rows.append((label, goal, "no figure: see nelvo_bench's output"))
            continue
        real, cpu, error = medians[name]
        rows.append((label, goal, f"{real:.3f} ms (CPU {cpu:.3f} ms)" + (f" ERROR: {error}" if error else "")))

    width = [max(len(r[i]) for r in rows) for i in range(3)]
    print()
    print(f"Medians at a display scale of {xs.SCALE * 100:g} % (NELVO_X11_SCALE): "
          f"{args.runs} starts of each program, {args.cpu_runs} CPU stretches; "
          f"offscreen benchmarks as repeated by nelvo_bench")
    for r in [("figure", "goal", "median")] + rows:
        print("  ".join(r[i].ljust(width[i]) for i in range(3)).rstrip())
    print("samples:", json.dumps({k: [round(v, 2) for v in vs] for k, vs in figures.items()}))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True, help="the built game")
    parser.add_argument("--baseline", required=True, help="the bare Qt window with one button")
    parser.add_argument("--offscreen", help="nelvo_bench's JSON output, for the table")
    parser.add_argument("--runs", type=int, default=11, help="starts of each program")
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
