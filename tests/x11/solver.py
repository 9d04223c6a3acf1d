"""The game's rules on a plain model of the table, and a search for a won game.

A position is a tuple of ten columns (index 0 is column 1), each a tuple of card numbers
from the first card dealt to the last. Card number k of the unshuffled deck shows suit
k // 13 (clubs, diamonds, hearts, spades) and rank k % 13 + 1.
"""

import heapq
import itertools

# The search keeps columns to this length, enough for the deals the tests play.
MAX_COLUMN = 19


def suit(k):
    return k // 13


def rank(k):
    return k % 13 + 1


def deal():
    """Card numbers 0..51 in eight passes: pass i deals one card to each of columns i..10."""
    columns = [[] for _ in range(10)]
    cards = iter(range(52))
    for first in range(8):
        for c in range(first, 10):
            columns[c].append(next(cards))
    return tuple(tuple(c) for c in columns)


def follows(upper, lower):
    return suit(upper) == suit(lower) and rank(upper) == rank(lower) + 1


def run_start(column):
    """The first position (0-based) of the longest run at the end of a non-empty column."""
    i = len(column) - 1
    while i > 0 and follows(column[i - 1], column[i]):
        i -= 1
    return i


def moves(position):
    """Every allowed move (source column, 0-based position of the run's first card, target column)."""
    out = []
    for s, column in enumerate(position):
        if not column:
            continue
        for p in range(run_start(column), len(column)):
            first = column[p]
            for d, target in enumerate(position):
                if d == s:
                    continue
                if not target:
                    if p > 0:  # a whole column onto an empty one changes nothing
                        out.append((s, p, d))
                elif rank(target[-1]) == rank(first) + 1 and len(target) + len(column) - p <= MAX_COLUMN:
                    out.append((s, p, d))
    return out


def play(position, move):
    """The position after a move, and whether a full suit fell off the target column."""
    s, p, d = move
    columns = list(position)
    run = columns[s][p:]
    columns[s] = columns[s][:p]
    target = columns[d] + run
    fell = len(target) >= 13 and run_start(target) <= len(target) - 13
    columns[d] = target[:-13] if fell else target
    return tuple(columns), fell


def breaks(position):
    """How far a position is from the end: each column's runs, counted as pieces."""
    n = 0
    for column in position:
        if column:
            n += 1 + sum(not follows(a, b) for a, b in zip(column, column[1:]))
    return n


def by_cards(position, move):
    """A move told by its cards, which stays true whatever order the columns are in: the run's
    first card and the card it goes onto (None for an empty column)."""
    s, p, d = move
    return position[s][p], (position[d][-1] if position[d] else None)


def by_columns(position, card_move):
    """The move (source, position, target) in this position for a move told by its cards."""
    first, onto = card_move
    s, p = next((s, column.index(first)) for s, column in enumerate(position) if first in column)
    d = next(d for d, column in enumerate(position)
             if d != s and (column[-1:] == (onto,) if onto is not None else not column))
    return s, p, d


def solve(start, weight=2, limit=200000):
    """A best-first search, weighted towards fewer pieces, over positions taken without regard
    to the order of columns; the moves that win, each as (source, position, target), or None."""
    key = lambda pos: tuple(sorted(pos))
    tie = itertools.count()
    queue = [(weight * breaks(start), next(tie), start)]
    came = {key(start): None}  # position -> (position before, move by its cards)
    depth = {key(start): 0}
    while queue and len(came) < limit:
        _, _, position = heapq.heappop(queue)
        if not any(position):
            card_moves = []
            k = key(position)
            while came[k] is not None:
                k, card_move = came[k]
                card_moves.append(card_move)
            path, replay = [], start
            for card_move in reversed(card_moves):
                path.append(by_columns(replay, card_move))
                replay, _ = play(replay, path[-1])
            return path
        g = depth[key(position)] + 1
        for move in moves(position):
            after, _ = play(position, move)
            k = key(after)
            if k in depth and depth[k] <= g:
                continue
            depth[k] = g
            came[k] = (key(position), by_cards(position, move))
            heapq.heappush(queue, (g + weight * breaks(after), next(tie), after))
    return None
