#!/usr/bin/env python3
"""Plays the deal Start gives first to the won message by the hints alone, with real input.

Each turn presses H, reads the hint from the screen (the run drawn inverted, and a magenta frame
just outside the last card of the column it goes to, or round that column's empty mark), and
drags that run there with the real pointer. The first hint is also watched to its end: left
alone, it goes after five seconds and the table shows the position again exactly as before; the
second is put away at once by a key. Set NELVO_X11_SHOTS to a folder to keep a screenshot of the
first hint and one of the won box.
"""

import os
import time

import solver
import xsession as xs
from test_autoplay import drag_run, watch_fall
from xsession import check

MAGENTA = (255, 0, 255)  # the frame round the hint's target
HINT_TIMEOUT = 10


def inverted_cards(shot, position):
    """For each column, the positions (0-based) of its cards drawn inverted: their white right
    edge shows black."""
    marked = []
    for c, column in enumerate(position, start=1):
        edge = xs.slot_left(c) + xs.CARD_W - 1
        marked.append([p for p in range(len(column)) if shot.px(edge, xs.slot_top(p + 1) + 15) == xs.BLACK])
    return marked


def framed(shot, position, column):
    """Whether the frame shows on both sides of the column's last card or of its empty mark."""
    top = xs.slot_top(max(len(position[column]), 1)) + xs.CARD_H // 2
    left = xs.slot_left(column + 1)
    return shot.px(left - 2, top) == MAGENTA and shot.px(left + xs.CARD_W + 1, top) == MAGENTA


def read_hint(shot, position):
    """The move the screen shows as (source, 0-based position, target), or None while it shows none."""
    marked = inverted_cards(shot, position)
    targets = [d for d in range(10) if framed(shot, position, d)]
    if not any(marked) and not targets:
        return None
    # The run's cards run to the end of its column, and only they are inverted: the target is told
    # apart by its frame alone.
    ends = [c for c in range(10) if marked[c] and marked[c] == list(range(marked[c][0], len(position[c])))]
    check(len(ends) == 1 and sum(map(len, marked)) == len(marked[ends[0]]) and len(targets) == 1,
          f"the inverted cards {marked} and the framed columns {targets} show no one move")
    source, target = ends[0], targets[0]
    p = marked[source][0]
    check(source != target and (not position[target]
                                or solver.rank(position[target][-1]) == solver.rank(position[source][p]) + 1),
          f"the hint's run {source, p} cannot go onto column {target}")
    return source, p, target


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
            s.wait_for_table(position, 8, "the table after the hint")
            shown = time.monotonic() - started
            check(4 < shown < 7, f"the hint showed for {shown:.1f} s")
        elif n == 2 and watch_first:
            s.key("x")
            s.wait_for_table(position, 2, "the table after a key")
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
            s.wait_for_table(after, 5, f"hint {n}, move {move}, to give the position {after}")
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
        s.wait_for_table(position, 5, "the unshuffled deal")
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
            s.xdotool("key", "h", "mousemove", *s.at(*xs.CLOSE_BUTTON), "click", "1")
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
