#!/usr/bin/env python3
"""The layer's sound player (sound_probe) heard through a PulseAudio server of the test's own.

  test_player.py SOUND_PROBE cues       paths that hold no sound play nothing and hold nothing
                                        up; every cue heard once and whole, each the cue that was
                                        played, in order, each from its play within 50 ms, and
                                        nothing else; no stream open and no work done at rest;
                                        after Unload, a cue played twice, the second time while
                                        the first still sounds
  test_player.py SOUND_PROBE no_server  with no server to play on, every load and play returns
                                        at once and the probe goes on
  test_player.py SOUND_PROBE mute_server  with a server that takes the connection and never
                                        answers, the load gives up within half a second, once,
                                        and every play after it returns at once
"""

import os
import select
import socket
import statistics
import subprocess
import sys
import tempfile
import time

import soundsession as ss

CUES = ["pick", "drop", "put-back", "refusal", "suit-cleared", "deal", "win", "given-up", "hint"]
GOAL_LATENCY = 0.05


def path(cue):
    return f":/sounds/{cue}.wav"


class Probe:
    def __init__(self, program, root, environment):
        env = {"PATH": "/usr/bin:/bin", "HOME": os.path.join(root, "home"), "XDG_RUNTIME_DIR": os.path.join(root, "runtime"),
               "QT_QPA_PLATFORM": "offscreen", **environment}
        os.makedirs(env["HOME"], exist_ok=True)
        os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
        self.log = open(os.path.join(root, "probe.log"), "w")
        self.process = subprocess.Popen([program], env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=self.log, text=True, bufsize=1)
        ss.check(self.answer(5) == "ready", "the probe did not start")

    def answer(self, timeout):
        ready, _, _ = select.select([self.process.stdout], [], [], timeout)
        ss.check(ready, f"the probe did not answer within {timeout} s")
        return self.process.stdout.readline().strip()

    def command(self, line, timeout=5):
        self.process.stdin.write(line + "\n")
        return self.answer(timeout)

    def play(self, cue):
        words = self.command("play " + path(cue)).split()
        ss.check(words[:2] == ["played", path(cue)], f"unexpected answer {words}")
        return float(words[2])

    def quit(self):
        self.process.stdin.write("quit\n")
        self.process.stdin.flush()
        ss.check(self.process.wait(timeout=5) == 0, "the probe did not end cleanly")
        self.log.close()


def cpu_ticks(pid):
    """User and system time of the process so far, in clock ticks."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def cues(program, root):
    book = ss.CueBook()
    ss.check(sorted(book.cues) == sorted(CUES), f"res/sounds holds {sorted(book.cues)}")
    with ss.SoundServer(os.path.join(root, "server")) as server:
        recording = server.record()
        probe = Probe(program, root, server.client_environment())
        # Paths that hold no sound play nothing, at once, and the cues after them play.
        not_a_sound = os.path.join(root, "not-a-sound.wav")
        with open(not_a_sound, "wb") as f:
            f.write(b"RIFF? not a wave file at all" * 100)
        for bad in (not_a_sound, os.path.join(root, "missing.wav"), ":/sounds/missing.wav"):
            ss.check(probe.command("play " + bad, timeout=0.5).startswith("played"), f"play {bad}")
        ss.check(probe.command("load " + " ".join(path(c) for c in CUES)) == "loaded", "load")
        time.sleep(1.0)  # the samples decode off the main thread
        played = []
        for cue in CUES:
            played.append((cue, probe.play(cue)))
            time.sleep(book.cues[cue].seconds + 0.3)
        time.sleep(0.5)
        streams_at_rest = server.streams()
        ticks = cpu_ticks(probe.process.pid)
        time.sleep(2)
        ticks = cpu_ticks(probe.process.pid) - ticks
        # After Unload, and a cue played again while it still sounds.
        ss.check(probe.command("unload") == "unloaded", "unload")
        played.append(("drop", probe.play("drop")))
        time.sleep(0.3)
        played.append(("drop", probe.play("drop")))
        time.sleep(1.0)
        probe.quit()
        recording.stop()

    sounds = ss.find_sounds(recording.samples)
    heard = [(book.identify(s), s) for s in sounds]
    for (name, score), s in heard:
        print(f"heard {name or '?'} ({score:.3f}) at {recording.time_of(s.first):.3f} for {s.seconds * 1000:.0f} ms")
    ss.check([name for (name, _), _ in heard] == [cue for cue, _ in played],
             f"heard {[name for (name, _), _ in heard]}, played {[cue for cue, _ in played]}")
    latencies = [recording.time_of(s.first) - at for ((_, _), s), (_, at) in zip(heard, played)]
    for (cue, _), latency in zip(played, latencies):
        print(f"{cue}: {latency * 1000:.1f} ms from play to the sink")
    print(f"play to sound at the sink: median {statistics.median(latencies) * 1000:.1f} ms, "
          f"most {max(latencies) * 1000:.1f} ms (goal {GOAL_LATENCY * 1000:.0f} ms)")
    ss.check(all(0 <= latency <= GOAL_LATENCY for latency in latencies), "a cue came too late")
    # While no cue plays, the player keeps no stream running on the server, and does nothing.
    ss.check(streams_at_rest == [], f"streams open at rest: {streams_at_rest}")
    print(f"CPU at rest with the cues loaded: {ticks} ticks of {os.sysconf('SC_CLK_TCK')} a second in 2 s")
    ss.check(ticks <= 2, "the player works while no cue plays")


def no_server(program, root):
    probe = Probe(program, root, ss.no_server_environment(root))
    started = time.monotonic()
    ss.check(probe.command("load " + " ".join(path(c) for c in CUES), timeout=2) == "loaded", "load")
    for cue in CUES:
        probe.play(cue)
    taken = time.monotonic() - started
    print(f"load and nine plays with no server: {taken * 1000:.1f} ms")
    ss.check(taken < 0.5, "the player waited for a server that is not there")
    probe.quit()


def mute_server(program, root):
    listening = socket.socket(socket.AF_UNIX)
    listening.bind(os.path.join(root, "mute"))
    listening.listen(8)
    with open(os.path.join(root, "client.conf"), "w") as f:
        f.write("autospawn = no\n")
    environment = {"PULSE_SERVER": "unix:" + os.path.join(root, "mute"),
                   "PULSE_CLIENTCONFIG": os.path.join(root, "client.conf")}
    probe = Probe(program, root, environment)
    started = time.monotonic()
    ss.check(probe.command("load " + " ".join(path(c) for c in CUES), timeout=2) == "loaded", "load")
    loaded = time.monotonic()
    for cue in CUES:
        probe.play(cue)
    played = time.monotonic()
    print(f"with a server that never answers: load {(loaded - started) * 1000:.0f} ms, "
          f"nine plays after it {(played - loaded) * 1000:.1f} ms")
    ss.check(loaded - started < 0.5, "the load waited on the server")
    ss.check(played - loaded < 0.1, "the plays waited on the server")
    probe.quit()
    listening.close()


def main():
    program, case = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory(prefix="nelvo-sound-") as root:
        {"cues": cues, "no_server": no_server, "mute_server": mute_server}[case](program, root)
    print(f"{case}: passed")


if __name__ == "__main__":
    main()
