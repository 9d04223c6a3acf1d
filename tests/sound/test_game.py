#!/usr/bin/env python3
"""効果音 in the game's real window (Xvfb, the X session of tests/x11), heard through a PulseAudio
server of the test's own with a null sink (soundsession):

  test_game.py NELVO on         効果音 chosen in the table's menu with keys: after the deal, a run
                                dropped where it goes and one let go where it may not go put their
                                cues, drop and refusal, into the sink's recording within 100 ms of
                                the release, each told by its spectrum and length, and nothing
                                but the cues of what was done is heard
  test_game.py NELVO off        the same play with the choice off at first: the recording is
                                silent, and the program never maps the sound module nor Qt
                                Multimedia
  test_game.py NELVO no_server  効果音 kept on, with no sound server to play on: the window is
                                painted before the sound module is loaded, starts within 1.3 x
                                the start with the choice off, and the deal and a move are made
"""

import os
import statistics
import sys
import tempfile
import time

import soundsession as ss

sys.path.insert(0, os.path.join(ss.SOURCE_DIR, "tests", "x11"))
import solver  # noqa: E402
import xsession as xs  # noqa: E402

GOAL_LATENCY = 0.1
SOUND_ON = "Nelvo settings 2\nsize 0 0\nmaximised 0\nfullscreen 0\nwinnable 0\nsound 1\nend\n"
SOUND_OFF = SOUND_ON.replace("sound 1", "sound 0")


def card_point(position, column, index):
    """A point on the card at 0-based index of a 0-based column, in the strip it shows."""
    return xs.slot_left(column + 1) + 20, xs.card_top(index + 1, len(position[column])) + 10


