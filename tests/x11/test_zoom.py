#!/usr/bin/env python3
"""The table zoomed to the window on a real X server: the unshuffled deal won by real drags in
windows that show the table at about 0.6, 1.5 and 2.4 times its size, its cards the card art drawn
at that zoom, and at 1.5 again in 4色 on 緑 as a player kept them; a column made twenty cards long, whole on the table; maximised and back, full screen
by F11 and back by Escape, and the least size, under a window manager; tiled by i3 beside two
other windows."""

import os
import subprocess
import tempfile
import time

import solver
import xsession as xs
from test_autoplay import autoplay, drag_run
from xsession import check

# Room for the largest window below.
xs.SCREEN_W, xs.SCREEN_H = round(2200 * xs.SCALE), round(1700 * xs.SCALE)

# Client sizes whose tables show at about these zooms, and the zooms they give.
SIZES = {"0.6": ((524, 423), 14 / 24), "1.5": ((1308, 995), 1.5), "2.4": ((2093, 1568), 57 / 24)}
# How long the pictures take to be drawn again once the size stays put, and then some.
SETTLE = 0.6


class SizedSession(xs.Session):
    """A session whose window is given a client size (logical pixels) once it shows."""

    def __init__(self, program, size):
        super().__init__(program)
        self.size = size

    def start_program(self):
        super().start_program()
        self.resize_client(*self.size, SETTLE)


# The settings a player who chose 4色 and 緑 leaves, in the window's design size.
FOUR_COLOURS_ON_GREEN = ("Nelvo settings 7\nsize 0 0\nmaximised 0\nfullscreen 0\nwinnable 0\nsound 0\n"
                         "fourcolours 1\nlargeindex 0\nverdict 1\ntable 1\nanimation 0\ndesktoplook 0\nend\n")


def sheet_at(ratio, deck=""):
    """The card sheet as the program draws it at a device pixel ratio, in a deck cardgen names:
    width, height, RGB bytes."""
    path = os.path.join(tempfile.mkdtemp(), "sheet.ppm")
    subprocess.run([os.environ["NELVO_CARDGEN"], "--sheet", repr(ratio), path] + ([deck] if deck else []), check=True)
    with open(path, "rb") as f:
        magic, size, depth, pixels = f.read().split(b"\n", 3)
    w, h = map(int, size.split())
    return w, h, pixels


