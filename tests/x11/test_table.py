#!/usr/bin/env python3
"""The table on a real X server: the idle card shower after start-up, and the deal after Start."""

import time

import solver
import xsession as xs
from xsession import check


def is_red(p):
    return p[0] > 150 and p[1] < 100 and p[2] < 100


def check_corner_colours(shot, position):
    """The faces of the position on the screen: the corner of each card's visible strip is red for
    diamonds and hearts, and not for clubs and spades."""
    for c, column in enumerate(position, start=1):
        for p, card in enumerate(column, start=1):
            left, top = xs.slot_left(c), xs.slot_top(p)
            red = any(is_red(shot.px(x, y)) for x in range(left + 1, left + 16) for y in range(top + 1, top + 29))
            check(red == (solver.suit(card) in (1, 2)),
                  f"column {c} position {p}: the corner is {'red' if red else 'not red'} for card {card}")


def shower(program):
    with xs.Session(program) as s:
        time.sleep(1)
        shot = s.shot()
        rows = shot.client_rows(0, 0, xs.TABLE_W, xs.TABLE_H)
        white = xs.count_colour(rows, xs.WHITE)
        check(white > xs.TABLE_W * xs.TABLE_H // 4, f"the table is not white: {white} white pixels")
        # Littered: cards stamped all over, so nearly every part of a 4 x 4 grid holds
        # something other than white.
        cells = set()
        colours = set()
        for y in range(0, xs.TABLE_H, 3):
            for x in range(0, xs.TABLE_W, 3):
                p = shot.px(x, y)
                if p != xs.WHITE:
                    cells.add((4 * x // xs.TABLE_W, 4 * y // xs.TABLE_H))
                    colours.add(p)
        check(len(cells) >= 14, f"stamped cards reach only {len(cells)} of the 16 parts of the table")
        check(len(colours) >= 3, f"the stamps show only the colours {colours}")
        xs.button_bar(shot)
        # And the shower goes on.
        time.sleep(0.3)
        check(s.shot().client_rows(0, 0, xs.TABLE_W, xs.TABLE_H) != rows, "the table stands still")


def start(program):
    with xs.Session(program) as s:
        s.click(*xs.START_BUTTON)
        dealt = solver.deal()
        shot = s.wait_for_table(dealt, 5, "the dealt table")
        check(shot.px(20, 600) == xs.TEAL, f"the table is {shot.px(20, 600)}, not teal")
        # Column 1's only card lies at 40,30: teal just outside it, card just inside.
        outside = [shot.px(39, 78), shot.px(76, 29), shot.px(112, 78), shot.px(76, 126)]
        inside = [shot.px(40, 78), shot.px(76, 30), shot.px(111, 78), shot.px(76, 125)]
        check(all(p == xs.TEAL for p in outside) and xs.TEAL not in inside,
              f"column 1's card is not at 40,30: outside {outside}, inside {inside}")
        aqua = xs.count_colour(shot.client_rows(0, 0, xs.TABLE_W, xs.TABLE_H), xs.AQUA)
        check(aqua == 0, f"{aqua} aqua pixels show while every column holds cards")
        # The faces in sheet order: the corner of each visible strip is red for diamonds and hearts.
        check_corner_colours(shot, dealt)
        # The shower has stopped.
        time.sleep(0.3)
        table = lambda sh: sh.client_rows(0, 0, xs.TABLE_W, xs.TABLE_H)
        check(table(s.shot()) == table(shot), "the table still changes after Start")


if __name__ == "__main__":
    xs.main({"shower": shower, "start": start})
