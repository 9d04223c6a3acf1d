#!/usr/bin/env python3
"""勝てる配りだけ in a real window: the choice turned on from the table's menu with keys, then New
game deals a deal that the hints alone win, with real input, every hinted move checked by the
rules. The deal is read from the kept game, which the program writes as it deals."""

import os
import time

import solver
import xsession as xs
from test_hint import play_by_hints
from xsession import check

SUITS = "CDHS"


def kept_deal(folder):
    """The deal of the kept game in progress, as card faces (suit * 13 + rank - 1) by column, or
    None before one is kept."""
    try:
        with open(os.path.join(folder, "game.txt"), encoding="ascii") as f:
            lines = f.read().splitlines()
    except FileNotFoundError:
        return None
    deck = next((line.split()[1:] for line in lines if line.startswith("deck ")), None)
    if deck is None or not any(line.startswith("time ") for line in lines):
        return None
    faces = [SUITS.index(text[0]) * 13 + int(text[1:]) - 1 for text in deck]
    return tuple(tuple(faces[k] for k in column) for column in solver.deal())


def winnable_hint_play(program):
    s = xs.Session(program)
    folder = s.data_path()
    with s:
        # The item above the menu's last two, ヘルプ and 終了, chosen with keys.
        s.key("shift+F10")
        time.sleep(1)
        for _ in range(3):
            s.key("Up")
        s.key("Return")
        new_game = (xs.BUTTONS[1][1] + xs.BUTTON_W // 2, xs.BUTTONS[1][2] + xs.BUTTON_H // 2)
        s.click(*new_game)
        s.wait_for(lambda shot: kept_deal(folder) is not None, 10, "the deal kept")
        position = kept_deal(folder)
        s.wait_for_table(position, 5, "the deal on the table")
        moves = play_by_hints(s, position, watch_first=False)
        print(f"won the deal dealt by New game with 勝てる配りだけ in {moves} moves by the hints")


if __name__ == "__main__":
    xs.main({"winnable_hint_play": winnable_hint_play})
