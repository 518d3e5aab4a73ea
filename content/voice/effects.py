#!/usr/bin/env python3
"""The sound effects and jingles of the voice bank, made with sox.

  effects.py NAME OUT.wav

NAME is one of the resource names in RECIPES.  Every sound is built from
sox "synth" tones and noises, shaped with fades and filters, placed in time
and mixed; sox runs in repeatable mode, so a sound comes out the same on
every build.  The result is PCM WAVE, 22050 Hz, 16 bits, mono, like the
voices.  All of them are short and soft: they play in a quiet room.
"""

import os
import random
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True   # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from speak import check_wave  # noqa: E402

RATE = 22050
FMT = ["-r", str(RATE), "-c", "1", "-b", "16", "-e", "signed-integer"]


def hz(note):
    """Frequency of a note name such as "E5" or "F#4" (A4 = 440 Hz)."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    n = names[note[0]]
    rest = note[1:]
    while rest and rest[0] in "#b":
        n += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 440.0 * 2 ** ((n + 12 * (int(rest) - 4)) / 12.0)


class Sound:
    """Pieces made with sox, laid out on a time line and mixed."""

    def __init__(self, tmp):
        self.tmp = tmp
        self.parts = []   # (file, start seconds, volume)
        self.count = 0

    def sox(self, args):
        r = subprocess.run(["sox", "-R"] + args, stdout=subprocess.PIPE,
                           stderr=subprocess.PIPE)
        if r.returncode != 0:
            sys.stderr.write(r.stderr.decode("utf-8", "replace"))
            raise SystemExit("failed: sox " + " ".join(args))

    def piece(self, dur, synth, effects=(), at=0.0, vol=1.0):
        """One sox "synth" of `dur` seconds (synth: the arguments after the
        length), shaped by `effects`, starting at `at` seconds."""
        self.count += 1
        path = os.path.join(self.tmp, "p%03d.wav" % self.count)
        self.sox(["-n"] + FMT + [path, "synth", "%.4f" % dur]
                 + [str(a) for a in synth] + [str(e) for e in effects])
        self.parts.append((path, at, vol))

    def tone(self, freq, dur, at=0.0, vol=1.0, partials=((1, 1.0),),
             kind="sine", attack=0.004, effects=()):
        """A struck tone: partials (frequency ratio, level) of `freq`, each
        with a quick attack and a logarithmic decay; higher partials die
        sooner, as they do in bells and wood."""
        for ratio, level in partials:
            d = dur / (1 + (ratio - 1) * 0.35)
            self.piece(d, [kind, "%.2f" % (freq * ratio)],
                       ["fade", "l", attack, d, d - attack] + list(effects),
                       at, vol * level)

    def render(self, out, effects=(), peak_db=-3.0):
        """Mixes the pieces (each padded to its start) and writes `out`,
        normalised to `peak_db`."""
        padded = []
        for i, (path, at, vol) in enumerate(self.parts):
            p = os.path.join(self.tmp, "m%03d.wav" % i)
            self.sox(["-v", "%.4f" % vol, path] + FMT + [p, "pad", "%.4f" % at])
            padded.append(p)
        mixed = os.path.join(self.tmp, "mix.wav")
        if len(padded) == 1:
            shutil.copy(padded[0], mixed)
        else:
            self.sox(["-m"] + padded + FMT + [mixed])
        shaped = os.path.join(self.tmp, "shaped.wav")
        self.sox([mixed] + FMT + [shaped] + [str(e) for e in effects])
        # a separate pass: sox misjudges the length after "reverb"
        self.sox([shaped] + FMT + ["-t", "wav", out, "fade", "t", "0.002", "-0", "0.06",
                                   "gain", "-n", str(peak_db)])


def bell(s, note, at, vol=1.0, dur=1.6):
    """A soft celesta-like bell: fundamental, octave and a faint twelfth."""
    f = hz(note)
    s.tone(f, dur, at, vol, partials=((1, 1.0), (2, 0.28), (3, 0.08)), attack=0.007)


# ------------------------------------------------------------------ effects

def knock_one(s, at, vol):
    # the door panel rings low and briefly; the knuckle adds a dull click
    s.tone(165, 0.16, at, vol * 0.9, partials=((1, 1.0), (1.62, 0.55), (2.71, 0.25)),
           attack=0.002)
    s.piece(0.05, ["brownnoise"], ["highpass", 150, "lowpass", 1400,
                                   "fade", "l", 0.001, 0.05, 0.048], at, vol * 0.8)
    s.piece(0.012, ["pinknoise"], ["highpass", 900, "lowpass", 3500,
                                   "fade", "l", 0.0005, 0.012, 0.011], at, vol * 0.25)


def nock(s):
    """Two polite knocks on a wooden door."""
    knock_one(s, 0.05, 1.0)
    knock_one(s, 0.27, 0.8)
    return ["lowpass", 3000, "pad", 0, 0.3, "reverb", 25, 50, 40, 100, 0, -6], -5


def doa(s):
    """The door opens: the latch, a short soft creak, air from the hall."""
    # latch: a small metallic tick and its spring
    s.tone(2350, 0.05, 0.03, 0.5, partials=((1, 1.0), (1.53, 0.6)), attack=0.001)
    s.piece(0.02, ["pinknoise"], ["highpass", 1500, "fade", "l", 0.0005, 0.02, 0.019],
            0.03, 0.35)
    s.tone(1800, 0.04, 0.11, 0.3, attack=0.001)
    # hinge: a rubbed tone that rises a little, grainy through a fast tremolo
    s.piece(0.75, ["sawtooth", "240:330", "sine", "amod", 23],
            ["bandpass", 900, "0.8q", "lowpass", 2200,
             "fade", "q", 0.2, 0.75, 0.3], 0.18, 0.22)
    # air moving as the door swings
    s.piece(1.1, ["brownnoise"], ["lowpass", 500, "fade", "h", 0.4, 1.1, 0.6], 0.12, 0.5)
    # the door settles against its stop
    s.tone(110, 0.18, 1.05, 0.45, partials=((1, 1.0), (1.9, 0.4)), attack=0.003)
    return ["pad", 0, 0.2, "reverb", 30, 50, 50, 100, 0, -6], -6


def rain(s):
    """Steady soft rain outside the window, with drops on the sill."""
    dur = 8.0
    s.piece(dur, ["pinknoise"], ["highpass", 500, "lowpass", 5500,
                                 "tremolo", 0.23, 25, "fade", "h", 1.2, dur, 2.5], 0, 0.6)
    s.piece(dur, ["brownnoise"], ["lowpass", 350, "fade", "h", 1.5, dur, 2.5], 0, 0.45)
    rnd = random.Random(20)
    t = 0.4
    while t < dur - 1.0:
        f = rnd.uniform(1700, 3600)
        s.tone(f, 0.03, t, rnd.uniform(0.05, 0.13), attack=0.001,
               effects=["lowpass", 4500])
        t += rnd.uniform(0.05, 0.35)
    return ["reverb", 40, 50, 80, 100, 0, -8, "trim", 0, dur], -8


def tegami(s):
    """A letter taken from its envelope and unfolded: paper sounds."""
    rnd = random.Random(7)
    t = 0.05
    for i in range(7):
        d = rnd.uniform(0.04, 0.11)
        centre = rnd.uniform(2200, 4200)
        s.piece(d, ["whitenoise"], ["bandpass", "%.0f" % centre, "0.9q",
                                    "tremolo", rnd.uniform(40, 90), 60,
                                    "fade", "t", 0.008, d, d * 0.6],
                t, rnd.uniform(0.35, 0.8))
        t += d + rnd.uniform(0.02, 0.09)
    # the sheet opening out: a longer, softer slide
    s.piece(0.45, ["pinknoise"], ["bandpass", 1800, "0.7q", "tremolo", 31, 40,
                                  "fade", "h", 0.12, 0.45, 0.25], t + 0.05, 0.45)
    return ["pad", 0.02, 0.15, "reverb", 15, 50, 30, 100, 0, -4], -7


def binta(s):
    """A slap on the cheek: a crisp smack, not painful to hear."""
    s.piece(0.07, ["whitenoise"], ["highpass", 700, "lowpass", 6500,
                                   "fade", "l", 0.0008, 0.07, 0.068], 0.02, 1.0)
    s.tone(210, 0.07, 0.02, 0.5, partials=((1, 1.0), (1.5, 0.4)), attack=0.001)
    return ["pad", 0, 0.25, "reverb", 20, 50, 40, 100, 0, -6], -5


def kokan(s):
    """A comic "bonk" with a little falling whistle after it."""
    s.piece(0.3, ["sine", "230:85"], ["fade", "l", 0.002, 0.3, 0.29], 0.02, 1.0)
    s.piece(0.06, ["brownnoise"], ["lowpass", 900, "fade", "l", 0.001, 0.06, 0.058],
            0.02, 0.8)
    s.piece(0.6, ["sine", "1500:520"], ["fade", "q", 0.03, 0.6, 0.25], 0.3, 0.16)
    return ["pad", 0, 0.2, "reverb", 20, 50, 40, 100, 0, -6], -6


# ------------------------------------------------------------------ jingles

def pad_chord(s, notes, at, dur, vol):
    """A soft held chord that swells and fades."""
    for n in notes:
        f = hz(n)
        s.piece(dur, ["triangle", "%.2f" % f, "sine", "mix", "%.2f" % (f * 1.003)],
                ["lowpass", 2500, "fade", "h", 0.35, dur, dur * 0.6], at, vol)


def wave_episode(s):
    """The sound logo at the start of the prologue: a rising bell arpeggio
    opening onto a warm E major chord."""
    for i, n in enumerate(["E5", "G#5", "B5", "E6", "G#6"]):
        bell(s, n, 0.05 + 0.13 * i, 0.8 - 0.06 * i)
    bell(s, "B6", 0.05 + 0.13 * 5 + 0.1, 0.4, dur=1.8)
    pad_chord(s, ["E4", "B4", "G#4", "E3"], 0.45, 2.4, 0.18)
    return ["pad", 0, 0.7, "reverb", 60, 50, 90, 100, 10, -3], -4


def wave_openg(s):
    """Under the maker's logo: a gentle two-note call and its answer over a
    G major chord, with a sparkle on top."""
    for n, t in [("D5", 0.05), ("G5", 0.3), ("B5", 0.55), ("A5", 0.9), ("D6", 1.15)]:
        bell(s, n, t, 0.8, dur=1.4)
    pad_chord(s, ["G3", "D4", "B4", "F#5"], 1.1, 2.0, 0.16)
    for i, n in enumerate(["D7", "B6", "G6"]):
        bell(s, n, 1.45 + 0.07 * i, 0.18, dur=0.7)
    return ["pad", 0, 0.7, "reverb", 55, 50, 85, 100, 10, -3], -4


def wave_quit(s):
    """Goodbye: three falling notes coming to rest on F major."""
    for n, t in [("C6", 0.05), ("A5", 0.25), ("F5", 0.45)]:
        bell(s, n, t, 0.75, dur=1.2)
    bell(s, "C5", 0.7, 0.5, dur=1.5)
    pad_chord(s, ["F3", "C4", "A4"], 0.5, 1.5, 0.15)
    return ["pad", 0, 0.6, "reverb", 50, 50, 80, 100, 5, -3], -5


RECIPES = {
    "VOICES_NOCK_WAV": nock,
    "VOICES_DOA_WAV": doa,
    "VOICES_RAIN_WAV": rain,
    "VOICES_TEGAMI_WAV": tegami,
    "VOICES_BINTA_WAV": binta,
    "VOICES_KOKAN_WAV": kokan,
    "WAVE_EPISODE": wave_episode,
    "WAVE_OPENG": wave_openg,
    "WAVE_QUIT": wave_quit,
}


def main(argv):
    if len(argv) != 3 or argv[1] not in RECIPES:
        sys.stderr.write(__doc__ + "\nnames: " + " ".join(sorted(RECIPES)) + "\n")
        return 2
    out = argv[2]
    tmp = tempfile.mkdtemp(prefix="pemi-sfx-", dir=os.path.dirname(os.path.abspath(out)))
    try:
        s = Sound(tmp)
        effects, peak = RECIPES[argv[1]](s)
        part = out + ".part"
        s.render(part, effects, peak)
        check_wave(part)
        os.replace(part, out)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
