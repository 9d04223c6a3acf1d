#!/usr/bin/env python3
"""Moves the eye can follow, on a real screen: the unshuffled deal's Ace of Clubs, sent by a
double click from column 1 onto column 4's 2 of Hearts, is seen between its old and new places
before it lands; a key pressed during the glide puts it in its slot at once; on a desktop that
asks for no animations no picture between shows. A refused release is seen on its way back.
While the Ace is held, the drop marks are seen round exactly the columns that take it (4 and 6,
which end in 2s)."""

import os
import time

import solver
import xsession as xs
from xsession import check

# The Ace of Clubs: column 1's only card; column 4 ends in the 2 of Hearts at position 4, column 6
# in the 2 of Spades at position 6.
ACE = (1, 1)
# The part of the table the Ace passes over on its way to column 4, and back.
AREA = (0, 0, xs.slot_left(5), xs.slot_top(6) + xs.CARD_H)
# The frame round a column that takes the held run, below its last card: white.
TAKES = (255, 255, 255)


def grab_area(s):
    x0, y0 = s.at(AREA[0], AREA[1])
    x1, y1 = s.at(AREA[2], AREA[3])
    return s.screen.grab(x0, y0, x1 - x0, y1 - y0)


def watch(s, before, after, seconds=0.6):
    """The pictures of the area seen until it shows `after` and stays so, beside `before` and
    `after` themselves: those that are neither, each once."""
    between, deadline, settled = [], time.monotonic() + seconds, None
    while time.monotonic() < deadline:
        now = grab_area(s)
        if now == after:
            settled = settled or time.monotonic()
            if time.monotonic() - settled > 0.15:
                break
            continue
        settled = None
        if now != before and now not in between:
            between.append(now)
    return between


def start(s):
    position = solver.deal()
    s.click_button("Start")
    s.wait_for_table(position, 5, "the unshuffled deal")
    # Let the deal's own glide end; the keys go to the window.
    time.sleep(1)
    s.focus()
    return position


def double_click_ace(s):
    s.xdotool("mousemove", *s.at(xs.slot_left(ACE[0]) + 36, xs.slot_top(ACE[1]) + 40), "click", "--repeat", "2",
              "--delay", "60", "1")


def moved(position):
    after = [list(c) for c in position]
    after[3].append(after[0].pop())
    return after


def glide(program):
    with xs.Session(program) as s:
        position = start(s)
        before = grab_area(s)
        after_position = moved(position)
        # Taken beforehand: the table as it will be, with the Ace on the 2 of Hearts.
        double_click_ace(s)
        s.wait_for_table(after_position, 5, "the Ace on column 4 after the double click")
        time.sleep(0.3)
        after = grab_area(s)
        s.key("ctrl+z")
        s.wait_for_table(position, 5, "the Ace back on column 1 after the undo")
        time.sleep(0.5)
        check(grab_area(s) == before, "the undo did not leave the table as it was drawn")

        double_click_ace(s)
        between = watch(s, before, after)
        check(len(between) >= 2, f"the Ace was seen at {len(between)} places between its slots, not two or more")

        s.key("ctrl+z")
        time.sleep(0.5)
        # A key during the glide: the Ace is in its slot at the next picture.
        double_click_ace(s)
        s.key("Escape")
        time.sleep(0.05)
        check(grab_area(s) == after, "the Ace was not in its slot at once after a key during its glide")
        s.wait_for_table(after_position, 5, "the Ace on column 4 after the key")


def no_glide(program):
    session = xs.Session(program)
    with open(os.path.join(session.environment["XDG_CONFIG_HOME"], "kdeglobals"), "w") as f:
        f.write("[KDE]\nAnimationDurationFactor=0\n")
    with session as s:
        position = start(s)
        before = grab_area(s)
        double_click_ace(s)
        s.wait_for_table(moved(position), 5, "the Ace on column 4 after the double click")
        after = grab_area(s)
        s.key("ctrl+z")
        s.wait_for_table(position, 5, "the Ace back after the undo")
        check(grab_area(s) == before, "the undo did not leave the table as it was drawn")
        double_click_ace(s)
        between = watch(s, before, after)
        check(not between, f"with no animations {len(between)} pictures between the slots were seen")


def put_back_and_marks(program):
    with xs.Session(program) as s:
        position = start(s)
        rest = grab_area(s)
        grab = (xs.slot_left(1) + 36, xs.slot_top(1) + 40)
        # Held over column 3, whose Queen refuses it, low on the table.
        held = (xs.slot_left(3) + 36, 400)
        s.xdotool("mousemove", *s.at(*grab), "mousedown", "1", "sleep", "0.05",
                  "mousemove", *s.at(grab[0] + 40, grab[1] + 60), "sleep", "0.05",
                  "mousemove", *s.at(*held), "sleep", "0.3")
        shot = s.shot()
        marked = []
        for c in range(1, 11):
            n = len(position[c - 1])
            if shot.px(xs.slot_left(c) + 36, xs.card_top(n, n) + xs.CARD_H + 1) == TAKES:
                marked.append(c)
        check(marked == [4, 6], f"while the Ace is held the columns {marked} are marked, not 4 and 6")
        s.xdotool("mouseup", "1")
        between = watch(s, rest, rest)
        check(len(between) >= 2, f"the refused Ace was seen at {len(between)} places on its way back, not two or more")
        s.wait_for_table(position, 5, "the Ace back in its slot")
        shot = s.shot()
        check(all(shot.px(xs.slot_left(c) + 36, xs.card_top(len(position[c - 1]), len(position[c - 1])) + xs.CARD_H + 1)
                  != TAKES for c in range(1, 11)), "a mark stayed after the put-back")


if __name__ == "__main__":
    xs.main({"glide": glide, "no_glide": no_glide, "put_back_and_marks": put_back_and_marks})
