#!/usr/bin/env python3
"""Pemi's spoken lines: find them in the text tables and synthesise them.

  voices.py scan OUTDIR LIST TSV...
      Reads the line table parts (TEXT_MESSAGE) and the opening scripts
      (TEXT_OPENING*), writes OUTDIR/<key>.txt with the reading of every
      voice (reading.py: word-level pinyin; rewritten only when the reading
      changed, so only that voice is made again) and LIST, one
      "RESOURCE<TAB>key" line per voice.  Problems are printed as
      "warning: ..." lines; they never stop the build.

  voices.py readings [OUT [TSV...]]
      Writes the review file of every voiced line and its reading (by
      default content/voice/readings.tsv from the tables under content/text;
      the content check finds it stale).

  voices.py text "台詞"
      Prints the reading of one line and what espeak-ng gets.

Each voice is then spoken from its reading by speak.py (espeak-ng's
cmn-latn-pinyin voice reads pinyin: the reading is chosen by word here, not
by espeak-ng character by character).
"""

import glob
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from pemitables import fold_width, read_rows  # noqa: E402  the shared table readers
from reading import Reader  # noqa: E402  word-level pinyin
from speak import speech_text  # noqa: E402

# Sound effects played by file name; every other "wav" of a script is a voice.
EFFECTS = {"binta", "doa", "kokan", "nock", "rain", "tegami"}
RESERVED = {"VOICES_%s_WAV" % e.upper() for e in EFFECTS}


def warn(msg):
    print("warning: " + msg)


# ---------------------------------------------------------------- tables

def fold_code(text, limit=10):
    """The table's voice-code rule: full-width letters and digits as ASCII, up
    to the first character that is neither, at most `limit` characters."""
    return fold_width(text, limit)


def file_key(resource):
    """A file name for a resource: letters, digits and '_' stay, any other
    byte is spelled out in hex."""
    return re.sub(r"[^0-9A-Z_]", lambda m: "-%02X" % ord(m.group(0)), resource)


class Voices:
    def __init__(self):
        self.items = {}      # resource -> (text, origin)
        self.order = []

    def add(self, resource, text, origin):
        if resource in self.items:
            prev = self.items[resource]
            if prev[0] != text:
                warn("%s: %s already made from %s; this text is not spoken"
                     % (origin, resource, prev[1]))
            return
        self.items[resource] = (text, origin)
        self.order.append(resource)


def scan_message(path, voices):
    for n, f in read_rows(path):
        origin = "%s:%d" % (os.path.basename(path), n)
        if len(f) < 7 or not f[0]:
            continue
        raw = f[6].strip()
        if not raw:
            continue
        if f[0].strip() == "區分":
            continue                        # the header row
        code = fold_code(raw)
        if not code:
            warn("%s: %r is not a voice code" % (origin, raw))
            continue
        if code != fold_code(raw, len(raw)):
            warn("%s: voice code %r is read as %r" % (origin, raw, code))
        name = "VOICES_" + code.upper() + "_WAV"
        if not re.match(r"^[0-9A-Z:;<=>?@_]+$", name):
            warn("%s: voice code %r cannot name a resource" % (origin, raw))
            continue
        if name in RESERVED:
            warn("%s: voice code %r names a sound effect" % (origin, raw))
            continue
        if not f[5].strip():
            warn("%s: voice %s has no text" % (origin, code))
            continue
        voices.add(name, f[5], origin)


def script_command(fields):
    """Command and arguments of a script row: leading empty fields and
    colons are skipped, empty fields vanish."""
    vals = [x for x in fields if x.strip(": ")]
    if not vals:
        return None, []
    first = vals[0].lstrip(":")
    cmd, _, rest = first.partition(":")
    args = ([rest] if rest else []) + vals[1:]
    return cmd.strip().lower(), args


