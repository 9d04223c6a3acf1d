#!/usr/bin/env python3
"""What helps a player learn and read the game, with real input, read back from the screen and
through AT-SPI as a screen reader reads it: the help window, the status line, the question before
a game that counts is thrown away, the double click, and the keys for a new game and for Close.
Run with the distribution's python3, which has pyatspi.
"""

import time

import pyatspi

import solver
import xsession as xs
from a11ysession import A11ySession
from test_autoplay import drag_run
from xsession import check

HELP_TITLE = "ネルヴォの遊び方"
QUESTION = "このゲームをやめますか？"
NEW_GAME = (xs.BUTTONS[1][1] + xs.BUTTON_W // 2, xs.BUTTONS[1][2] + xs.BUTTON_H // 2)


def status(s):
    """The status line as a screen reader reads it: the window's status bar (the help window, once
    opened, is the program's second window)."""
    frame = next(w for w in s.app() if w is not None and w.name == xs.CAPTION)
    panel = s.child(frame, "panel", "")
    label = s.child(panel, "status bar")
    label.clearCache()
    return label.name


def seconds(text):
    """The time of the game the status line shows, in seconds."""
    clock = text.split("時間 ")[1].split("　")[0]
    minutes, secs = clock.split(":")
    return int(minutes) * 60 + int(secs)


def wait_status(s, want, what, timeout=5):
    """Waits for the status line to satisfy want(text); returns the text."""
    deadline = time.monotonic() + timeout
    while True:
        text = status(s)
        if want(text):
            return text
        check(time.monotonic() < deadline, f"{what}: the status line says '{text}'")
        s.pump(0.05)


def question_box(s):
    """The question's window, once it shows with its text and buttons."""
    box = s.wait_for_window(f"^{xs.APP_TITLE}$", timeout=5)
    dialogs = [w for w in s.app() if w is not None and w.getRoleName() in ("dialog", "alert")]
    texts = [t for d in dialogs for t in s.texts(d)]
    check(any(QUESTION in t for t in texts) and "はい(Y)" in texts and "いいえ(N)" in texts,
          f"the question box reads {texts}")
    return box


def box_gone(s):
    deadline = time.monotonic() + 5
    while s.find_windows(f"^{xs.APP_TITLE}$"):
        check(time.monotonic() < deadline, "the question box stayed open")
        time.sleep(0.05)


def help_and_keys(program):
    """F1 opens the rules in a window of their own, whose text a screen reader reaches, and
    Escape closes it; Ctrl+N and F2 ask first once a move is made, N keeps the game and Y deals,
    and before a move Ctrl+N deals at once; Ctrl+Q closes."""
    with A11ySession(program) as s:
        s.focus()
        s.key("F1")
        help_window = s.wait_for_window(f"^{HELP_TITLE}$", timeout=5)
        windows = [w for w in s.app() if w is not None and w.name == HELP_TITLE]
        check(len(windows) == 1, f"no window named {HELP_TITLE} on the accessibility bus")
        texts = []
        stack = [windows[0]]
        while stack:
            acc = stack.pop()
            if acc is None:
                continue
            try:
                texts.append(acc.queryText().getText(0, -1))
            except NotImplementedError:
                pass
            stack += list(acc)
        rules = "\n".join(texts)
        for words in ("並び", "空いた列", "そろった組", "ヒント", "成績", "F1"):
            check(words in rules, f"the help's text read through AT-SPI has no {words}: {rules[:200]}")
        s.focus(help_window)
        s.key("Escape")
        deadline = time.monotonic() + 5
        while s.find_windows(f"^{HELP_TITLE}$"):
            check(time.monotonic() < deadline, "Escape did not close the help")
            time.sleep(0.05)

        s.focus()
        guide = "開始か新しいゲームで始めます。メニューは右クリック、メニューキーか「メニュー」で開きます"
        check(status(s) == guide, f"the status line says '{status(s)}' before a game, not how to begin")
        position = solver.deal()
        s.click(*xs.START_BUTTON)
        s.wait_for_table(position, 5, "the unshuffled deal")
        drag_run(s, position, (0, 0, 3))  # the Ace of clubs onto the 2 of hearts
        wait_status(s, lambda t: t.startswith("手数 1"), "the move")
        # After a move Ctrl+N asks, and N keeps the game; F2 asks, and Y deals.
        s.key("ctrl+n")
        box = question_box(s)
        s.focus(box)
        s.key("n")
        box_gone(s)
        check(status(s).startswith("手数 1"), f"N threw the game away: '{status(s)}'")
        s.focus()
        s.key("F2")
        box = question_box(s)
        s.focus(box)
        s.key("y")
        box_gone(s)
        wait_status(s, lambda t: t.startswith("手数 0"), "the deal after Y")
        # Before a move Ctrl+N deals at once.
        s.focus()
        shot = s.shot()
        s.key("ctrl+n")
        s.wait_for(lambda now: any(now.px(xs.slot_left(c), xs.slot_top(1) + 5) != shot.px(xs.slot_left(c), xs.slot_top(1) + 5)
                                   or now.px(xs.slot_left(c) + 10, xs.slot_top(1) + 10) != shot.px(xs.slot_left(c) + 10, xs.slot_top(1) + 10)
                                   for c in range(1, 11)), 5, "a new deal after Ctrl+N")
        check(not s.find_windows(f"^{xs.APP_TITLE}$"), "Ctrl+N asked before any move")

        s.focus()
        s.key("ctrl+q")
        code = s.wait_exit(10)
        check(code == 0, f"exit status {code} after Ctrl+Q")


def status_line(program):
    """A game played by real drags: the status line counts its moves and time, tells why a drop
    was refused for a few seconds, and New game after a move asks: No keeps the game, Yes deals."""
    position = solver.deal()
    with A11ySession(program) as s:
        s.focus()
        s.click(*xs.START_BUTTON)
        s.wait_for_table(position, 5, "the unshuffled deal")
        # The deal is proven winnable within moments, and the line says so after its figures, then
        # names the deal by its code, the sheet's order being all zeros.
        wait_status(s, lambda t: t == "手数 0　時間 0:00　そろった組 0/4　勝てる　符号 000000…", "the start of the game")
        for n, move in enumerate(((0, 0, 3), (7, 7, 8)), start=1):
            after, _ = solver.play(position, move)
            drag_run(s, position, move)
            s.wait_for_table(after, 5, f"move {n}")
            position = after
            wait_status(s, lambda t: t.startswith(f"手数 {n}　"), f"move {n}")
        began = seconds(status(s))
        wait_status(s, lambda t: seconds(t) >= began + 2, "the clock", timeout=4)

        # The 7 of spades onto the 7 of diamonds is refused and goes back, and the line says why.
        drag_run(s, position, (6, 6, 2))
        s.wait_for_table(position, 5, "the refused run back in place")
        refusal = "ダイヤの7の上には置けません。スペードの7は8の上か空いた列に置けます"
        wait_status(s, lambda t: t == refusal, "the refusal")
        shown = time.monotonic()
        wait_status(s, lambda t: t.startswith("手数 2　"), "the figures after the refusal", timeout=6)
        took = time.monotonic() - shown
        check(2 < took < 4.5, f"the refusal showed for {took:.1f} s")

        s.click(*NEW_GAME)
        box = question_box(s)
        s.focus(box)
        s.key("Escape")
        box_gone(s)
        check(xs.table_mismatch(s.shot(), position) is None, "Escape on the question changed the table")
        s.click(*NEW_GAME)
        box = question_box(s)
        s.focus(box)
        s.key("y")
        box_gone(s)
        wait_status(s, lambda t: t.startswith("手数 0　"), "the new game after Yes")
        check(xs.table_mismatch(s.shot(), position) is not None, "Yes dealt no new game")

        # At the least size the line keeps a font of at least 9 px, its words fewer: each of its
        # lines at least 10 px below the one above, its figures at least 6 px tall.
        s.resize_client(*LEAST_SIZE)
        bands = ink_bands(s)
        starts = [top for top, _ in bands]
        check(bands and all(height >= 6 for _, height in bands)
              and all(b - a >= 10 for a, b in zip(starts, starts[1:])),
              f"the status line's lines at the least size (top, height): {bands}")


# The window's least client size, where the status line is 45 px wide.
LEAST_SIZE = (495, 359)


def ink_bands(s):
    """The lines of dark ink in the status line: each one's top and height in logical pixels."""
    shot = s.shot()
    left, width = 297, s.client_w - 297 - 153
    bands = []
    for y in range(s.panel_top + 5, s.panel_top + 40):
        if not any(sum(shot.client_px(x, y)) < 300 for x in range(left, left + width)):
            continue
        if bands and bands[-1][0] + bands[-1][1] == y:
            bands[-1] = (bands[-1][0], bands[-1][1] + 1)
        else:
            bands.append((y, 1))
    return bands

def double_click(program):
    """A double click sends a run where the rule says, as one move that undo takes back; a run
    no column takes stays, and the status line says why."""
    position = solver.deal()
    with A11ySession(program) as s:
        s.focus()
        s.click(*xs.START_BUTTON)
        s.wait_for_table(position, 5, "the unshuffled deal")
        # The King of spades: no column takes it while none is empty.
        s.xdotool("mousemove", s.ox(xs.slot_left(10) + 36), s.oy(xs.slot_top(8) + 48), "click", "--repeat", "2",
                  "--delay", "60", "1")
        wait_status(s, lambda t: t == "スペードのキングを置ける列がありません", "the King that no column takes")
        check(xs.table_mismatch(s.shot(), position) is None, "the King moved")
        # The Ace of clubs: the 2 of hearts (column 4) and the 2 of spades (column 6) both take it,
        # neither continues its suit: the leftmost.
        s.xdotool("mousemove", s.ox(xs.slot_left(1) + 36), s.oy(xs.slot_top(1) + 48), "click", "--repeat", "2",
                  "--delay", "60", "1")
        after, _ = solver.play(position, (0, 0, 3))
        s.wait_for_table(after, 5, "the Ace on the 2 of hearts")
        wait_status(s, lambda t: t.startswith("手数 1　"), "one move")
        s.key("ctrl+z")
        s.wait_for_table(position, 5, "the Ace back after undo")


def clock(program):
    """The game's time: 0:00 until the first move however long the deal has lain there, then
    running; minimised for 10 s the window's clock stands still, and goes on once it is back."""
    position = solver.deal()
    with A11ySession(program) as s:
        s.focus()
        s.click(*xs.START_BUTTON)
        s.wait_for_table(position, 5, "the unshuffled deal")
        time.sleep(2.5)
        check(seconds(status(s)) == 0, f"the clock runs before the first move: '{status(s)}'")
        after, _ = solver.play(position, (0, 0, 3))
        drag_run(s, position, (0, 0, 3))
        s.wait_for_table(after, 5, "the first move")
        wait_status(s, lambda t: seconds(t) >= 1, "the clock after the first move", timeout=4)
        read = time.monotonic()
        before = seconds(status(s))
        s.xdotool("windowminimize", "--sync", s.window)
        hidden = time.monotonic()
        state = s.run("xwininfo", "-id", str(s.window)).stdout
        check("IsViewable" not in state, f"the window is not minimised: {state}")
        time.sleep(10)
        shown = time.monotonic()
        s.xdotool("windowactivate", "--sync", s.window)
        s.pump(0.5)
        back = seconds(status(s))
        # The time the window was up, and a second each for the whole seconds the line shows.
        outside = (hidden - read) + (time.monotonic() - shown)
        check(back - before <= outside + 2,
              f"minimised for 10 s, the clock went from {before} s to {back} s ({outside:.1f} s shown)")
        check(back >= before, f"the clock went back from {before} s to {back} s")


if __name__ == "__main__":
    xs.main({"help_and_keys": help_and_keys, "status_line": status_line, "double_click": double_click,
             "clock": clock})
