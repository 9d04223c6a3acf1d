#!/usr/bin/env python3
"""The game heard through a real screen reader: Orca, with its own settings and speech-dispatcher,
on the session's accessibility bus, the game played by real key presses alone.

Orca writes every utterance into its debug file as a `SPEECH OUTPUT:` line; speech-dispatcher's
generic module runs a small command as its synthesiser that writes down each text it is given.
Orca and the game run in Japanese (ja_JP.UTF-8), or in English for `orca_english` (en_US.UTF-8),
the locale compiled with localedef into the session's folder when the machine lacks it. The test plays the unshuffled deal: the deal must be said; Orca's own
keys (a keypad review key, Where Am I, Insert+H for its learn mode) must do nothing in the game;
a move, a refusal, a pick and Escape are said; C reads a column at once; the statistics are a
plain dialog, never 「警告」 (an alert); the game kept at the close says at the next start that it
goes on; the move that throws the win away, the question before giving up and 「残念でした」 after it
are each said exactly once. In English the statistics are said once, and the menu's name is shown in braille with its item.
Run with the distribution's python3, which has pyatspi: `make test-orca`.
"""

import os
import re
import shutil
import subprocess
import time

import solver
import xsession as xs
from a11ysession import A11ySession
from words import English, Japanese
from xsession import check


def own_locale(folder, name):
    """A folder for LOCPATH that holds the locale `name` (such as ja_JP.UTF-8), or None when the
    machine has it. Speech-dispatcher will not start in a locale the C library lacks."""
    if name.replace("UTF-8", "utf8") in subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout:
        return None
    path = os.path.join(folder, "locale")
    os.makedirs(path, exist_ok=True)
    r = subprocess.run(["localedef", "-i", name.split(".")[0], "-f", "UTF-8", os.path.join(path, name)],
                       capture_output=True, text=True)
    check(os.path.isdir(os.path.join(path, name)), f"localedef could not make {name}: {r.stderr}")
    return path


