#!/usr/bin/env python3
"""Speaks one of her lines: a reading (reading.py: word-level pinyin with
tone numbers and pause marks) becomes a PCM WAVE file in her voice.

  speak.py READINGFILE OUT.wav

The voice is espeak-ng's Mandarin reading pinyin (cmn-latn-pinyin) with the
female variant f3, raised and quickened a little, then brightened by
resampling (sox "speed", which lifts pitch and formants together: a younger
voice), cleaned and given a touch of room.  Only a change of this file
speaks every voice again (docs/sound.md).
"""

import hashlib
import os
import re
import shutil
import subprocess
import sys
import wave

VOICE = "cmn-latn-pinyin+f3"
PITCH = 72         # espeak-ng -p (0-99, 50 is the variant's own)
RATE = 180         # espeak-ng -s, words per minute before the speed-up below
SPEEDUP = 1.08     # sox speed: +8 % tempo, +1.3 semitones, formants up 8 %
SAMPLE_RATE = 22050

PAUSE_LINE = '<break time="260ms"/>'
PAUSE_DOTS = '<break time="380ms"/>'
PAUSE_DASH = '<break time="150ms"/>'
MARKS = {"，": ",", "。": ".", "！": "!", "？": "?",
         "…": PAUSE_DOTS, "↓": PAUSE_LINE, "～": PAUSE_DASH}


def speech_text(reading):
    """A reading (reading.py: pinyin words and marks) as espeak-ng's SSML:
    clause marks become ordinary punctuation, "…" "↓" "～" pauses; None when
    nothing is said (a line of dots only)."""
    if not reading or not re.search(r"[a-z]", reading):
        return None
    out = []
    for token in reading.split():
        if token[0] in MARKS:
            for mark in token:
                m = MARKS.get(mark, "")
                if m.startswith("<"):
                    out.append(m)
                elif out and not out[-1].startswith("<"):
                    out[-1] += m
        else:
            out.append(token)
    while out and out[0].startswith("<"):
        out.pop(0)
    while out and out[-1].startswith("<"):
        out.pop()
    return "<speak>" + " ".join(out) + "</speak>"


def check_wave(path):
    with open(path, "rb") as f:
        head = f.read(12)
    if head[:4] != b"RIFF" or head[8:12] != b"WAVE":
        raise SystemExit("%s: not a RIFF WAVE file" % path)
    with open(path, "rb") as f:
        data = f.read()
    pos = 12
    fmt = None
    while pos + 8 <= len(data):
        cid, size = data[pos:pos + 4], int.from_bytes(data[pos + 4:pos + 8], "little")
        if cid == b"fmt ":
            fmt = data[pos + 8:pos + 8 + size]
        pos += 8 + size + (size & 1)
    if not fmt or int.from_bytes(fmt[0:2], "little") != 1:
        raise SystemExit("%s: not PCM" % path)
    w = wave.open(path)
    if (w.getframerate(), w.getsampwidth(), w.getnchannels()) != (SAMPLE_RATE, 2, 1):
        raise SystemExit("%s: %d Hz, %d bits, %d channels instead of 22050/16/mono"
                         % (path, w.getframerate(), 8 * w.getsampwidth(), w.getnchannels()))
    if w.getnframes() < SAMPLE_RATE // 10:
        raise SystemExit("%s: only %d samples" % (path, w.getnframes()))


def run(cmd, stdin=None):
    r = subprocess.run(cmd, stdin=stdin, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if r.returncode != 0:
        sys.stderr.write(r.stderr.decode("utf-8", "replace"))
        raise SystemExit("failed: " + " ".join(cmd))


def cached_voice(raw):
    """A developer's cache of made voices (PEMI_VOICE_CACHE, a folder shared
    by several build folders): the path a voice of this text would have
    there, keyed by the text and by this script; None without a cache."""
    folder = os.environ.get("PEMI_VOICE_CACHE")
    if not folder:
        return None
    h = hashlib.sha256()
    with open(os.path.abspath(__file__), "rb") as f:
        h.update(f.read())
    h.update(b"\0" + raw.encode("utf-8"))
    os.makedirs(folder, exist_ok=True)
    return os.path.join(folder, h.hexdigest() + ".wav")


def say(textfile, out):
    with open(textfile, encoding="utf-8") as f:
        raw = f.read().strip()
    cached = cached_voice(raw)
    if cached and os.path.exists(cached):
        shutil.copyfile(cached, out + ".part")
        os.replace(out + ".part", out)
        return
    ssml = speech_text(raw)
    tmp_out = out + ".part"
    fmt = ["-r", str(SAMPLE_RATE), "-b", "16", "-c", "1", "-e", "signed-integer", "-t", "wav"]
    if ssml is None:
        # A line of dots only: she says nothing for a moment.
        run(["sox", "-R", "-n"] + fmt + [tmp_out, "trim", "0", "0.6"])
    else:
        espeak = subprocess.Popen(
            ["espeak-ng", "-v", VOICE, "-p", str(PITCH), "-s", str(RATE), "-m",
             "--stdout", ssml], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        run(["sox", "-R", "-t", "wav", "-"] + fmt + [
            tmp_out,
            "speed", str(SPEEDUP), "rate", "-h", str(SAMPLE_RATE),
            # trim espeak's leading and trailing silence, soft edges
            "silence", "1", "0.01", "0.3%", "reverse",
            "silence", "1", "0.01", "0.3%", "fade", "t", "0.03", "reverse",
            "fade", "t", "0.005",
            "highpass", "110",
            "equalizer", "250", "1.0q", "-2",      # less boxy
            "equalizer", "3200", "1.2q", "+2.5",   # presence
            "lowpass", "8500",                     # take off the buzz
            "pad", "0.06", "0.16",
            "reverb", "12", "50", "35", "100", "0", "-4",
            "gain", "-n", "-1.5"], stdin=espeak.stdout)
        espeak.stdout.close()
        err = espeak.stderr.read()
        if espeak.wait() != 0:
            sys.stderr.write(err.decode("utf-8", "replace"))
            raise SystemExit("espeak-ng failed on %s" % textfile)
    check_wave(tmp_out)
    if cached:
        shutil.copyfile(tmp_out, cached + ".%d" % os.getpid())
        os.replace(cached + ".%d" % os.getpid(), cached)
    os.replace(tmp_out, out)


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    say(argv[1], argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
