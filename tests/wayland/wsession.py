"""A private Wayland compositor with the game running in it natively, real Wayland input and the
screen read back.

Each test starts its own sway on the headless backend (one 1280 x 1024 output, software
rendering, no Xwayland), with a configuration that floats every window at the size it asks for
and draws no borders. The compositor draws the pointer into the screen that grim reads back,
unlike an X server: after a click or a drag it goes where no check reads the screen. sway refuses to run as root: a root test starts it as `nobody`, with a
runtime folder and home of its own, while the program and the tools stay with the test's user and
reach the compositor through the absolute path of its socket. The program is started as the
player's desktop would start it, with WAYLAND_DISPLAY set and no X display, so that Qt chooses
its Wayland platform itself. It is driven through the compositor's virtual input: wtype types
keys, vpointer (ours) moves the pointer and presses its left button. grim reads the screen back
and `swaymsg -t get_tree` tells the windows, their app_id and their places.

The session offers what xsession.Session offers the tests (shot, click, drag, key, windows),
so that the X11 tests' checks of the table apply here unchanged.
"""

import json
import os
import pwd
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "x11"))
import xsession as xs  # noqa: E402
from xsession import check, TestFailure  # noqa: E402

SWAY_CONFIG = f"""\
output HEADLESS-1 resolution {xs.SCREEN_W}x{xs.SCREEN_H} position 0 0 bg #404040 solid_color
xwayland disable
default_border none
default_floating_border none
for_window [app_id=".*"] floating enable
"""


def read_ppm(data):
    """The RGB bytes of a binary PPM picture, with its width and height."""
    m = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", data)
    check(m, "grim gave no PPM picture")
    w, h = int(m.group(1)), int(m.group(2))
    pixels = data[m.end():]
    check(len(pixels) == 3 * w * h, f"a {w} x {h} PPM picture of {len(pixels)} bytes")
    return w, h, pixels


