#!/usr/bin/env python3
"""Pemi's spoken lines: find them in the text tables and synthesise them.

  voices.py scan OUTDIR LIST TSV...
      Reads the line table parts (TEXT_MESSAGE) and the opening scripts
      (TEXT_OPENING*), writes OUTDIR/<key>.txt with the text of every voice
      (rewritten only when the text changed, so only that voice is made again)
      and LIST, one "RESOURCE<TAB>key" line per voice.  Problems are printed
      as "warning: ..." lines; they never stop the build.

  voices.py say TEXTFILE OUT.wav
      Speaks the text of TEXTFILE with espeak-ng in Pemi's voice and writes a
      PCM WAVE file, 22050 Hz, 16 bits, mono.

The voice is espeak-ng's Mandarin reading Chinese characters
(cmn-latn-pinyin; plain "cmn" reads the characters badly) with the female
variant f3, raised and quickened a little, then brightened by resampling
(sox "speed", which lifts pitch and formants together: a younger voice),
cleaned and given a touch of room.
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

# Sound effects played by file name; every other "wav" of a script is a voice.
EFFECTS = {"binta", "doa", "kokan", "nock", "rain", "tegami"}
RESERVED = {"VOICES_%s_WAV" % e.upper() for e in EFFECTS}


def warn(msg):
    print("warning: " + msg)


# ---------------------------------------------------------------- tables

def read_rows(path):
    """Rows of a UTF-8 table: TAB-separated fields, a trailing TAB gives no
    extra field, a field wrapped in double quotes loses them."""
    with open(path, encoding="utf-8-sig") as f:
        text = f.read()
    rows = []
    for n, line in enumerate(re.split(r"\r\n|\r|\n", text), 1):
        if not line:
            continue
        fields = line.split("\t")
        if len(fields) > 1 and fields[-1] == "":
            fields.pop()
        out = []
        for fld in fields:
            if len(fld) >= 2 and fld[0] == '"' and fld[-1] == '"':
                fld = fld[1:-1]
            elif fld == '"':
                fld = ""
            out.append(fld)
        rows.append((n, out))
    return rows


def fold_code(text, limit=10):
    """Folds full-width letters and digits to ASCII and stops at the first
    character that is neither (the table's voice-code rule), at most
    `limit` characters."""
    out = []
    for ch in text:
        if len(out) >= limit:
            break
        o = ord(ch)
        if 0x30 <= o <= 0x5A or 0x61 <= o <= 0x7A:
            out.append(ch)
        elif 0xFF10 <= o <= 0xFF19 or 0xFF21 <= o <= 0xFF3A or 0xFF41 <= o <= 0xFF5A:
            out.append(chr(o - 0xFEE0))
        else:
            break
    return "".join(out)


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


def scan(outdir, listfile, tables):
    voices = Voices()
    messages = [t for t in tables if "TEXT_MESSAGE" in t]
    scripts = [t for t in tables if "TEXT_MESSAGE" not in t]
    for t in sorted(messages):
        scan_message(t, voices)
    tables = {}
    for t in sorted(scripts):
        folder = os.path.basename(os.path.dirname(t))
        name = folder if folder.startswith("TEXT_") else os.path.basename(t)
        tables.setdefault(name, []).append(t)
    for name in sorted(tables):
        scan_script(tables[name], voices)
    os.makedirs(outdir, exist_ok=True)
    keep = set()
    lines = []
    for res in sorted(voices.order):
        text, origin = voices.items[res]
        key = file_key(res)
        keep.add(key + ".txt")
        path = os.path.join(outdir, key + ".txt")
        body = text + "\n"
        old = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                old = f.read()
        if old != body:
            with open(path, "w", encoding="utf-8") as f:
                f.write(body)
        lines.append("%s\t%s" % (res, key))
    for name in os.listdir(outdir):
        if name.endswith(".txt") and name not in keep:
            os.remove(os.path.join(outdir, name))
    new = "\n".join(lines) + ("\n" if lines else "")
    old = None
    if os.path.exists(listfile):
        with open(listfile, encoding="utf-8") as f:
            old = f.read()
    if old != new:
        with open(listfile, "w", encoding="utf-8") as f:
            f.write(new)


# ---------------------------------------------------------------- speech

PAUSE_LINE = '<break time="260ms"/>'
PAUSE_DOTS = '<break time="380ms"/>'
PAUSE_DASH = '<break time="150ms"/>'

FULLWIDTH_PUNCT = {
    "。": ".", "．": ".", "，": ",", "、": ",", "！": "!", "？": "?",
    "：": ":", "；": ";", "～": "~", "\u3000": " ",
}


def speech_text(raw):
    """The line as espeak-ng should read it (SSML): line breaks and
    ellipses become pauses, full-width punctuation ordinary clause marks,
    times and percentages words."""
    t = raw.strip()
    t = re.sub(r"%[-+ 0-9.]*[sdcuxX]", "", t)          # the user's name etc.
    out = []
    for ch in t:
        o = ord(ch)
        if ch in FULLWIDTH_PUNCT:
            out.append(FULLWIDTH_PUNCT[ch])
        elif 0xFF01 <= o <= 0xFF5E:
            out.append(chr(o - 0xFEE0))
        else:
            out.append(ch)
    t = "".join(out)
    t = t.replace("\\n", "↓")
    t = re.sub(r"(\d{1,2}):(\d{2})",
               lambda m: "%d點" % int(m.group(1))
               + ("" if m.group(2) == "00" else "%d分" % int(m.group(2))), t)
    t = re.sub(r"(\d+(?:\.\d+)?)%", r"百分之\1", t)
    t = re.sub(r"(?<![\d/])(\d{1,2})/(\d{1,2})(?![\d/])", r"\1月\2日", t)
    t = re.sub(r"(…+|\.{2,}|‥+)", "\x01", t)
    t = t.replace("↓", "\x02")
    t = re.sub(r"[~〜—―─－-]{1,}", "\x03", t)
    # Quotation marks, brackets and symbols are not read.
    t = re.sub(r"[「」『』〈〉《》【】〔〕()\[\]{}\"'“”‘’]", " ", t)
    keep = []
    for ch in t:
        o = ord(ch)
        if ch in "\x01\x02\x03 ,.!?:;" or ch.isalnum() or 0x3400 <= o <= 0x9FFF:
            keep.append(ch)
        else:
            keep.append(" ")
    t = "".join(keep)
    t = re.sub(r"[:;]", ",", t)
    t = re.sub(r"([,.!?])[ ,.!?]*", lambda m: m.group(1) + " ", t)
    t = re.sub(r" {2,}", " ", t).strip()
    spoken = re.sub(r"[\x01\x02\x03 ,.!?]", "", t)
    if not spoken:
        return None
    t = t.replace("\x01", " " + PAUSE_DOTS + " ")
    t = t.replace("\x02", " " + PAUSE_LINE + " ")
    t = t.replace("\x03", " " + PAUSE_DASH + " ")
    t = re.sub(r"^(\s*<break[^>]*/>\s*)+", "", t)
    t = re.sub(r"(\s*<break[^>]*/>\s*)+$", "", t)
    return "<speak>" + t.strip() + "</speak>"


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
    if len(argv) >= 4 and argv[1] == "scan":
        scan(argv[2], argv[3], argv[4:])
    elif len(argv) == 4 and argv[1] == "say":
        say(argv[2], argv[3])
    elif len(argv) == 3 and argv[1] == "text":
        print(speech_text(argv[2]))
    else:
        sys.stderr.write(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
