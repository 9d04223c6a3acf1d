#!/usr/bin/env python3
"""Two copies of the program on one data folder: the second start ends at once, its status 0,
leaving the first one's game as it was, and brings the first one's window to the front, restoring
it when it was minimised. A first copy killed with SIGKILL does not hold the folder: the next
start plays."""

import signal
import subprocess
import time

import xsession as xs
from xsession import check

# The queen of spades, last of column 9 in the unshuffled deal, and the king closing column 10.
QUEEN_OF_SPADES, ONTO_THE_KING = (716, 290), (796, 290)


def second_start(s):
    """Starts the program again beside the running one, and returns its exit status."""
    second = subprocess.Popen([s.program], env=dict(s.env(), **s.program_environment),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        return second.wait(10)
    except subprocess.TimeoutExpired:
        second.kill()
        second.wait()
        raise xs.TestFailure("the second start did not end within 10 s")


def active_window(s):
    return int(s.run("xdotool", "getactivewindow").stdout.strip() or 0)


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

        s.xdotool("windowminimize", "--sync", str(s.window))
        s.wait_for(lambda shot: active_window(s) != s.window, 5, "the window minimised")
        status = second_start(s)
        check(status == 0, f"the second start ended with status {status}")
        s.wait_for(lambda shot: active_window(s) == s.window, 5, "the first window active again")
        check(len(s.find_windows(f"^{s.caption}$")) == 1, "a second window opened")
        check(s.proc.poll() is None, "the first copy ended")
        with open(game, "rb") as f:
            check(f.read() == kept, "the second start changed the kept game")

        s.proc.send_signal(signal.SIGKILL)
        s.proc.wait()
        s.start_program()
        check(second_start(s) == 0, "a third start beside the new first copy did not end")
        check(s.proc.poll() is None, "the copy started after the kill ended")


if __name__ == "__main__":
    xs.main({"second_copy": second_copy})
