#!/usr/bin/env python3
"""Nelvo.exe in a real window under Wine, on a private Xvfb, through the X11 tests' session:
Wine shows a Windows program's window as an X window, so the same X input and the same reading of
the screen apply. The program runs under the build's Wine wrapper (tests/windows/wine-run.sh) in a
Wine prefix of the build's own, with its home, data folder and runtime folder the session's.

play:        the window shows; Start deals the unshuffled deal (every card's edges read, and the
             colour of each visible corner); a drag moves a run; the kept game comes back after a
             restart.
second_copy: a second start beside the first ends at once with status 0 and leaves the first
             copy playing and its kept game as it was; a first copy killed does not hold the
             folder.
"""

import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "x11"))
import solver  # noqa: E402
import xsession as xs  # noqa: E402
from xsession import check  # noqa: E402
from test_autoplay import drag_run  # noqa: E402
from test_table import check_corner_colours  # noqa: E402

# Wine's launcher and the Windows program it starts: the build's wrapper, then Nelvo.exe.
WRAPPER = os.environ.get("NELVO_WINE_RUN", "")
ENGLISH_CAPTION = "Playing-Card Solitaire Nelvo"
# The queen of spades, last of column 9 in the unshuffled deal (columns and positions from 0),
# onto the king closing column 10; kept as "move 9 8 10".
QUEEN_ONTO_KING = (8, 7, 9)


class WineSession(xs.Session):
    """Wine names a window in UTF-8 (_NET_WM_NAME) alone, its WM_NAME in Latin-1, where Japanese
    is question marks: windows are found by Wine's class for the program, then by that name."""

    def wait_for_window(self, name_regex, timeout=10, exclude=(), interval=0.05):
        # Wine starts a program in seconds, more while the machine runs the other tests.
        return super().wait_for_window(name_regex, max(timeout, 60), exclude, interval)

    def find_windows(self, name_regex):
        found = self.run("xdotool", "search", "--onlyvisible", "--class", "^nelvo.exe$").stdout.split()
        return [int(w) for w in found
                if re.search(name_regex, self.run("xdotool", "getwindowname", w).stdout.rstrip("\n"))]


def session(program, language):
    """The X11 tests' session, the program started under Wine in the given language (a POSIX
    locale, which Wine makes the Windows user's)."""
    check(WRAPPER and os.access(WRAPPER, os.X_OK), "NELVO_WINE_RUN names no Wine wrapper")
    s = WineSession(program, wrapper=[WRAPPER])
    # Windows keeps an application's data in the user's profile, where no variable of the
    # environment moves it: the program's own variable puts it in the session's folder.
    s.program_environment = {"QT_QPA_PLATFORM": "windows", "LC_ALL": language,
                             "NELVO_DATA_HOME": s.environment["XDG_DATA_HOME"]}
    # The wrapper's own settings: the Wine prefix, and a program that brings its DLLs.
    s.program_environment.update({name: os.environ[name] for name in ("NELVO_WINE_PREFIX", "NELVO_WINE_PORTABLE")
                                  if name in os.environ})
    if not language.startswith("ja"):
        s.caption = ENGLISH_CAPTION
    return s


def check_start_deals(s):
    s.click(*xs.START_BUTTON)
    dealt = solver.deal()
    check_corner_colours(s.wait_for_table(dealt, 10, "the dealt table"), dealt)
    return dealt


def play(program, language="ja_JP.UTF-8"):
    with session(program, language) as s:
        dealt = check_start_deals(s)
        after, _ = solver.play(dealt, QUEEN_ONTO_KING)
        drag_run(s, dealt, QUEEN_ONTO_KING)
        s.wait_for_table(after, 10, "the queen of spades on the king")
        s.click(*xs.CLOSE_BUTTON)
        status = s.wait_exit(20)
        check(status == 0, f"exit status {status} after Close")
        with open(s.data_path("game.txt"), "rb") as f:
            check(b"\nmove 9 8 10\n" in f.read(), "the game kept at the close has not the move")
        s.start_program()
        # The kept game comes back with the focus on the table; Tab takes it to the buttons, so
        # that the keyboard cursor's frame does not cover the teal round column 1's card.
        s.focus()
        s.key("Tab")
        s.wait_for_table(after, 10, "the kept game after the restart")


def english(program):
    play(program, "en_US.UTF-8")


def second_start(s):
    """Starts the program again beside the running one, and returns its exit status."""
    second = subprocess.Popen([WRAPPER, s.program], env=dict(s.env(), **s.program_environment),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        return second.wait(30)
    except subprocess.TimeoutExpired:
        second.kill()
        second.wait()
        raise xs.TestFailure("the second start did not end within 30 s")


def second_copy(program):
    with session(program, "ja_JP.UTF-8") as s:
        dealt = check_start_deals(s)
        after, _ = solver.play(dealt, QUEEN_ONTO_KING)
        drag_run(s, dealt, QUEEN_ONTO_KING)
        s.wait_for_table(after, 10, "the queen of spades on the king")
        game = s.data_path("game.txt")
        with open(game, "rb") as f:
            kept = f.read()
        check(b"\nmove 9 8 10\n" in kept, "the first copy did not keep its move")
        status = second_start(s)
        check(status == 0, f"the second start ended with status {status}")
        check(s.proc.poll() is None, "the first copy ended")
        check(len(s.find_windows(f"^{s.caption}$")) == 1, "a second window opened")
        with open(game, "rb") as f:
            check(f.read() == kept, "the second start changed the kept game")
        s.wait_for_table(after, 5, "the first copy's table after the second start")

        # Wine ends a Windows process it is told to kill as the system would, whatever it was
        # doing: the lock goes with it.
        killed = subprocess.run(["wine", "taskkill", "/f", "/im", "Nelvo.exe"], env=dict(s.env(), **wine_environment()),
                                capture_output=True, text=True, timeout=30)
        check(killed.returncode == 0, f"taskkill: {killed.stdout.strip()}")
        s.wait_exit(20)
        s.start_program()
        check(second_start(s) == 0, "a third start beside the new first copy did not end")
        check(s.proc.poll() is None, "the copy started after the kill ended")


def wine_environment():
    """The Wine prefix the wrapper runs the program in, for Wine's own tools."""
    return {"WINEPREFIX": os.environ["NELVO_WINE_PREFIX"], "WINEDEBUG": "-all"}


if __name__ == "__main__":
    xs.main({"play": play, "english": english, "second_copy": second_copy})
