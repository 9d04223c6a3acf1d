#!/usr/bin/env python3
"""Two copies of the program on one data folder: the second start ends at once, its status 0,
leaving the first one's game as it was, and brings the first one's window to the front, restoring
it when it was minimised. A first copy killed with SIGKILL does not hold the folder: the next
start plays.

Under faults: whatever lies under the socket's name, at the start or put there while the first
copy runs, the first copy makes its socket again and a second start reaches it; a first copy that
cannot be reached is not waited for. With no runtime folder of the user's own the socket lies in a
folder of the user's own under the cache, never elsewhere. Another user who holds the data folder
open cannot keep the owner from playing, and cannot open the lock."""

import contextlib
import hashlib
import os
import pwd
import shutil
import signal
import socket
import stat
import subprocess
import time

import xsession as xs
from xsession import check

# The queen of spades, last of column 9 in the unshuffled deal, and the king closing column 10.
QUEEN_OF_SPADES, ONTO_THE_KING = (716, 290), (796, 290)
# A second start waits at most 0.5 s for the first copy; the rest is the program's own start.
SECOND_START_LIMIT = 1.0


def second_start(s):
    """Starts the program again beside the running one: its exit status, the seconds it took and
    what it wrote."""
    started = time.monotonic()
    second = subprocess.Popen([s.program], env=dict(s.env(), **s.program_environment),
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    try:
        output = second.communicate(timeout=10)[0]
    except subprocess.TimeoutExpired:
        second.kill()
        second.wait()
        raise xs.TestFailure("the second start did not end within 10 s")
    return second.returncode, time.monotonic() - started, output


def active_window(s):
    return int(s.run("xdotool", "getactivewindow").stdout.strip() or 0)


def raised_by_second_start(s, what):
    """The window minimised, a second start ends at once and brings it back to the front, where
    it was."""
    where = s.geometry(s.window)
    s.xdotool("windowminimize", "--sync", str(s.window))
    s.wait_for(lambda shot: active_window(s) != s.window, 5, f"the window minimised ({what})")
    status, seconds, _ = second_start(s)
    print(f"{what}: the second start took {seconds:.2f} s")
    check(status == 0, f"{what}: the second start ended with status {status}")
    check(seconds < SECOND_START_LIMIT, f"{what}: the second start took {seconds:.2f} s")
    s.wait_for(lambda shot: active_window(s) == s.window, 5, f"the first window active again ({what})")
    # The window manager may show the window growing back from the task bar.
    s.wait_for(lambda shot: s.geometry(s.window) == where, 5, f"the first window where it was ({what})")
    check(len(s.find_windows(f"^{s.caption}$")) == 1, f"{what}: a second window opened")
    check(s.proc.poll() is None, f"{what}: the first copy ended")


def data_folder(s):
    return os.path.join(s.environment["XDG_DATA_HOME"], xs.APP_ID)


def socket_name(s):
    """The first copy's socket's name: the program's, and the data folder's bytes hashed."""
    return f"{xs.APP_ID}-{hashlib.sha1(os.fsencode(data_folder(s))).hexdigest()[:16]}"


def is_socket(path):
    return os.path.lexists(path) and stat.S_ISSOCK(os.lstat(path).st_mode)


def restart(s):
    s.click(*xs.CLOSE_BUTTON)
    check(s.wait_exit(10) == 0, "the program did not end cleanly after Close")
    s.start_program()


def second_copy(program):
    with xs.Session(program) as s:
        game = s.data_path("game.txt")
        s.click(*xs.START_BUTTON)
        time.sleep(0.5)
        s.drag(QUEEN_OF_SPADES, ONTO_THE_KING)
        time.sleep(0.5)
        with open(game, "rb") as f:
            kept = f.read()
        check(b"\nmove 9 8 10\n" in kept, "the first copy did not keep its move")

        raised_by_second_start(s, "a second start")
        with open(game, "rb") as f:
            check(f.read() == kept, "the second start changed the kept game")

        s.proc.send_signal(signal.SIGKILL)
        s.proc.wait()
        s.start_program()
        check(second_start(s)[0] == 0, "a third start beside the new first copy did not end")
        check(s.proc.poll() is None, "the copy started after the kill ended")


def dead_socket(path):
    """A socket that no one listens on any more, as a copy that was killed leaves it."""
    with socket.socket(socket.AF_UNIX) as left:
        left.bind(path)


# What may lie under the socket's name instead of the first copy's socket.
NOT_THE_SOCKET = (
    ("nothing", lambda path: None),
    ("a folder", os.mkdir),
    ("a dangling link", lambda path: os.symlink(path + ".nowhere", path)),
    ("a socket no one listens on", dead_socket),
)


def socket_faults(program):
    with xs.Session(program) as s:
        path = os.path.join(s.environment["XDG_RUNTIME_DIR"], socket_name(s))
        check(is_socket(path), f"no socket at {path}")
        for what, put in NOT_THE_SOCKET:
            os.unlink(path)
            put(path)
            # The first copy looks at its socket several times a second.
            time.sleep(1)
            raised_by_second_start(s, f"{what} put under the socket's name while it runs")
        for what, put in NOT_THE_SOCKET[1:]:
            s.click(*xs.CLOSE_BUTTON)
            check(s.wait_exit(10) == 0, "the program did not end cleanly after Close")
            check(not os.path.lexists(path), "the socket was left behind at the close")
            put(path)
            s.start_program()
            raised_by_second_start(s, f"{what} under the socket's name at the start")

        # A first copy that cannot answer, its socket gone: the second start ends at once, saying
        # nothing; once the first copy goes on, it makes its socket again.
        s.proc.send_signal(signal.SIGSTOP)
        try:
            os.unlink(path)
            status, seconds, output = second_start(s)
        finally:
            s.proc.send_signal(signal.SIGCONT)
        print(f"the first copy stopped: the second start took {seconds:.2f} s")
        check(status == 0 and not output, f"the second start ended with status {status}, saying {output!r}")
        check(seconds < SECOND_START_LIMIT, f"the second start waited {seconds:.2f} s for a stopped copy")
        time.sleep(1)
        raised_by_second_start(s, "the first copy going on after a stop")


def listens_in_cache(s, what):
    """The socket in the program's folder under the cache, which only the user can open."""
    folder = os.path.join(s.environment["XDG_CACHE_HOME"], xs.APP_ID)
    check(is_socket(os.path.join(folder, socket_name(s))), f"{what}: no socket in {folder}")
    mode = stat.S_IMODE(os.lstat(folder).st_mode)
    check(mode == 0o700, f"{what}: the socket's folder has mode {mode:o}")
    check(not os.path.lexists(os.path.join("/", socket_name(s))), f"{what}: a socket in /")
    raised_by_second_start(s, what)


def runtime_folders(program):
    with xs.Session(program) as s:
        shared = os.path.join(s.tmp, "shared-runtime")
        os.mkdir(shared)
        os.chmod(shared, 0o755)
        for what, runtime in (("no runtime folder", None), ("a runtime folder open to others", shared)):
            if runtime is None:
                del s.environment["XDG_RUNTIME_DIR"]
            else:
                s.environment["XDG_RUNTIME_DIR"] = runtime
            restart(s)
            listens_in_cache(s, what)
        check(not os.listdir(shared), f"the program made {os.listdir(shared)} in a runtime folder open to others")


@contextlib.contextmanager
def foreign_user():
    """A user of the machine's own, made with useradd for the test and removed after it: its uid
    and gid."""
    if os.geteuid() != 0:
        raise xs.TestSkipped("another user can be made only by root")
    for tool in ("useradd", "userdel"):
        check(shutil.which(tool), f"{tool} is missing")
    name = f"nelvo-other-{os.getpid()}"
    for attempt in range(20):
        made = subprocess.run(["useradd", "--system", "--no-create-home", "--user-group",
                               "--shell", "/usr/sbin/nologin", name], capture_output=True, text=True)
        if made.returncode == 0:
            break
        time.sleep(0.25)  # another program may be changing the user list
    check(made.returncode == 0, f"useradd: {made.stderr.strip()}")
    try:
        entry = pwd.getpwnam(name)
        yield entry.pw_uid, entry.pw_gid
    finally:
        subprocess.run(["userdel", name], capture_output=True)


def as_user(uid, gid, script, *args, **popen):
    """Python running script with args as that user."""
    def demote():
        os.setgroups([])
        os.setgid(gid)
        os.setuid(uid)
    # The system's Python, which every user can run.
    return subprocess.Popen(["/usr/bin/python3", "-c", script, *args], preexec_fn=demote, text=True, **popen)


HOLD_THE_FOLDER = """
import fcntl, os, sys
fd = os.open(sys.argv[1], os.O_RDONLY | os.O_DIRECTORY)
fcntl.flock(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)
print("held", flush=True)
sys.stdin.read()
"""
TRY_TO_OPEN = """
import os, sys
for path in sys.argv[1:]:
    try:
        os.close(os.open(path, os.O_RDONLY))
        print("opened", path)
    except PermissionError:
        pass
"""


def foreign_user_case(program):
    with foreign_user() as (uid, gid), xs.Session(program) as s:
        folder = data_folder(s)
        s.click(*xs.CLOSE_BUTTON)
        check(s.wait_exit(10) == 0, "the program did not end cleanly after Close")
        # A home that others may pass through, and a data folder that others may open, as the
        # program once made it: the other user opens it and holds a lock on it.
        for opened in (s.tmp, os.path.dirname(s.environment["XDG_DATA_HOME"]), s.environment["XDG_DATA_HOME"],
                       folder):
            os.chmod(opened, 0o755)
        holder = as_user(uid, gid, HOLD_THE_FOLDER, folder, stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        try:
            check(holder.stdout.readline().strip() == "held", "the other user could not hold the data folder")
            # The owner's start plays, and only the owner can open the folder and its lock.
            s.start_program()
            mode = stat.S_IMODE(os.lstat(folder).st_mode)
            check(mode == 0o700, f"the data folder has mode {mode:o} after the start")
            tried = as_user(uid, gid, TRY_TO_OPEN, folder, os.path.join(folder, "running.lock"),
                            stdout=subprocess.PIPE)
            opened = tried.communicate(timeout=10)[0]
            check(not opened, f"the other user: {opened.strip()}")
            raised_by_second_start(s, "another user holding the data folder open")
        finally:
            holder.kill()
            holder.wait()

        # A runtime folder that another user made: never listened in.
        theirs = os.path.join(s.tmp, "their-runtime")
        os.mkdir(theirs, 0o700)
        os.chown(theirs, uid, gid)
        s.environment["XDG_RUNTIME_DIR"] = theirs
        restart(s)
        listens_in_cache(s, "another user's runtime folder")
        check(not os.listdir(theirs), f"the program made {os.listdir(theirs)} in another user's runtime folder")


if __name__ == "__main__":
    xs.main({"second_copy": second_copy, "socket_faults": socket_faults, "runtime_folders": runtime_folders,
             "foreign_user": foreign_user_case})
