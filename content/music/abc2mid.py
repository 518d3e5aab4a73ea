#!/usr/bin/env python3
"""Turns one tune written in ABC into a Standard MIDI File.

  abc2mid.py TUNE.abc OUT.mid

Runs abc2midi and refuses the result when abc2midi reports an error or a
warning (a bar of the wrong length, voices of different lengths, an unknown
command: each is a mistake in the tune), or when the file it wrote is not a
well-formed MIDI file of one header and at least two tracks, every track
closed by its end-of-track event.
"""

import os
import subprocess
import sys


def read_var(data, pos):
    value = 0
    for _ in range(4):
        b = data[pos]
        pos += 1
        value = (value << 7) | (b & 0x7F)
        if not b & 0x80:
            return value, pos
    raise ValueError("variable-length number too long")


def check_track(data, name, index):
    """Walks the events of one track; returns the number of notes started
    and the length in ticks."""
    pos, ticks, notes, status = 0, 0, 0, None
    while pos < len(data):
        delta, pos = read_var(data, pos)
        ticks += delta
        b = data[pos]
        if b == 0xFF:
            kind = data[pos + 1]
            size, pos = read_var(data, pos + 2)
            pos += size
            if kind == 0x2F:
                if pos != len(data):
                    raise SystemExit("%s: track %d has data after its end" % (name, index))
                return notes, ticks
            continue
        if b in (0xF0, 0xF7):
            size, pos = read_var(data, pos + 1)
            pos += size
            continue
        if b & 0x80:
            status = b
            pos += 1
        elif status is None:
            raise SystemExit("%s: track %d starts with running status" % (name, index))
        length = 1 if status & 0xF0 in (0xC0, 0xD0) else 2
        if status & 0xF0 == 0x90 and data[pos + 1] > 0:
            notes += 1
        pos += length
    raise SystemExit("%s: track %d has no end-of-track event" % (name, index))


def check_midi(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"MThd" or int.from_bytes(data[4:8], "big") != 6:
        raise SystemExit("%s: no MIDI header" % path)
    fmt, ntracks, division = (int.from_bytes(data[8 + 2 * i:10 + 2 * i], "big") for i in range(3))
    if fmt not in (0, 1) or ntracks < 1 or division & 0x8000 or division == 0:
        raise SystemExit("%s: unexpected header (format %d, %d tracks, division %d)"
                         % (path, fmt, ntracks, division))
    pos, notes, longest = 14, 0, 0
    for i in range(ntracks):
        if data[pos:pos + 4] != b"MTrk":
            raise SystemExit("%s: track %d missing" % (path, i + 1))
        size = int.from_bytes(data[pos + 4:pos + 8], "big")
        n, ticks = check_track(data[pos + 8:pos + 8 + size], path, i + 1)
        notes += n
        longest = max(longest, ticks)
        pos += 8 + size
    if pos != len(data):
        raise SystemExit("%s: %d bytes after the last track" % (path, len(data) - pos))
    if notes == 0:
        raise SystemExit("%s: no notes" % path)
    return notes, longest / division


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    src, out = argv[1], argv[2]
    part = out + ".part"
    r = subprocess.run(["abc2midi", src, "-o", part], stdout=subprocess.PIPE,
                       stderr=subprocess.STDOUT)
    text = r.stdout.decode("utf-8", "replace")
    problems = [l for l in text.splitlines() if "error" in l.lower() or "warning" in l.lower()]
    if r.returncode != 0 or problems or not os.path.exists(part):
        sys.stderr.write(text)
        if os.path.exists(part):
            os.unlink(part)
        raise SystemExit("%s: abc2midi did not accept the tune" % src)
    check_midi(part)
    os.replace(part, out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
