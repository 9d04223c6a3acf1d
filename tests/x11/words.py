"""What the program shows and says in each of its languages, as a player reads and hears it, and
the environment that chooses the language."""

import solver

JAPANESE_SUITS = ["クラブ", "ダイヤ", "ハート", "スペード"]
JAPANESE_RANKS = ["エース"] + [str(r) for r in range(2, 11)] + ["ジャック", "クイーン", "キング"]
ENGLISH_SUITS = ["Clubs", "Diamonds", "Hearts", "Spades"]
ENGLISH_RANKS = ["Ace"] + [str(r) for r in range(2, 11)] + ["Jack", "Queen", "King"]


class Japanese:
    environment = {"LANG": "ja_JP.UTF-8"}
    caption = "トランプソリテア　ネルヴォ　"
    # As a screen reader lists them; the focus starts on Start.
    buttons = ["メニュー", "終了", "開始", "新しいゲーム", "ギブアップ"]
    start = "開始"
    table = "場"
    won = "おめでとう"

    @staticmethod
    def suit(k):
        return JAPANESE_SUITS[solver.suit(k)]

    @staticmethod
    def card(k):
        return f"{JAPANESE_SUITS[solver.suit(k)]}の{JAPANESE_RANKS[solver.rank(k) - 1]}"

    @staticmethod
    def column(c):
        return f"{c}列目"

    @staticmethod
    def place(c, p):
        return f"{c}列目の上から{p}枚目"

    @staticmethod
    def run(first, count):
        return first if count == 1 else f"{first}から{count}枚"

    @staticmethod
    def picked(run):
        return f"{run}を取りました"

    @staticmethod
    def moved(run, c):
        return f"{run}を{c}列目へ移しました"

    @staticmethod
    def cleared(suit):
        return f"{suit}がそろいました"


class English:
    environment = {"LANG": "en_US.UTF-8"}
    caption = "Playing-Card Solitaire Nelvo"
    buttons = ["Menu", "Close", "Start", "New game", "Give up"]
    start = "Start"
    table = "Table"
    won = "Congratulations!"

    @staticmethod
    def suit(k):
        return ENGLISH_SUITS[solver.suit(k)]

    @staticmethod
    def card(k):
        return f"{ENGLISH_RANKS[solver.rank(k) - 1]} of {ENGLISH_SUITS[solver.suit(k)]}"

    @staticmethod
    def column(c):
        return f"Column {c}"

    @staticmethod
    def place(c, p):
        return f"Column {c}, card {p} from the top"

    @staticmethod
    def run(first, count):
        return first if count == 1 else f"{first}, a run of {count} cards"

    @staticmethod
    def picked(run):
        return f"Picked up {run}"

    @staticmethod
    def moved(run, c):
        return f"Moved {run} to column {c}"

    @staticmethod
    def cleared(suit):
        return f"{suit} cleared"
