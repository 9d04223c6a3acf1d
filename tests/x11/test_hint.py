#!/usr/bin/env python3
"""Plays the deal Start gives first to the won message by the hints alone, with real input.

Each turn presses H, reads the hint from the screen (the run drawn inverted, and the last card
of the column it goes to inverted or that column's empty mark inverted from aqua), and drags
that run there with the real pointer. The first hint is also watched to its end: after about
a second the table shows the position again exactly as before. Set NELVO_X11_SHOTS to a folder
to keep a screenshot of the first hint and one of the won box.
"""

import os
import time

import solver
import xsession as xs
from test_autoplay import drag_run, watch_fall
from xsession import check

RED = (255, 0, 0)  # the aqua mark, inverted
HINT_TIMEOUT = 10


def inverted_cards(shot, position):
    """For each column, the positions (0-based) of its cards drawn inverted: their white right
    edge shows black."""
    marked = []
    for c, column in enumerate(position, start=1):
        edge = xs.slot_left(c) + xs.CARD_W - 1
        marked.append([p for p in range(len(column)) if shot.px(edge, xs.slot_top(p + 1) + 15) == xs.BLACK])
    return marked


def inverted_mark(shot, column):
    return shot.px(xs.slot_left(column + 1) + xs.CARD_W // 2, xs.slot_top(1) + xs.CARD_H // 2) == RED


def read_hint(shot, position):
    """The move the screen shows as (source, 0-based position, target), or None while it shows none."""
    marked = inverted_cards(shot, position)
    marks = [d for d in range(10) if not position[d] and inverted_mark(shot, d)]
    if not any(marked) and not marks:
        return None
    # The run's cards run to the end of its column; the destination shows only its last card.
    ends = [c for c in range(10) if marked[c] and marked[c] == list(range(marked[c][0], len(position[c])))]
    check(len(ends) + len(marks) == 2 and sum(map(len, marked)) == sum(len(marked[c]) for c in ends),
          f"the inverted cards {marked} and marks {marks} show no one move")
    if marks:
        check(len(ends) == 1, f"an inverted mark {marks} but runs in {ends}")
        return ends[0], marked[ends[0]][0], marks[0]
    # Two columns: the run goes onto the one whose last card is one rank higher than its first.
    for s, d in ((ends[0], ends[1]), (ends[1], ends[0])):
        p = marked[s][0]
        if len(marked[d]) == 1 and solver.rank(position[d][-1]) == solver.rank(position[s][p]) + 1:
            return s, p, d
    raise xs.TestFailure(f"the inverted cards {marked} are no move")


def allowed(position, move):
    """Whether the rules allow the move: a run to the end of its column, onto an empty column or
    onto a card one rank higher."""
    source, p, target = move
    column = position[source]
    run = all(solver.follows(a, b) for a, b in zip(column[p:], column[p + 1:]))
    onto = position[target]
    return source != target and p < len(column) and run and \
        (not onto or solver.rank(onto[-1]) == solver.rank(column[p]) + 1)


def play_by_hints(s, position, watch_first=True):
    """From the position on the table, presses H and drags the hinted run until the won box shows,
    every move checked by the rules; closes the box and returns the number of moves. With
    watch_first, the first hint is watched to its end. Set NELVO_X11_SHOTS to a folder to keep a screenshot of the
    first hint and one of the won box."""
    shots_dir = os.environ.get("NELVO_X11_SHOTS")
    falls = 0
    for n in range(1, 400):
        s.key("h")
        shot = s.wait_for(lambda shot: read_hint(shot, position) is not None, HINT_TIMEOUT, f"hint {n}")
        move = read_hint(shot, position)
        if n == 1 and watch_first:
            if shots_dir:
                shot.save_png(os.path.join(shots_dir, "hint.png"))
            started = time.monotonic()
            s.wait_for(lambda shot: xs.table_mismatch(shot, position) is None, 5, "the table after the hint")
            shown = time.monotonic() - started
            check(0.5 < shown < 3, f"the hint showed for {shown:.1f} s")
        check(allowed(position, move), f"hint {n}: {move} is not a move of {position}")
        source, p, target = move
        check(p + 1 <= 20, f"hint {n}: the run starts at position {p + 1}, under the button bar")
        after, fell = solver.play(position, move)
        drag_run(s, position, move)
        if fell:
            falls += 1
            resting = len(position[target]) + len(position[source]) - p - 13
            watch_fall(s, target + 1, resting, None if falls == 4 else after, None, falls)
        else:
            s.wait_for(lambda shot: xs.table_mismatch(shot, after) is None, 5,
                       f"hint {n}, move {move}, to give the position {after}")
        position = after
        if falls == 4:
            break
    check(falls == 4, f"the hints cleared {falls} suits")
    box = s.wait_for_window(f"^{xs.APP_TITLE}$", timeout=5, exclude=(s.window,))
    if shots_dir:
        s.shot().save_png(os.path.join(shots_dir, "hint-won.png"))
    s.focus(box)
    s.key("Return")
    return n


def hint_play(program):
    position = solver.deal()
    with xs.Session(program) as s:
        s.click(*xs.START_BUTTON)
        s.wait_for(lambda shot: xs.table_mismatch(shot, position) is None, 5, "the unshuffled deal")
        n = play_by_hints(s, position)
        s.click(*xs.CLOSE_BUTTON)
        status = s.wait_exit(10)
        check(status == 0, f"exit status {status} after the won game")
        print(f"won the first deal in {n} moves by the hints")


def close_while_thinking(program):
    """H on a fresh deal and Close at once, in one burst of input: the program ends cleanly while
    the solver thinks. A deal decided before the click arrives shows its box instead; that box is
    closed and the next deal tried."""
    new_game = (xs.BUTTONS[1][1] + xs.BUTTON_W // 2, xs.BUTTONS[1][2] + xs.BUTTON_H // 2)
    with xs.Session(program) as s:
        for attempt in range(5):
            s.click(*new_game)
            time.sleep(0.2)
            s.xdotool("key", "h", "mousemove", s.ox(xs.CLOSE_BUTTON[0]), s.oy(xs.CLOSE_BUTTON[1]), "click", "1")
            try:
                status = s.proc.wait(3)
            except xs.subprocess.TimeoutExpired:
                box = s.wait_for_window(f"^{xs.APP_TITLE}$", timeout=5, exclude=(s.window,))
                s.focus(box)
                s.key("Return")
                time.sleep(0.3)
                continue
            check(status == 0, f"exit status {status} when closed while the solver thinks")
            return
        raise xs.TestFailure("every deal was decided before Close arrived")


if __name__ == "__main__":
    xs.main({"hint_play": hint_play, "close_while_thinking": close_while_thinking})
