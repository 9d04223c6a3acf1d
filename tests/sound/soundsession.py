"""A sound server of the test's own, a recording of what it plays, and the cues heard in it.

- SoundServer: PulseAudio with one null sink (a sound card that plays into nothing), started by
  the test in a home and runtime folder of its own, and stopped by it; client_environment() points
  a program at it. no_server_environment() points a program at a server that is not there.
- Recording: the sink's monitor, recorded by parec from the moment it starts, with the steady
  clock's time of every sample, as time.monotonic() and C++'s steady_clock tell it.
- find_sounds() cuts a recording into the sounds in it, apart where silence parts them;
  CueBook tells which of the committed cue files a sound is, by its spectrum and its length.
"""

import os
import subprocess
import threading
import time
import wave

import numpy as np

RATE = 44100
SOURCE_DIR = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CUE_DIR = os.path.join(SOURCE_DIR, "res", "sounds")


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def _client_config(folder):
    """A client configuration that never starts a server of its own when none answers."""
    path = os.path.join(folder, "client.conf")
    with open(path, "w") as f:
        f.write("autospawn = no\n")
    return path


class SoundServer:
    """PulseAudio with the null sink `cues` as its default, until stop()."""

    def __init__(self, root):
        self.root = root
        for name in ("home", "config", "runtime"):
            os.makedirs(os.path.join(root, name), mode=0o700, exist_ok=True)
        self.socket = os.path.join(root, "runtime", "native")
        script = os.path.join(root, "server.pa")
        with open(script, "w") as f:
            f.write(f"load-module module-native-protocol-unix socket={self.socket} auth-anonymous=1\n"
                    f"load-module module-null-sink sink_name=cues rate={RATE} norewinds=1\n"
                    "set-default-sink cues\n")
        self.client_conf = _client_config(root)
        env = {"PATH": "/usr/bin:/bin", "HOME": os.path.join(root, "home"),
               "XDG_CONFIG_HOME": os.path.join(root, "config"), "XDG_RUNTIME_DIR": os.path.join(root, "runtime")}
        self.log = open(os.path.join(root, "pulseaudio.log"), "w")
        # The sink never rewinds: a server that rewinds its sink to start a stream at once plays
        # the stream whole, but the monitor has already passed on what it rewound, and a
        # recording of it loses the stream's first few milliseconds.
        # No configuration but the script (-n, -F), no exit when idle, no shared memory (which a
        # server run as root would refuse its clients).
        self.process = subprocess.Popen(
            ["pulseaudio", "-n", "-F", script, "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
             "--disable-shm=yes", "--log-target=stderr"],
            env=env, stdout=self.log, stderr=subprocess.STDOUT)
        deadline = time.monotonic() + 10
        while not self._answers():
            check(self.process.poll() is None, f"pulseaudio ended: see {self.log.name}")
            check(time.monotonic() < deadline, "pulseaudio did not answer within 10 s")
            time.sleep(0.05)

    def client_environment(self):
        return {"PULSE_SERVER": "unix:" + self.socket, "PULSE_CLIENTCONFIG": self.client_conf}

    def _answers(self):
        return os.path.exists(self.socket) and subprocess.run(
            ["pactl", "info"], env={**os.environ, **self.client_environment()},
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0

    def streams(self):
        """The playback streams open on the server now."""
        out = subprocess.run(["pactl", "list", "short", "sink-inputs"], env={**os.environ, **self.client_environment()},
                             capture_output=True, text=True, check=True).stdout
        return [line for line in out.splitlines() if line.strip()]

    def record(self):
        return Recording(self)

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.log.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()


def no_server_environment(root):
    """Variables that send a program to a sound server that is not there."""
    return {"PULSE_SERVER": "unix:" + os.path.join(root, "no-server"), "PULSE_CLIENTCONFIG": _client_config(root)}


class Recording:
    """The sink's monitor, mono at RATE, read as it comes, until stop()."""

    def __init__(self, server):
        self.process = subprocess.Popen(
            ["parec", "--device=cues.monitor", "--raw", "--format=s16le", f"--rate={RATE}", "--channels=1",
             "--latency-msec=5"],
            env={**os.environ, **server.client_environment()}, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.chunks = []
        self.arrivals = []  # (steady time, samples received by then)
        self.received = 0
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        # parec's first samples say the stream runs.
        deadline = time.monotonic() + 5
        while not self.arrivals:
            check(time.monotonic() < deadline, "parec recorded nothing within 5 s")
            time.sleep(0.01)

    def _read(self):
        fd = self.process.stdout.fileno()
        while True:
            data = os.read(fd, 65536)
            now = time.monotonic()
            if not data:
                return
            self.chunks.append(data)
            self.received += len(data)
            self.arrivals.append((now, self.received // 2))

    def stop(self):
        """The samples recorded, as floats at full scale 1."""
        self.process.terminate()
        self.process.wait(timeout=5)
        self.reader.join(timeout=5)
        data = b"".join(self.chunks)
        self.samples = np.frombuffer(data[: len(data) // 2 * 2], dtype="<i2").astype(np.float64) / 32768
        # A sample's time is reckoned from the chunk that came soonest after its samples were
        # recorded: it is never earlier than the sample reached the sink's monitor, and later only
        # by that chunk's own delay.
        self.start = min(t - n / RATE for t, n in self.arrivals)
        return self.samples

    def time_of(self, index):
        return self.start + index / RATE


class Sound:
    """A stretch of a recording between silences."""

    def __init__(self, samples, first, last):
        self.first, self.last = first, last
        self.samples = samples[first:last]

    @property
    def seconds(self):
        return (self.last - self.first) / RATE

    def profile(self):
        """The energy in third-octave bands from 100 Hz to 10 kHz, as a vector of length one."""
        power = np.abs(np.fft.rfft(self.samples)) ** 2
        hz = np.fft.rfftfreq(len(self.samples), 1 / RATE)
        bands = np.zeros(20)
        with np.errstate(divide="ignore"):
            index = np.floor(3 * np.log2(hz / 100))
        for band in range(20):
            bands[band] = power[index == band].sum()
        return bands / max(np.linalg.norm(bands), 1e-12)


def find_sounds(samples, level=0.002, gap=0.04):
    """The sounds in the samples: where they pass `level` (-54 dBFS), apart where they stay below
    it for `gap` seconds or more."""
    loud = np.flatnonzero(np.abs(samples) > level)
    if len(loud) == 0:
        return []
    breaks = np.flatnonzero(np.diff(loud) > gap * RATE)
    firsts = np.concatenate(([loud[0]], loud[breaks + 1]))
    lasts = np.concatenate((loud[breaks], [loud[-1]])) + 1
    return [Sound(samples, int(a), int(b)) for a, b in zip(firsts, lasts)]


def read_wav(path):
    with wave.open(path) as w:
        check(w.getnchannels() == 1 and w.getsampwidth() == 2 and w.getframerate() == RATE, f"{path}: not 16-bit mono")
        return np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(np.float64) / 32768


class CueBook:
    """The committed cues, each as find_sounds hears it in its own file."""

    def __init__(self, folder=CUE_DIR):
        self.cues = {}
        for name in sorted(os.listdir(folder)):
            if name.endswith(".wav"):
                sounds = find_sounds(read_wav(os.path.join(folder, name)))
                check(len(sounds) == 1, f"{name} is not one sound")
                self.cues[name[:-4]] = sounds[0]

    def identify(self, sound):
        """The name of the cue the sound is, and how alike they are (1 is the same); None when it
        is like none: its spectrum and its length must both match."""
        best, best_score = None, 0.0
        profile = sound.profile()
        for name, cue in self.cues.items():
            if abs(sound.seconds - cue.seconds) > 0.2 * cue.seconds + 0.01:
                continue
            score = float(profile @ cue.profile())
            if score > best_score:
                best, best_score = name, score
        return (best, best_score) if best_score >= 0.9 else (None, best_score)