def release_at(s, start, end):
    """Presses on start, waits for the pick's cue to end, takes the run to end in steps and lets
    it go there; the time just before the release was sent."""
    s.xdotool("mousemove", *s.at(*start), "mousedown", "1")
    time.sleep(0.5)
    (x0, y0), (x1, y1) = start, end
    for i in range(1, 7):
        s.xdotool("mousemove", *s.at(x0 + (x1 - x0) * i // 6, y0 + (y1 - y0) * i // 6))
    time.sleep(0.5)
    released = time.monotonic()
    s.xdotool("mouseup", "1")
    return released


def play_a_little(s):
    """Deals with Start, drops a run where it goes and lets another go where it may not go, each
    a second apart; the time of each release, and the position after the move."""
    dealt = solver.deal()
    s.click(*xs.START_BUTTON)
    s.wait_for_table(dealt, 5, "the dealt table")
    time.sleep(1.0)
    source, index, target = solver.moves(dealt)[0]
    start = card_point(dealt, source, index)
    drop = release_at(s, start, (start[0] + xs.slot_left(target + 1) - xs.slot_left(source + 1), start[1] + 40))
    position, _ = solver.play(dealt, (source, index, target))
    s.wait_for_table(position, 5, "the table after the move")
    time.sleep(1.0)
    # The last card of a column onto the last of another that does not take it.
    source, target = next((a, b) for a in range(10) for b in range(10) if a != b and position[a] and position[b]
                          and solver.rank(position[b][-1]) != solver.rank(position[a][-1]) + 1)
    start = card_point(position, source, len(position[source]) - 1)
    refusal = release_at(s, start, (start[0] + xs.slot_left(target + 1) - xs.slot_left(source + 1), start[1] + 40))
    s.wait_for_table(position, 5, "the run put back")
    time.sleep(1.0)
    return drop, refusal


def session(program, root, environment, settings=None):
    s = xs.Session(program)
    s.program_environment = environment
    if settings:
        s.write_data("settings.txt", settings)
    return s


def mapped(pid):
    with open(f"/proc/{pid}/maps") as f:
        return f.read()


def on(program, root):
    book = ss.CueBook()
    with ss.SoundServer(os.path.join(root, "server")) as server:
        with session(program, root, server.client_environment()) as s:
            # 効果音, above 勝てるか表示, 勝てる配りだけ, ヘルプ and 終了, the menu's last items, chosen
            # with keys.
            s.key("shift+F10")
            time.sleep(1)
            for _ in range(5):
                s.key("Up")
            s.key("Return")
            time.sleep(0.5)
            with open(s.data_path("settings.txt")) as f:
                ss.check("sound 1\n" in f.read(), "効果音 was not chosen")
            recording = server.record()
            drop, refusal = play_a_little(s)
            recording.stop()
            maps = mapped(s.proc.pid)
    ss.check("nelvo-sound.so" in maps, "the sound module was not loaded")
    heard = [(book.identify(sound), sound) for sound in ss.find_sounds(recording.samples)]
    for (name, score), sound in heard:
        print(f"heard {name or '?'} ({score:.3f}) at {recording.time_of(sound.first):.3f} "
              f"for {sound.seconds * 1000:.0f} ms")
    names = [name for (name, _), _ in heard]
    ss.check(names == ["deal", "pick", "drop", "pick", "refusal"], f"heard {names}")
    for (cue, at), ((_, _), sound) in zip((("drop", drop), ("refusal", refusal)), (heard[2], heard[4])):
        latency = recording.time_of(sound.first) - at
        print(f"{cue}: {latency * 1000:.1f} ms from the release to the sink (goal {GOAL_LATENCY * 1000:.0f} ms)")
        ss.check(0 <= latency <= GOAL_LATENCY, f"the {cue} came {latency * 1000:.0f} ms after the release")


def off(program, root):
    with ss.SoundServer(os.path.join(root, "server")) as server:
        with session(program, root, server.client_environment()) as s:
            recording = server.record()
            play_a_little(s)
            recording.stop()
            maps = mapped(s.proc.pid)
    sounds = ss.find_sounds(recording.samples)
    ss.check(sounds == [], f"{len(sounds)} sounds heard with 効果音 off")
    loudest = max(abs(recording.samples)) if len(recording.samples) else 0
    print(f"off: {len(recording.samples) / ss.RATE:.1f} s recorded, loudest sample {loudest:.4f}")
    for library in ("nelvo-sound.so", "libQt6Multimedia"):
        ss.check(library not in maps, f"{library} mapped with 効果音 off")


def no_server(program, root):
    """Starts, each to its painted window, with the choice off and on by turns, then a deal and a
    move with it on."""
    starts = {SOUND_OFF: [], SOUND_ON: []}
    with session(program, root, ss.no_server_environment(root)) as s:
        for run in range(6):
            for settings in (SOUND_OFF, SOUND_ON) if run % 2 == 0 else (SOUND_ON, SOUND_OFF):
                s.proc.terminate()
                s.proc.wait(10)
                s.write_data("settings.txt", settings)
                began = time.monotonic()
                s.start_program()
                starts[settings].append(time.monotonic() - began)
                ss.check("nelvo-sound.so" not in mapped(s.proc.pid), "the sound module loaded before the first paint")
        # The quickest start of each, the least disturbed by whatever else the machine runs.
        off_ms, on_ms = (min(starts[k]) * 1000 for k in (SOUND_OFF, SOUND_ON))
        print(f"start to the painted window with no sound server, quickest (median) of six: 効果音 off "
              f"{off_ms:.0f} ms ({statistics.median(starts[SOUND_OFF]) * 1000:.0f} ms), on {on_ms:.0f} ms "
              f"({statistics.median(starts[SOUND_ON]) * 1000:.0f} ms), {on_ms / off_ms:.2f} x")
        ss.check(on_ms <= 1.3 * off_ms, "with 効果音 on the start waited for the sound system")
        s.proc.terminate()
        s.proc.wait(10)
        s.write_data("settings.txt", SOUND_ON)
        s.start_program()
        dealt = solver.deal()
        s.click(*xs.START_BUTTON)
        s.wait_for_table(dealt, 5, "the dealt table")
        source, index, target = solver.moves(dealt)[0]
        start = card_point(dealt, source, index)
        release_at(s, start, (start[0] + xs.slot_left(target + 1) - xs.slot_left(source + 1), start[1] + 40))
        s.wait_for_table(solver.play(dealt, (source, index, target))[0], 5, "the table after the move")
        ss.check("nelvo-sound.so" in mapped(s.proc.pid), "the sound module was not loaded")


def main():
    program, case = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory(prefix="nelvo-sound-game-") as root:
        try:
            {"on": on, "off": off, "no_server": no_server}[case](program, root)
        except (xs.TestFailure, AssertionError) as e:
            sys.exit(f"FAIL {case}: {e}")
    print(f"{case}: passed")


if __name__ == "__main__":
    main()