def art_mismatch(s, position, sheet):
    """Where the last card of a column on the screen differs, device pixel for device pixel,
    from its cell of the sheet drawn at the window's zoom; None when every one is the art."""
    w, _, pixels = sheet
    ratio = s.zoom.z * xs.SCALE
    cw, ch = round(xs.CARD_W * ratio), round(xs.CARD_H * ratio)
    shot = s.shot()
    for c, column in enumerate(position, start=1):
        if not column:
            continue
        k = column[-1]
        sx, sy = round(xs.CARD_W * (k % 13) * ratio), round(xs.CARD_H * (k // 13) * ratio)
        x0, y0 = s.at(xs.slot_left(c), xs.card_top(len(column), len(column)))
        for dy in range(ch):
            i = 3 * ((y0 + dy) * xs.SCREEN_W + x0)
            j = 3 * ((sy + dy) * w + sx)
            if shot.data[i:i + 3 * cw] != pixels[j:j + 3 * cw]:
                return f"column {c}: device row {dy} of card {k} is not the art's"
    return None


def zoomed_game(program, zoom, settings=None, deck="", look=xs.ORIGINAL_TABLE):
    """Wins the unshuffled deal at the zoom, the program started with the settings given, if any,
    in the deck and on the table they choose."""
    (size, z) = SIZES[zoom]
    sheet = sheet_at(z * xs.SCALE, deck)
    deal = solver.deal()

    class Checked(SizedSession):
        """The zoom as asked, and the dealt cards the art at it, before the game is played."""

        def start_program(self):
            if settings:
                self.write_data("settings.txt", settings)
            self.look = look
            super().start_program()
            check(abs(self.zoom.z - z) < 1e-9, f"the window {size} gives the zoom {self.zoom.z}, not {z}")
            self.click_button("Start")
            self.wait_for_table(deal, 5, "the unshuffled deal")
            time.sleep(SETTLE)
            where = art_mismatch(self, deal, sheet)
            check(where is None, f"at zoom {z}: {where}")

    autoplay(program, open_session=lambda p: Checked(p, size))


def zoom_0_6(program):
    zoomed_game(program, "0.6")


def zoom_1_5(program):
    zoomed_game(program, "1.5")


def zoom_2_4(program):
    zoomed_game(program, "2.4")


def zoom_1_5_four_colours_green(program):
    zoomed_game(program, "1.5", FOUR_COLOURS_ON_GREEN, "four-colours", xs.GREEN_TABLE)


def client_size(s):
    geo = s.follow_size()
    return round(geo["client_w"] / xs.SCALE), round(geo["client_h"] / xs.SCALE)


def wait_size(s, wanted, what):
    deadline = time.monotonic() + 5
    while client_size(s) != wanted:
        check(time.monotonic() < deadline, f"{what}: the client is {client_size(s)}, not {wanted}")
        time.sleep(0.05)


def plays_here(s, what):
    """The unshuffled deal shows at the window's zoom, and a move by a real drag makes it; returns
    the position after the move."""
    time.sleep(SETTLE)
    s.click_button("Start")
    # After a move, Start asks before the game goes: yes.
    time.sleep(0.5)
    if [w for w in s.find_windows(f"^{xs.APP_TITLE}$") if w != s.window]:
        s.key("y")
    position = solver.deal()
    s.wait_for_table(position, 5, f"{what}: the unshuffled deal")
    move = solver.solve(position)[0]
    after, _ = solver.play(position, move)
    drag_run(s, position, move)
    s.wait_for_table(after, 5, f"{what}: the move {move}")
    return after


# The status line's place in the button bar (logical pixels from the bar's top left), its right
# edge kept at the same distance from the window's.
STATUS_LEFT, STATUS_TOP, STATUS_RIGHT_GAP, STATUS_H = 297, 5, xs.CLIENT_W - 719, 35
# Dark on the bar, the text's ink; and the ink of its tallest line at least this high: letters of
# 9 px or more, whose kanji and figures reach about their font's height (kana 7 rows; at a font of
# 7 px nothing reaches 8).
INK, TALLEST_LINE_ROWS = 140, 8


def status_lines(s):
    """How many rows high each line of the status line's text is inked, top to bottom."""
    w = s.client_w - STATUS_RIGHT_GAP - STATUS_LEFT
    data = s.screen.grab(s.origin[0] + STATUS_LEFT, s.origin[1] + s.panel_top + STATUS_TOP, w, STATUS_H)
    inked = [any(min(data[3 * (y * w + x):3 * (y * w + x) + 3]) < INK for x in range(w)) for y in range(STATUS_H)]
    lines, rows = [], 0
    for row in inked + [False]:
        if row:
            rows += 1
        elif rows:
            lines.append(rows)
            rows = 0
    return lines


def status_readable(s, what):
    lines = status_lines(s)
    check(lines and max(lines) >= TALLEST_LINE_ROWS,
          f"{what}: the status line's text is inked in lines {lines} rows high, none {TALLEST_LINE_ROWS} or more")


def refused_move(position):
    """A run onto a column that does not take it."""
    allowed = solver.moves(position)
    return next((source, solver.run_start(position[source]), target)
                for source in range(len(position)) if position[source]
                for target in range(len(position)) if target != source and position[target]
                if (source, solver.run_start(position[source]), target) not in allowed)


def window_states(program):
    """Under a window manager: maximised fills the work area and plays there, restored comes
    back to the size it had; F11 fills the screen, Escape gives the window back; the window
    cannot be made smaller than its least size."""
    with xs.Session(program) as s:
        designed = client_size(s)
        s.set_maximised(True)
        deadline = time.monotonic() + 5
        while client_size(s)[0] < xs.SCREEN_W / xs.SCALE - 50:
            check(time.monotonic() < deadline, f"not maximised: the client is {client_size(s)}")
            time.sleep(0.05)
        check(s.zoom.z > 1, f"maximised on {xs.SCREEN_W} x {xs.SCREEN_H}, the table shows at {s.zoom.z}")
        plays_here(s, "maximised")
        s.set_maximised(False)
        wait_size(s, designed, "restored")

        s.focus()
        s.key("F11")
        wait_size(s, (round(xs.SCREEN_W / xs.SCALE), round(xs.SCREEN_H / xs.SCALE)), "full screen")
        plays_here(s, "full screen")
        s.key("Escape")
        wait_size(s, designed, "Escape out of full screen")

        s.xdotool("windowsize", "--sync", s.window, xs.dev(300), xs.dev(200))
        time.sleep(0.5)
        w, h = client_size(s)
        check((w, h) == (495, 359), f"made 300 x 200, the window is {w} x {h}, not its least 495 x 359")
        position = plays_here(s, "at the least size")
        # The status line, in the narrow room the bar leaves it, keeps letters of 9 px or more: its
        # figures and a refusal's reason in fewer words.
        status_readable(s, "the figures at the least size")
        drag_run(s, position, refused_move(position))
        s.wait_for_table(position, 5, "at the least size: the refused run back in place")
        # Well within the three seconds the refusal shows.
        time.sleep(0.3)
        status_readable(s, "a refusal at the least size")


def tiled_beside_two(program):
    """Under i3, beside two other windows in a row of three: the table fits the narrow tile and
    the runs of columns 9 and 10 move by real drags."""
    with xs.Session(program) as s:
        others = []
        for n in range(2):
            others.append(subprocess.Popen(["xmessage", "-title", f"other {n}", f"other {n}"], env=s.env(),
                                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
            s.wait_for_window(f"^other {n}$", timeout=10)
        try:
            deadline = time.monotonic() + 5
            while client_size(s)[0] > xs.SCREEN_W / xs.SCALE / 2:
                check(time.monotonic() < deadline, f"not tiled in three: the client is {client_size(s)}")
                time.sleep(0.05)
            check(s.zoom.z < 1, f"a third of the screen wide, the table shows at {s.zoom.z}")
            time.sleep(SETTLE)
            s.click_button("Start")
            position = solver.deal()
            s.wait_for_table(position, 5, "the unshuffled deal")
            # The winning line's moves up to its second that takes a run from or to column 9 or 10.
            path = solver.solve(position)
            moves = [m for m in path[:12] if m[0] in (8, 9) or m[2] in (8, 9)]
            check(len(moves) >= 2, f"the first moves do not use columns 9 and 10: {path[:12]}")
            for move in path:
                after, _ = solver.play(position, move)
                drag_run(s, position, move)
                s.wait_for_table(after, 5, f"the move {move}")
                position = after
                if move == moves[1]:
                    break
        finally:
            for p in others:
                p.terminate()
                p.wait()


def long_column_deck():
    """Faces for the deal (card numbers as dealt) under which the King of spades ends column 10
    and the last cards of the other columns, and those under them, run down from the Queen to the
    Ace in hearts and diamonds by turns, so that no suit is completed: the columns they leave, and
    the twelve moves that make column 10 twenty cards long."""
    columns = [list(c) for c in solver.deal()]
    faces = {columns[9][-1]: ("S", 13)}
    moves = []
    for rank in range(12, 0, -1):
        # The longest other column gives its last card.
        source = max(range(9), key=lambda c: (len(columns[c]), c))
        faces[columns[source][-1]] = ("H" if rank % 2 else "D", rank)
        moves.append(source)
        columns[source].pop()
    rest = [(suit, rank) for suit in "CDHS" for rank in range(1, 14) if (suit, rank) not in faces.values()]
    deck = [faces[k] if k in faces else rest.pop() for k in range(52)]
    return [f"{suit}{rank}" for suit, rank in deck], moves


def long_column(program):
    """A column made twenty cards long by real drags lies whole on the table, closed up, its last
    card's bottom edge above the button bar."""
    deck, moves = long_column_deck()
    position = [list(c) for c in solver.deal()]
    kept = ("Nelvo game 2\nseed 1\nserial 1\ndeck " + " ".join(deck) + "\ntime 0\nmoves 0\nmade 0\norder "
            + " ".join(str(k) for column in position for k in column) + "\nend\n")
    s = xs.Session(program)
    s.write_data("game.txt", kept)
    with s:
        s.wait_for_table(position, 5, "the kept deal")
        # The kept game comes back with the focus on the table; Tab takes it to the buttons, so
        # that the keyboard cursor's frame does not cover the teal round column 1's card.
        s.focus()
        s.key("Tab")
        for n, source in enumerate(moves, start=1):
            drag_run(s, position, (source, len(position[source]) - 1, 9))
            position[9].append(position[source].pop())
            s.wait_for_table(position, 5, f"move {n}, from column {source + 1}")
        check(len(position[9]) == 20, f"column 10 holds {len(position[9])} cards")
        check(xs.card_top(20, 20) + xs.CARD_H <= xs.TABLE_H, "the last card reaches past the table")


if __name__ == "__main__":
    xs.main({"zoom_0_6": zoom_0_6, "zoom_1_5": zoom_1_5, "zoom_2_4": zoom_2_4,
             "zoom_1_5_four_colours_green": zoom_1_5_four_colours_green,
             "window_states": window_states, "tiled_beside_two": tiled_beside_two, "long_column": long_column})