class WaylandSession:
    """sway on the headless backend with the program under test started in it."""

    def __init__(self, program, vpointer):
        self.program = os.path.abspath(program)
        self.vpointer_program = os.path.abspath(vpointer)
        for path in (self.program, self.vpointer_program):
            check(os.access(path, os.X_OK), f"no program at {path}")
        for tool in ("sway", "swaymsg", "grim", "wtype", "runuser", "convert"):
            check(shutil.which(tool), f"{tool} is missing; run scripts/install-deps.sh")
        self.tmp = tempfile.mkdtemp(prefix="nelvo-wayland-")
        os.chmod(self.tmp, 0o711)  # the compositor's user passes through to its own folders
        self.environment = xs.own_environment(os.path.join(self.tmp, "user"))
        self.sway = None
        self.proc = None
        self.pointer = None
        self.window = None
        self.origin = (0, 0)
        self.socket = None
        self.ipc = None

    # ---- life cycle ----

    def __enter__(self):
        try:
            self._start_compositor()
            self._start_pointer()
            self.start_program()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, kind, value, tb):
        if kind is not None and self.socket is not None:
            try:
                self.shot().save_png(os.path.join(self.tmp, "failure.png"))
                print(f"the screen at the failure and the logs are in {self.tmp}", file=sys.stderr)
            except Exception as e:  # the compositor may be gone; the failure itself matters more
                print(f"no screenshot at the failure: {e}", file=sys.stderr)
        self.close()
        if kind is None:
            shutil.rmtree(self.tmp, ignore_errors=True)
        return False

    def _start_compositor(self):
        runtime, home = os.path.join(self.tmp, "sway-run"), os.path.join(self.tmp, "sway-home")
        os.mkdir(runtime, 0o700)
        os.mkdir(home, 0o700)
        config = os.path.join(self.tmp, "sway.config")
        with open(config, "w") as f:
            f.write(SWAY_CONFIG)
        os.chmod(config, 0o644)
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": home, "XDG_RUNTIME_DIR": runtime,
               "WLR_BACKENDS": "headless", "WLR_RENDERER": "pixman", "WLR_LIBINPUT_NO_DEVICES": "1",
               "WLR_HEADLESS_OUTPUTS": "1"}
        command = ["sway", "--config", config]
        if os.geteuid() == 0:
            nobody = pwd.getpwnam("nobody")
            os.chown(runtime, nobody.pw_uid, nobody.pw_gid)
            os.chown(home, nobody.pw_uid, nobody.pw_gid)
            command = ["runuser", "-u", "nobody", "--", "env", "-i"] + [f"{k}={v}" for k, v in env.items()] + command
        with open(os.path.join(self.tmp, "sway.log"), "w") as log:
            self.sway = subprocess.Popen(command, env=env, stdout=log, stderr=log)
        deadline = time.monotonic() + 15
        while True:
            check(self.sway.poll() is None, f"sway ended with status {self.sway.returncode}; see {self.tmp}/sway.log")
            names = os.listdir(runtime)
            sockets = [n for n in names if re.fullmatch(r"wayland-\d+", n)]
            ipcs = [n for n in names if n.startswith("sway-ipc.")]
            if sockets and ipcs:
                self.socket, self.ipc = os.path.join(runtime, sockets[0]), os.path.join(runtime, ipcs[0])
                if self.run("swaymsg", "-t", "get_outputs").returncode == 0:
                    break
            check(time.monotonic() < deadline, "sway did not open its sockets within 15 s")
            time.sleep(0.05)
        outputs = json.loads(self.run("swaymsg", "-t", "get_outputs", "--raw").stdout)
        check([(o["rect"]["width"], o["rect"]["height"]) for o in outputs] == [(xs.SCREEN_W, xs.SCREEN_H)],
              f"the compositor's outputs are not one {xs.SCREEN_W} x {xs.SCREEN_H} screen: {outputs}")

    def env(self):
        """The environment of the program and the tools: a Wayland desktop with no X display, and
        the session's own folders (xsession.own_environment)."""
        return dict(self.environment, WAYLAND_DISPLAY=self.socket, SWAYSOCK=self.ipc, XDG_SESSION_TYPE="wayland")

    def _start_pointer(self):
        self.pointer_log = open(os.path.join(self.tmp, "vpointer.log"), "w")
        self.pointer = subprocess.Popen([self.vpointer_program, str(xs.SCREEN_W), str(xs.SCREEN_H)],
                                        env=self.env(), stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=self.pointer_log, text=True)

    def start_program(self):
        self.program_log = open(os.path.join(self.tmp, "program.log"), "w")
        self.proc = subprocess.Popen([self.program], env=self.env(), stdout=self.program_log,
                                     stderr=subprocess.STDOUT)
        self.window = self.wait_for_window(f"^{xs.CAPTION}$", timeout=15)
        geo = self.geometry(self.window)
        self.origin = (geo["x"], geo["y"])
        # Mapped is not yet painted: wait for the light top edge of the button bar.
        self.wait_for(lambda shot: shot.px(xs.TABLE_W // 2, xs.TABLE_H) == xs.WHITE, 10, "the painted main window")

    def close(self):
        if self.pointer is not None and self.pointer.poll() is None:
            self.pointer.stdin.close()
            try:
                self.pointer.wait(5)
            except subprocess.TimeoutExpired:
                self.pointer.kill()
                self.pointer.wait()
        if self.pointer is not None:
            self.pointer_log.close()
        if self.proc is not None and self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        if self.proc is not None:
            self.program_log.close()
        if self.sway is not None and self.sway.poll() is None:
            # As root the process is runuser's, which passes the signal on to sway.
            self.sway.terminate()
            try:
                self.sway.wait(10)
            except subprocess.TimeoutExpired:
                self.sway.kill()
                self.sway.wait()

    def wait_exit(self, timeout=10):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            raise TestFailure(f"the program did not end within {timeout} s")

    # ---- windows ----

    def run(self, *args, input=None):
        try:
            return subprocess.run(list(args), env=self.env(), capture_output=True, timeout=20,
                                  input=input, text=not isinstance(input, bytes))
        except subprocess.TimeoutExpired:
            raise TestFailure(f"{' '.join(args)} did not return within 20 s")

    def swaymsg(self, *command):
        r = self.run("swaymsg", *command)
        check(r.returncode == 0, f"swaymsg {' '.join(command)}: {r.stdout}{r.stderr}")
        return r.stdout

    def views(self):
        """Every window the compositor shows, as the nodes of its tree."""
        tree = json.loads(self.run("swaymsg", "-t", "get_tree", "--raw").stdout)
        found = []

        def walk(node):
            if node.get("pid") is not None:
                found.append(node)
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child)
        walk(tree)
        return found

    def view(self, con_id):
        node = next((v for v in self.views() if v["id"] == con_id), None)
        check(node is not None, f"no window {con_id} any more")
        return node

    def find_windows(self, name_regex):
        return [v["id"] for v in self.views()
                if v.get("visible") and re.search(name_regex, v.get("name") or "")]

    def wait_for_window(self, name_regex, timeout=10, exclude=()):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.proc.poll() is not None:
                raise TestFailure(f"the program ended with status {self.proc.returncode} "
                                  f"before a window {name_regex!r} showed")
            found = [w for w in self.find_windows(name_regex) if w not in exclude]
            if found:
                check(len(found) == 1, f"more than one window {name_regex!r}: {found}")
                return found[0]
            time.sleep(0.05)
        raise TestFailure(f"no window {name_regex!r} within {timeout} s")

    def geometry(self, con_id):
        """Where a window's surface lies on the screen, and its size."""
        node = self.view(con_id)
        rect, inner = node["rect"], node["window_rect"]
        return {"x": rect["x"] + inner["x"], "y": rect["y"] + inner["y"],
                "w": inner["width"], "h": inner["height"]}

    def focus(self, con_id=None):
        self.swaymsg(f"[con_id={con_id or self.window}]", "focus")

    # ---- input, in client coordinates of the main window ----

    def pointer_command(self, line):
        check(self.pointer.poll() is None, f"vpointer ended with status {self.pointer.returncode}")
        self.pointer.stdin.write(line + "\n")
        self.pointer.stdin.flush()
        answer = self.pointer.stdout.readline().strip()
        check(answer == "ok", f"vpointer {line}: {answer!r}")

    def move(self, x, y):
        self.pointer_command(f"move {self.ox(x)} {self.oy(y)}")

    def press(self):
        self.pointer_command("press")

    def release(self):
        self.pointer_command("release")

    def park(self):
        """Moves the pointer to the table's bottom right corner, a place that no check reads."""
        self.move(xs.TABLE_W - 20, xs.TABLE_H - 20)

    def click(self, x, y):
        # The program sees the pointer come in before the press, as with a hand on a mouse.
        self.move(x, y)
        time.sleep(0.05)
        self.press()
        self.release()
        self.park()

    def click_button(self, name):
        """Clicks the middle of a button of the bar (xsession.BUTTONS); the window keeps its
        designed size here."""
        left, top = next((x, y) for n, x, y in xs.BUTTONS if n == name)
        self.click(left + xs.BUTTON_W // 2, top + xs.BUTTON_H // 2)

    def key(self, name):
        # Each wtype brings a new virtual keyboard, which the compositor needs a moment to take.
        r = self.run("wtype", "-s", "300", "-k", name)
        check(r.returncode == 0, f"wtype {name}: {r.stderr}")

    def drag(self, start, end, steps=6):
        """Press at start, move to end in a few steps, release there."""
        (x0, y0), (x1, y1) = start, end
        self.move(x0, y0)
        self.press()
        time.sleep(0.02)
        for i in range(1, steps + 1):
            self.move(x0 + (x1 - x0) * i // steps, y0 + (y1 - y0) * i // steps)
            time.sleep(0.01)
        self.release()
        self.park()

    def ox(self, x):
        return self.origin[0] + x

    def oy(self, y):
        return self.origin[1] + y

    # ---- the screen ----

    def grab(self, x, y, w, h):
        r = subprocess.run(["grim", "-t", "ppm", "-g", f"{x},{y} {w}x{h}", "-"], env=self.env(),
                           capture_output=True, timeout=20)
        check(r.returncode == 0, f"grim: {r.stderr.decode(errors='replace')}")
        gw, gh, pixels = read_ppm(r.stdout)
        check((gw, gh) == (w, h), f"grim gave {gw} x {gh} for {w} x {h}")
        return pixels

    def shot(self):
        return xs.Shot(self.grab(0, 0, xs.SCREEN_W, xs.SCREEN_H), self.origin)

    def edge_line(self, column):
        data = self.grab(self.ox(xs.slot_left(column) + xs.CARD_W - 1), self.oy(0), 1, xs.TABLE_H)
        return [tuple(data[i:i + 3]) for i in range(0, len(data), 3)]

    def wait_for(self, predicate, timeout, what, interval=0.05):
        deadline = time.monotonic() + timeout
        while True:
            s = self.shot()
            if predicate(s):
                return s
            if time.monotonic() > deadline:
                raise TestFailure(f"{what}: not seen within {timeout} s")
            time.sleep(interval)

    # The X session's, on this session's screenshots.
    wait_for_table = xs.Session.wait_for_table
