#!/usr/bin/env python3
"""Plays short games in the real program under Xvfb, traced by strace, and checks what it does to
files and sockets.

- Files: it changes nothing (no call that changes a file succeeds) outside its data folder (under XDG_DATA_HOME, in the session's own
  environment), and every file it keeps there arrives whole: written as a new file (unnamed, or
  under a passing name), flushed to disk, then linked or renamed into place, and the folder is
  flushed after the rename, so that the new name lasts too. No file is opened for writing in
  place, but to append to a file there (the kept game's steps of play), each append flushed to
  disk; and a file made under its own name (a lock) is gone again by the end.
- Sockets: Unix sockets only (no internet-family socket at all), and the one connection is the X
  server's display socket. The one socket bound is the program's own in its runtime folder, by
  which a second start on the same data folder asks the running copy for its window; it is
  removed again at the end.

The first run plays a move, gives up, plays a move of a new game and closes with that game in
progress; the second starts with whatever the first kept, and closes. Both must have kept what
they had to keep, so that a program that stopped saving does not pass for one that saves safely.
"""

import codecs
import os
import re
import shutil
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "x11"))
import xsession as xs  # noqa: E402
from xsession import check  # noqa: E402

GIVE_UP_BUTTON = (214 + xs.BUTTON_W // 2, xs.PANEL_TOP + 14 + xs.BUTTON_H // 2)
# The queen of spades, last of column 9 in the unshuffled deal, and the king closing column 10.
QUEEN_OF_SPADES, ONTO_THE_KING = (716, 290), (796, 290)

# Calls that change the file system, by the name strace gives them.
CHANGES = {"mkdir", "mkdirat", "rmdir", "unlink", "unlinkat", "rename", "renameat", "renameat2", "link",
           "linkat", "symlink", "symlinkat", "truncate", "chmod", "fchmodat", "chown", "lchown", "fchownat",
           "utimes", "utimensat", "mknod", "mknodat", "setxattr", "lsetxattr", "removexattr", "lremovexattr"}
WRITE_FLAGS = re.compile(r"\bO_(WRONLY|RDWR|CREAT|TRUNC|APPEND|TMPFILE)\b")
CALL = re.compile(r"^(\d+) +(\w+)\((.*)\) += (.*)$")
# A path argument, after the folder descriptor it is relative to, if any; with -y, strace names
# every descriptor's file in angle brackets.
PATH_ARG = re.compile(r'(?:(?:AT_FDCWD|\d+)<((?:[^>\\]|\\.)*)>(?:\(deleted\))?, )?"((?:[^"\\]|\\.)*)"')
DESCRIPTOR = re.compile(r"^(\d+)<")
PROC_FD = re.compile(r"^/proc/self/fd/(\d+)$")
# What each run must keep: the first the statistics of the game given up and the game in
# progress at Close, the second the game it found and closed with.
MUST_KEEP = {1: {"game.txt", "statistics.txt"}, 2: {"game.txt"}}
STRACE = ["strace", "-f", "-qq", "-y", "-s", "4096",
          "-e", "trace=%file,socket,connect,bind,fsync,fdatasync"]


def own_socket(path, runtime):
    """Whether path is the program's socket for a second start: in the runtime folder, named after
    the program and its data folder."""
    return (os.path.dirname(path) == runtime
            and re.fullmatch(rf"{re.escape(xs.APP_ID)}-[0-9a-f]{{16}}", os.path.basename(path)) is not None)


def unescape(text):
    """strace's quoting of a name undone: octal and hex escapes are bytes of UTF-8."""
    return codecs.escape_decode(text.encode())[0].decode("utf-8", "replace")


def calls(trace_path):
    """Every finished call in the trace as (name, arguments, result), in the order they finished;
    a call another thread interrupted is put back together."""
    unfinished = {}
    with open(trace_path, encoding="utf-8", errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            pid = line.split(" ", 1)[0]
            if line.endswith(" <unfinished ...>"):
                unfinished[pid] = line[:-len(" <unfinished ...>")]
                continue
            m = re.match(r"^(\d+) +<\.\.\. \w+ resumed>(.*)$", line)
            if m:
                line = unfinished.pop(pid) + m.group(2)
            m = CALL.match(line)
            if m:
                yield m.group(2), m.group(3), m.group(4)


def paths(arguments):
    """The paths among a call's arguments, made absolute."""
    for m in PATH_ARG.finditer(arguments):
        folder, name = m.group(1), unescape(m.group(2))
        if folder is not None and not name.startswith("/"):
            name = os.path.join(unescape(folder), name)
        yield os.path.normpath(name)


class FileChecks:
    """Follows the trace's changes to files; faults says what broke the rules."""

    def __init__(self, data_home, runtime):
        self.data_home = data_home
        self.runtime = runtime
        self.faults = []
        self.flushed = {}     # descriptor -> whether what was written through it is on disk
        self.made = set()     # files made under their own name, not yet renamed or removed
        self.whole = set()    # files whose contents were flushed before they got their name
        self.kept = set()     # the names files were last linked or renamed to, or appended to
        self.unsynced = set()  # folders with a rename into them not yet flushed
        self.appending = {}   # descriptor -> the file it appends to, while not flushed

    def fault(self, text):
        self.faults.append(text)

    def inside(self, path, call):
        if not path.startswith(self.data_home + os.sep) and not own_socket(path, self.runtime):
            self.fault(f"{call} outside the data folder: {path}")

    def open(self, call, arguments, result):
        flags = re.search(r"\bO_[A-Z_|]+\b", arguments)
        flags = flags.group(0) if flags else ""
        descriptor = DESCRIPTOR.match(result)
        if not descriptor or call != "creat" and not WRITE_FLAGS.search(flags):
            return
        path = next(paths(arguments))
        self.inside(path, call)
        self.unflushed_append(descriptor.group(1))
        if "O_TMPFILE" in flags:
            pass
        elif call != "creat" and "O_APPEND" in flags and "O_CREAT" not in flags and "O_TRUNC" not in flags:
            self.appending[descriptor.group(1)] = path
        elif call != "creat" and "O_CREAT" in flags and "O_EXCL" in flags and "O_TRUNC" not in flags:
            self.made.add(path)
        else:
            self.fault(f"opened for writing in place: {path} ({flags or call})")
        self.flushed[descriptor.group(1)] = False

    def unflushed_append(self, descriptor):
        path = self.appending.pop(descriptor, None)
        if path:
            self.fault(f"an append to {path} not flushed to disk")

    def flush(self, arguments):
        descriptor = DESCRIPTOR.match(arguments)
        if descriptor:
            self.flushed[descriptor.group(1)] = True
            appended = self.appending.pop(descriptor.group(1), None)
            if appended:
                self.kept.add(appended)
            folder = re.match(r"^\d+<((?:[^>\\]|\\.)*)>", arguments)
            self.whole.add(os.path.normpath(unescape(folder.group(1))))
            self.unsynced.discard(os.path.normpath(unescape(folder.group(1))))

    def change(self, call, arguments, result):
        if not result.startswith("0"):
            return  # a call that failed changed nothing
        names = list(paths(arguments))
        source = PROC_FD.match(names[0]) if call in ("link", "linkat") else None
        for path in names[1:] if source else names:
            self.inside(path, call)
        if call in ("link", "linkat", "rename", "renameat", "renameat2"):
            old, new = names[0], names[-1]
            if not (self.flushed.get(source.group(1)) if source else old in self.whole):
                self.fault(f"{new} given a name before its contents were flushed to disk")
            else:
                self.whole.add(new)
            self.made.discard(old)
            self.kept.discard(old)
            self.kept.add(new)
            self.unsynced.add(os.path.dirname(new))
        elif call in ("unlink", "unlinkat"):
            self.made.discard(names[0])

    def follow(self, trace_path):
        for call, arguments, result in calls(trace_path):
            if call in ("open", "openat", "creat"):
                self.open(call, arguments, result)
            elif call in ("fsync", "fdatasync"):
                self.flush(arguments)
            elif call in CHANGES:
                self.change(call, arguments, result)
        for descriptor in list(self.appending):
            self.unflushed_append(descriptor)
        for folder in sorted(self.unsynced):
            self.fault(f"{folder} not flushed after a file was renamed into it")
        for path in sorted(self.made):
            if os.path.exists(path):
                self.fault(f"{path} was written under its own name and left there, not renamed into place")


def socket_faults(trace_path, display, runtime):
    display_socket = re.compile(rf'sun_path=@?"/tmp/\.X11-unix/X{display.lstrip(":")}"')
    faults = []
    for call, arguments, result in calls(trace_path):
        if call == "socket" and not arguments.startswith("AF_UNIX,"):
            faults.append(f"a socket other than a Unix one: socket({arguments})")
        elif call == "connect" and not display_socket.search(arguments):
            faults.append(f"a connection other than the display's: connect({arguments}) = {result}")
        elif call == "bind":
            bound = re.search(r'sun_path="((?:[^"\\]|\\.)*)"', arguments)
            if not bound or not own_socket(unescape(bound.group(1)), runtime):
                faults.append(f"a socket bound: bind({arguments})")
    return faults


def move_the_queen(s):
    s.click(*xs.START_BUTTON)
    time.sleep(0.5)
    s.drag(QUEEN_OF_SPADES, ONTO_THE_KING)
    time.sleep(0.5)


def play_and_close(s):
    move_the_queen(s)
    s.click(*GIVE_UP_BUTTON)
    # A game with a move made is given up once the player says yes.
    question = s.wait_for_window(f"^{xs.APP_TITLE}$", timeout=5, exclude=(s.window,))
    s.focus(question)
    s.key("y")
    xs.enter_closes(s, s.wait_for_window(f"^{xs.APP_TITLE}$", timeout=5, exclude=(s.window, question)))
    time.sleep(1)  # the shower after the game
    move_the_queen(s)
    s.click(*xs.CLOSE_BUTTON)


def just_close(s):
    time.sleep(1)
    s.click(*xs.CLOSE_BUTTON)


def traced_runs(program):
    check(shutil.which("strace"), "strace is missing; run scripts/install-deps.sh")
    with xs.Session(program) as s:
        data_home = s.environment["XDG_DATA_HOME"]
        runtime = s.environment["XDG_RUNTIME_DIR"]
        faults = []
        # One copy plays for a data folder: the session's own start closes before the traced ones.
        s.click(*xs.CLOSE_BUTTON)
        check(s.wait_exit(10) == 0, "the session's first start did not end cleanly after Close")
        for run, play in enumerate((play_and_close, just_close), start=1):
            trace = os.path.join(s.tmp, f"trace-{run}")
            s.wrapper = STRACE + ["-o", trace]
            s.start_program()
            play(s)
            status = s.wait_exit(20)
            check(status == 0, f"run {run}: the program did not end cleanly after Close (status {status})")
            files = FileChecks(data_home, runtime)
            files.follow(trace)
            faults += [f"run {run}: {f}" for f in files.faults + socket_faults(trace, s.display, runtime)]
            missing = MUST_KEEP[run] - {os.path.basename(p) for p in files.kept}
            if missing:
                faults.append(f"run {run}: nothing kept as {', '.join(sorted(missing))}")
            opens = sum(1 for call, _, _ in calls(trace) if call in ("open", "openat", "creat"))
            print(f"run {run}: {opens} opens traced; kept in the data folder: "
                  f"{sorted(os.path.relpath(p, data_home) for p in files.kept) or 'nothing'}")
        check(not faults, "\n".join(faults))


if __name__ == "__main__":
    xs.main({"traced_runs": traced_runs})
