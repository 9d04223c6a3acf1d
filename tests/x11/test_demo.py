#!/usr/bin/env python3
"""自動で解く in a real window, with real keys: A on the unshuffled deal plays the solver's line,
its first move one the rules allow, the moves (read from the status line as a screen reader
reads it) about 0.4 s apart; a key stops it at once, the moves made so far kept, and Ctrl+Z takes
the last one back; A again plays on, the suits falling as by hand, to the won box. Run with the
distribution's python3, which has pyatspi."""

import statistics
import time

import solver
import xsession as xs
from a11ysession import A11ySession
from test_aids import status, wait_status
from xsession import check


def all_moves(position):
    """Every move the rules allow, whatever the length of the column it makes."""
    out = []
    for s, column in enumerate(position):
        if not column:
            continue
        for p in range(solver.run_start(column), len(column)):
            for d, target in enumerate(position):
                if d != s and (not target or solver.rank(target[-1]) == solver.rank(column[p]) + 1):
                    out.append((s, p, d))
    return out


def moves_made(s):
    """The moves on the table, as the status line says them to a screen reader."""
    text = status(s)
    return int(text.split("手数 ")[1].split("　")[0]) if text.startswith("手数 ") else None


def watch_moves(s, until, timeout, what):
    """The times at which the moves on the table went up, until until(moves) holds."""
    times, last = [], moves_made(s)
    deadline = time.monotonic() + timeout
    while not until(last):
        check(time.monotonic() < deadline, f"{what}: {last} moves after {timeout} s")
        s.pump(0.02)
        now = moves_made(s)
        if now != last:
            # The line after a win shows the game's figures, not the moves on the table.
            check(now is None or now == last + 1, f"{what}: from {last} moves to {now}")
            if now is not None:
                times.append(time.monotonic())
            last = now
    return times


def demo(program):
    position = solver.deal()
    with A11ySession(program) as s:
        s.focus()
        s.click(*xs.START_BUTTON)
        s.wait_for_table(position, 5, "the unshuffled deal")
        wait_status(s, lambda t: "　勝てる　" in t, "the deal's verdict")
        s.key("a")
        firsts = [solver.play(position, m)[0] for m in all_moves(position)]
        s.wait_for(lambda shot: any(xs.table_mismatch(shot, a) is None for a in firsts), 5,
                   "the demo's first move, one the rules allow")
        seen = watch_moves(s, lambda n: n >= 4, 5, "the demo's first moves")

        # Any key stops it where it is, its moves kept; undo takes the last back.
        s.key("Right")
        s.pump(0.3)
        made = moves_made(s)
        deadline = time.monotonic() + 1.5
        while time.monotonic() < deadline:
            check(moves_made(s) == made, f"the demo made a move after the key: {status(s)}")
            s.pump(0.05)
        s.key("ctrl+z")
        wait_status(s, lambda t: t.startswith(f"手数 {made - 1}　"), "the demo's last move taken back")

        # A again plays on to the end, the suits falling as by hand.
        s.key("a")
        seen = watch_moves(s, lambda n: n is None, 120, "the demo to the won box")
        box = s.wait_for_window(f"^{xs.APP_TITLE}$", timeout=10, exclude=(s.window,))
        won = status(s)
        check(won.startswith("勝ち　"), f"the status line after the demo says '{won}'")
        apart = [b - a for a, b in zip(seen, seen[1:])]
        median = statistics.median(apart)
        check(0.3 < median < 0.6, f"the demo's moves came a median {median:.2f} s apart")
        s.focus(box)
        s.key("Return")
        print(f"the demo won the first deal: '{won}', its moves a median {median:.2f} s apart")


if __name__ == "__main__":
    xs.main({"demo": demo})
