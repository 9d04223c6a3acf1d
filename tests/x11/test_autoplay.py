#!/usr/bin/env python3
"""Plays the unshuffled deal to the won message with real pointer input only.

The moves come from a search over the dealt position (solver.py). After every move the
screen must show exactly the position the rules give; a move that completes a suit must
show the suit's cards sliding down the table one by one before they are gone.
Set NELVO_X11_SHOTS to a folder to keep a screenshot of a fall and one of the won box.
"""

import itertools
import os
import time

import solver
import xsession as xs
from xsession import check

FALL_TIMEOUT = 30


def drag_run(s, position, move):
    """Press on the run's first card in its visible strip, carry it to the target column's next
    slot and release; the drop column follows the card's left edge."""
    source, p, target = move
    n = len(position[source])
    grab = (36, min(15, xs.spacing(n) // 2))
    start = (xs.slot_left(source + 1) + grab[0], xs.card_top(p + 1, n) + grab[1])
    # The drag keeps every card of the run inside the table, so aim no lower than a card fits.
    top = min(xs.slot_top(len(position[target]) + 1), xs.TABLE_H - xs.CARD_H - xs.spacing(n) * (n - p))
    end = (xs.slot_left(target + 1) + grab[0], max(top, 0) + grab[1])
    s.drag(start, end)


def watch_fall(s, column, resting, after, shots_dir, suit_no):
    """Follows a suit falling off `column` (1-based) above `resting` cards that stay, until the
    table shows `after` (or, after the last suit, until the won box opens); returns the top of a
    card seen on its way down, or None.

    The fall is followed on the column's edge line alone, read in a moment, until only the resting
    cards are left there: a whole screenshot takes long enough on a busy machine for the whole fall
    to pass unseen while it is read."""
    seen = None
    deadline = time.monotonic() + FALL_TIMEOUT
    for polls in itertools.count(1):
        edge = s.edge_line(column)
        top = xs.loose_card_top(edge, resting)
        if top is not None and seen is None:
            seen = top
            if shots_dir:
                s.shot().save_png(os.path.join(shots_dir, f"fall-{suit_no}.png"))
        # After the last suit the shower may stamp cards onto the column at once: the box tells.
        if xs.only_resting(edge, resting) or after is None and polls % 50 == 0 and s.find_windows(f"^{xs.APP_TITLE}$"):
            break
        check(time.monotonic() < deadline, f"the suit on column {column} did not finish falling in {FALL_TIMEOUT} s")
    if after is not None:
        s.wait_for_table(after, 5, f"the table after the fall, {after}")
    return seen


def autoplay(program, open_session=xs.Session, shots_dir=None):
    """Plays the game through a session of the program (Xvfb's, unless another is given)."""
    shots_dir = shots_dir or os.environ.get("NELVO_X11_SHOTS")
    position = solver.deal()
    path = solver.solve(position)
    check(path is not None, "the search found no way to win the unshuffled deal")

    with open_session(program) as s:
        s.click_button("Start")
        s.wait_for_table(position, 5, "the unshuffled deal")

        falls = 0
        for n, move in enumerate(path, start=1):
            after, fell = solver.play(position, move)
            drag_run(s, position, move)
            if fell:
                falls += 1
                target = move[2]
                resting = len(position[target]) + len(position[move[0]]) - move[1] - 13
                last = falls == 4
                top = watch_fall(s, target + 1, resting, None if last else after, shots_dir, falls)
                check(top is not None, f"move {n}: no card of the falling suit seen on its way down")
            else:
                s.wait_for_table(after, 5, f"move {n} {move} to give the position {after}")
            position = after
        check(falls == 4, f"the moves cleared {falls} suits")

        box = s.wait_for_window(f"^{xs.APP_TITLE}$", timeout=5, exclude=(s.window,))
        geo = s.geometry(box)
        shot = s.shot()
        if shots_dir:
            shot.save_png(os.path.join(shots_dir, "won.png"))
        # The shower runs again behind the box: the table keeps changing outside it.
        time.sleep(0.3)
        later = s.shot()
        rows = lambda sh: [r for i, r in enumerate(sh.client_rows(0, 0, xs.TABLE_W, xs.TABLE_H))
                           if not geo["y"] <= s.origin[1] + i < geo["y"] + geo["h"]]
        check(rows(shot) != rows(later), "the table stands still behind the won box")

        xs.enter_closes(s, box, what="the won box")
        s.click_button("Close")
        status = s.wait_exit(10)
        check(status == 0, f"exit status {status} after the won game")


if __name__ == "__main__":
    xs.main({"autoplay": autoplay})