def scan_script(paths, voices):
    """One script, given as its file or as the parts of its folder in
    order."""
    rows = []
    for path in paths:
        for n, f in read_rows(path):
            cmd, args = script_command(f)
            if cmd:
                rows.append(("%s:%d" % (os.path.basename(path), n), cmd, args))
    for i, (origin, cmd, args) in enumerate(rows):
        if cmd not in ("wav", "wavreq") or not args:
            continue
        fname = args[0].strip()
        stem = fname.rsplit(".", 1)[0] if "." in fname else fname
        if stem.lower() in EFFECTS:
            continue
        name = "VOICES_" + fname.replace("\\", "_").replace(".", "_").upper()
        if not re.match(r"^[0-9A-Z_-]+$", name):
            warn("%s: voice file %r cannot name a resource" % (origin, fname))
            continue
        text = None
        for _, c2, a2 in rows[i + 1:]:
            if c2 in ("txt", "act1", "act2", "act3"):
                if a2 and a2[0].startswith("["):
                    text = a2[1] if len(a2) > 1 else None
                elif a2:
                    text = a2[0]
                break
        if not text:
            warn("%s: %s has no text after it to speak" % (origin, fname))
            continue
        voices.add(name, text, origin)


def voiced_lines(tables):
    """Every voiced line of the tables: (resource, text), in resource order."""
    voices = Voices()
    messages = [t for t in tables if "TEXT_MESSAGE" in t]
    scripts = [t for t in tables if "TEXT_MESSAGE" not in t]
    for t in sorted(messages):
        scan_message(t, voices)
    by_table = {}
    for t in sorted(scripts):
        folder = os.path.basename(os.path.dirname(t))
        name = folder if folder.startswith("TEXT_") else os.path.basename(t)
        by_table.setdefault(name, []).append(t)
    for name in sorted(by_table):
        scan_script(by_table[name], voices)
    return [(res, voices.items[res][0]) for res in sorted(voices.order)]


HERE = os.path.dirname(os.path.abspath(__file__))
READINGS = os.path.join(HERE, "readings.tsv")


def default_tables():
    """The tables with voiced lines, as the build passes them."""
    text = os.path.join(HERE, "..", "text")
    return (sorted(glob.glob(os.path.join(text, "TEXT_MESSAGE", "*.tsv")))
            + sorted(glob.glob(os.path.join(text, "TEXT_OPENING*.tsv"))))


def readings(tables):
    """(resource, text, reading) of every voiced line."""
    reader = Reader()
    return [(res, text, reader.reading(text)) for res, text in voiced_lines(tables)]


def readings_table(tables):
    """The review file content/voice/readings.tsv: every voiced line with the
    reading the voice is made from."""
    out = ["# resource\ttext\treading (made by: voices.py readings OUT TABLES...)"]
    for res, text, reading in readings(tables):
        out.append("%s\t%s\t%s" % (res, text, reading or "…"))
    return "\n".join(out) + "\n"


def write_if_changed(path, body):
    old = None
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            old = f.read()
    if old != body:
        with open(path, "w", encoding="utf-8") as f:
            f.write(body)


def scan(outdir, listfile, tables):
    """Writes OUTDIR/<key>.txt with the reading of every voice (only when it
    changed, so only that voice is spoken again) and the list of voices."""
    os.makedirs(outdir, exist_ok=True)
    reader = Reader()
    keep = set()
    lines = []
    for res, text in voiced_lines(tables):
        key = file_key(res)
        keep.add(key + ".txt")
        missing = reader.unknown(text)
        if missing:
            warn("%s: no reading for %s; run reading.py lexicon (docs/sound.md)"
                 % (res, "".join(missing)))
        write_if_changed(os.path.join(outdir, key + ".txt"), (reader.reading(text) or "…") + "\n")
        lines.append("%s\t%s" % (res, key))
    for name in os.listdir(outdir):
        if name.endswith(".txt") and name not in keep:
            os.remove(os.path.join(outdir, name))
    write_if_changed(listfile, "\n".join(lines) + ("\n" if lines else ""))


def main(argv):
    if len(argv) >= 4 and argv[1] == "scan":
        scan(argv[2], argv[3], argv[4:])
    elif len(argv) == 3 and argv[1] == "text":
        reading = Reader().reading(argv[2])
        print(reading)
        print(speech_text(reading))
    elif len(argv) >= 2 and argv[1] == "readings":
        out = argv[2] if len(argv) > 2 else READINGS
        write_if_changed(out, readings_table(argv[3:] or default_tables()))
    else:
        sys.stderr.write(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