class OrcaSession(A11ySession):
    """A11ySession with Orca listening before the program starts."""

    def __init__(self, program, words=Japanese):
        super().__init__(program, words)
        self.orca = None

    def start_program(self):
        for status in ("IsEnabled", "ScreenReaderEnabled"):
            self._bus("org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", f"string:{status}",
                      "variant:boolean:true")
        home = os.path.join(self.tmp, "orca")
        speechd = os.path.join(home, "config", "speech-dispatcher")
        os.makedirs(os.path.join(speechd, "modules"), exist_ok=True)
        self.written = os.path.join(self.tmp, "synthesised.txt")
        with open(os.path.join(speechd, "speechd.conf"), "w") as f:
            f.write('AddModule "writer" "sd_generic" "writer.conf"\nDefaultModule writer\n'
                    'LanguageDefaultModule "ja" "writer"\nLanguageDefaultModule "en" "writer"\n'
                    'AudioOutputMethod "libao"\n')
        # No sound card: libao's null driver takes the sound the module never makes.
        with open(os.path.join(home, ".libao"), "w") as f:
            f.write("default_driver=null\n")
        with open(os.path.join(speechd, "modules", "writer.conf"), "w") as f:
            f.write(f'GenericExecuteSynth "printf \'%s\\\\n\' \\"$DATA\\" >> {self.written}"\n'
                    'AddVoice "ja" "MALE1" "ja"\nGenericLanguage "ja" "ja" "utf-8"\n'
                    'AddVoice "en" "MALE1" "en"\nGenericLanguage "en" "en" "utf-8"\n')
        locpath = own_locale(self.tmp, self.words.environment["LANG"])
        if locpath:
            self.program_environment["LOCPATH"] = locpath
        env = dict(self.env(), HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
                   XDG_DATA_HOME=os.path.join(home, "data"), XDG_CACHE_HOME=os.path.join(home, "cache"),
                   **self.words.environment, **({"LOCPATH": locpath} if locpath else {}))
        self.debug = os.path.join(self.tmp, "orca-debug.txt")
        with open(os.path.join(self.tmp, "orca.log"), "w") as log:
            self.orca = subprocess.Popen(["orca", "-u", os.path.join(home, "settings"), "--debug-file", self.debug],
                                         env=env, stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
        deadline = time.monotonic() + 60
        while not self.utterances():
            check(self.orca.poll() is None, f"Orca ended with status {self.orca.returncode}")
            check(time.monotonic() < deadline, "Orca said nothing within 60 s of its start")
            time.sleep(0.2)
        super().start_program()

    def close(self):
        if self.orca is not None and self.orca.poll() is None:
            self.stop_orca()
        super().close()

    def utterances(self):
        """What the synthesiser has been given so far, in order, one text a line."""
        try:
            with open(self.written, errors="replace") as f:
                return f.read().splitlines()
        except FileNotFoundError:
            return []

    def debug_utterances(self):
        """What Orca said, from its debug file, which it writes out in full as it ends."""
        with open(self.debug, errors="replace") as f:
            return re.findall(r"SPEECH OUTPUT: '(.*?)'", f.read())

    def debug_braille(self):
        """The lines Orca showed on the braille display, from its debug file."""
        with open(self.debug, errors="replace") as f:
            return re.findall(r"BRAILLE LINE:\s+'(.*?)'", f.read())

    def stop_orca(self):
        os.killpg(self.orca.pid, 15)
        try:
            self.orca.wait(10)
        except subprocess.TimeoutExpired:  # an Orca that never got its speech going may not end
            os.killpg(self.orca.pid, 9)
            self.orca.wait(10)

    def wait_utterance(self, pattern, since, timeout=10):
        """Waits for Orca to say something matching the pattern after its first `since`
        utterances; returns that utterance."""
        deadline = time.monotonic() + timeout
        while True:
            for u in self.utterances()[since:]:
                if re.search(pattern, u):
                    return u
            check(time.monotonic() < deadline, f"Orca never said /{pattern}/; it said {self.utterances()[since:]}")
            self.take_events(0.05)

    def press(self, key, pattern, timeout=10):
        """Presses the key and waits for Orca to say what matches the pattern."""
        since = len(self.utterances())
        self.key(key)
        return self.wait_utterance(pattern, since, timeout)


def choose_from_menu(s, first_item, item, said):
    """Opens the table menu by keys, its first item said, goes down until Orca says the item, and
    chooses it, heard saying said; returns how many utterances there were before the choice."""
    s.press("shift+F10", first_item)
    for _ in range(30):
        if re.match(re.escape(item) + r"\b", s.press("Down", ".")):
            break
    else:
        check(False, f"the menu has no item {item}")
    since = len(s.utterances())
    s.press("Return", said)
    return since


def orca_play(program):
    check(shutil.which("orca"), "Orca is missing: `make test-orca` installs it")
    position = solver.deal()
    with OrcaSession(program) as s:
        w = s.words
        s.focus()
        # The window opens with the focus on 開始.
        s.wait_utterance("開始", 0, 20)
        # Dealt from the button, the words tell where the cursor will be, not that the focus is there.
        s.press("Return", f"配りました。場に移るとカーソルは1列目の{w.card(position[0][0])}")
        s.wait_for_table(position, 5, "the unshuffled deal")
        for key in ("Tab", "Tab"):
            s.key(key)
            s.take_events(0.3)
        s.press("Tab", w.card(position[0][0]))

        # Orca's own keys: a keypad review key, Where Am I, and its learn mode, left by Escape.
        table = s.shot().client_rows(0, 0, xs.TABLE_W, xs.TABLE_H)
        s.take_events()
        since = len(s.said)
        s.press("KP_Up", ".")
        s.press("KP_Enter", ".")
        s.press("Insert+h", ".")
        s.press("Escape", ".")
        events = s.take_events(2.5)
        focused = [e.name for e in events if e.type.startswith("focus")]
        check(s.said[since:] == [] and not focused,
              f"Orca's keys reached the game: it said {s.said[since:]} and the focus went to {focused}")
        check(s.shot().client_rows(0, 0, xs.TABLE_W, xs.TABLE_H) == table and not s.find_windows(f"^{xs.APP_TITLE}$"),
              "Orca's keys changed the table or opened a box")

        # A move, a refusal, a pick put back with Escape, each said as it happens.
        s.press("Return", w.picked(w.card(position[0][0])))
        s.press("4", w.card(position[3][-1]))
        s.press("Return", w.moved(w.card(position[0][0]), 4))
        position, _ = solver.play(position, (0, 0, 3))
        s.press("2", w.card(position[1][-1]))
        s.press("Return", w.picked(w.card(position[1][-1])))
        s.press("3", w.card(position[2][-1]))
        s.press("Return", "の上には置けません")
        s.press("Escape", f"{w.card(position[1][-1])}を戻しました。カーソルは3列目の{w.card(position[2][-1])}")

        # C reads the cursor's column at once, its cards apart with no comma or stop read by name.
        column = " ".join(w.card(k) for k in position[2])
        said = s.press("c", f"3列目 {re.escape(column)}")
        check("テン" not in said and "ピリオド" not in said, f"the synthesiser was given {said!r}")

        # S says the status line at once, and Orca's own command for the status bar reads it too: the
        # refusal's reason while it shows, then the figures.
        s.press("s", "の上には置けません")
        s.take_events(3.2)
        s.press("s", "手数 1")
        since = len(s.utterances())
        s.xdotool("key", "--delay", "120", "Insert+KP_Enter", "Insert+KP_Enter")
        s.wait_utterance("手数 1", since)

        # H shows a hint and says it; H again says it again.
        hint = s.press("h", r"列目へ\.?$", 15)
        s.press("h", f"^{re.escape(hint)}$")
        s.key("Escape")
        s.take_events(0.5)

        # A check item of the menu says its new state.
        choose_from_menu(s, "元に戻す", "勝てる配りだけ", "勝てる配りだけ[：:]オン")
        choose_from_menu(s, "元に戻す", "勝てる配りだけ", "勝てる配りだけ[：:]オフ")

        # A move that keeps the win says only the move; the next, which throws it away, says so once.
        s.press("9", w.card(position[8][-1]))
        s.press("Return", w.picked(w.card(position[8][-1])))
        s.press("1", "1列目")
        s.press("Return", w.moved(w.card(position[8][-1]), 1))
        position, _ = solver.play(position, (8, 7, 0))
        s.press("2", w.card(position[1][-1]))
        s.press("Return", w.picked(w.card(position[1][-1])))
        s.press("1", w.card(position[0][-1]))
        since = len(s.utterances())
        s.press("Return", "この手で勝てなくなりました")
        position, _ = solver.play(position, (1, 1, 0))
        s.take_events(1.5)
        said = s.utterances()[since:]
        check(sum(u.count("この手で勝てなくなりました") for u in said) == 1, f"the losing move was said {said}")

        # The help is a document: say-all reads it on past its first screen.
        s.press("F1", "ネルヴォの遊び方")
        s.press("KP_Add", "キングから始まる並びは", 30)
        s.key("Escape")
        s.take_events(1)

        # The statistics, from the menu opened by keys at its first item: a plain dialog.
        since = choose_from_menu(s, "元に戻す", "成績", "ゲーム数")
        s.wait_utterance("OK", since)
        said = s.utterances()[since:]
        check(not any("警告" in u for u in said), f"Orca called the statistics an alert: {said}")
        check(any("ダイアログ" in u and "ゲーム数0、勝ち0" in u for u in said), f"the statistics were said as {said}")
        s.press("Return", w.card(position[0][-1]))

        # Closed and started again, the kept game says it goes on.
        s.key("ctrl+q")
        check(s.wait_exit(10) == 0, "Ctrl+Q did not close the program")
        since = len(s.utterances())
        xs.Session.start_program(s)
        s.wait_utterance("前のゲームの続きです。", since, 20)

        # Give up, asked first since a move was made: 残念でした is said once.
        since = choose_from_menu(s, "元に戻す", "ギブアップ", "このゲームをやめますか")
        s.wait_utterance("いいえ", since)
        said = s.utterances()[since:]
        check(sum(u.count("このゲームをやめますか") for u in said) == 1, f"the question was said {said}")
        since = len(s.utterances())
        s.press("y", "残念でした")
        s.wait_utterance("OK", since)
        s.take_events(1.5)
        said = s.utterances()[since:]
        check(sum(u.count("残念でした") for u in said) == 1, f"残念でした was said {said}")
        s.key("Return")
        s.take_events(1)

        # Orca's own record agrees.
        s.stop_orca()
        said = s.debug_utterances()
        check(any(u.startswith("通知 配りました。") for u in said), "Orca's debug file has no deal")
        check(sum(u.count("残念でした") for u in said) == 1, "Orca's debug file has 残念でした other than once")
        check(sum(u.count("この手で勝てなくなりました") for u in said) == 1,
              "Orca's debug file has the losing move other than once")
        check(not any("警告" in u and "ゲーム数" in u for u in said), "Orca's debug file has the statistics as an alert")
        check(any(f"3列目 {column}" in u for u in said), "Orca's debug file has no column read at once")


def orca_english(program):
    """In English, whose words have spaces between them, the statistics are said once, as in
    Japanese; the menu's first item is shown in braille within the menu, by its name."""
    check(shutil.which("orca"), "Orca is missing: `make test-orca` installs it")
    with OrcaSession(program, English) as s:
        s.focus()
        # The window opens with the focus on Start.
        s.wait_utterance("Start", 0, 20)
        position = solver.deal()
        # (Orca says the sentences one by one)
        s.press("Return", f"On the table, the cursor will be on column 1, {s.words.card(position[0][0])}")
        s.wait_for_table(position, 5, "the unshuffled deal")
        for key in ("Tab", "Tab", "Tab"):
            s.key(key)
            s.take_events(0.3)
        s.press("3", s.words.card(position[2][-1]))
        said = s.press("c", "Column 3: " + re.escape(", ".join(s.words.card(k) for k in position[2])))
        check("comma" not in said, f"the synthesiser was given {said!r}")
        s.press("s", "Moves 0")
        choose_from_menu(s, "Undo", "Winnable deals only", "Winnable deals only: on")
        choose_from_menu(s, "Undo", "Winnable deals only", "Winnable deals only: off")
        since = choose_from_menu(s, "Undo", "Statistics", "Games played")
        s.wait_utterance("OK", since)
        s.take_events(1.5)
        said = s.utterances()[since:]
        check(sum(u.count("Games played 0, games won 0") for u in said) == 1, f"the statistics were said {said}")
        check(any("fastest win none, fewest moves none" in u for u in said), f"the statistics were said as {said}")
        s.key("Return")
        s.take_events(1)

        s.stop_orca()
        braille = s.debug_braille()
        check(any("Table menu popup menu Undo" in line for line in braille),
              f"the menu's item was shown in braille without the menu: {[b for b in braille if 'Undo' in b]}")


if __name__ == "__main__":
    xs.main({"orca_play": orca_play, "orca_english": orca_english})
