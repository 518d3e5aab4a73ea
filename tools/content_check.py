#!/usr/bin/env python3
"""The content check run with the tests.

    python3 tools/content_check.py [--bin BUILD/bin]

1. The line table (tools/lines_check.py): every category the program speaks,
   selectors, aliases, contiguous categories, voice codes well formed and
   unique, expression names, the line codes named in the program's sources.
2. The story tables (tools/story_check.py): flags that are required are set
   somewhere, labels and selectors, scripts, the endings.
2a. Her voice (tools/voice_check.py): every voiced line has a reading, no
   stage directions in voiced texts, no known misreading, the review file
   content/voice/readings.tsv is up to date.
3. With --bin (the program folder of a build with its content): every voice
   of the line table, every picture, tune and sound the scripts name, and
   her pictures and rooms are found in the banks (listed with pemi-bank).

Problems are printed; the exit code is 1 only for real breakage (a missing
resource, a broken table), never for matters of taste (warnings).
"""
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tools"))
from pemitables import expressions, fold_width  # noqa: E402  the shared tables
TEXT = os.path.join(ROOT, "content", "text")
EFFECT_SOUNDS = {"rain", "doa", "nock", "tegami", "kokan", "binta"}


def run_checker(name):
    r = subprocess.run([sys.executable, os.path.join(ROOT, "tools", name)], capture_output=True, text=True)
    out = (r.stdout + r.stderr).strip().splitlines()
    for line in out:
        if line.startswith(("error", "warning")) or "errors" in line:
            print("  " + line)
    return r.returncode == 0


def table_rows(name):
    """Rows of a table (a .tsv or a folder of parts), as lists of fields."""
    paths = []
    single = os.path.join(TEXT, name + ".tsv")
    if os.path.exists(single):
        paths.append(single)
    folder = os.path.join(TEXT, name)
    if os.path.isdir(folder):
        paths += sorted(os.path.join(folder, f) for f in os.listdir(folder) if f.endswith(".tsv"))
    for p in paths:
        with open(p, encoding="utf-8") as f:
            for line in f:
                yield line.rstrip("\r\n").split("\t")


def resource_name(prefix, file_name):
    return (prefix + re.sub(r"[\\/.]", "_", file_name)).upper()


def wanted_resources():
    """(set, resource name, why) for everything the content names."""
    wanted = []
    # Voices of the line table.
    for f in table_rows("TEXT_MESSAGE"):
        if len(f) >= 7 and f[6].strip() and f[0] != "區分":
            code = fold_width(f[6], 10)
            if code:
                wanted.append(("WAV0", "VOICES_%s_WAV" % code.upper(), "voice of a line"))
    # Scripts: pictures, tunes, sounds.
    for table in ("TEXT_ALBAM", "TEXT_OPENING", "TEXT_OPENING_2", "TEXT_MEMORIAL"):
        for f in table_rows(table):
            cells = [c.strip() for c in f if c.strip()]
            for i, c in enumerate(cells[:-1]):
                word, arg = c.lower(), cells[i + 1]
                if word == "bmp" and arg.lower().endswith(".bmp"):
                    wanted.append(("VW", resource_name("BMPS_", arg), table))
                elif word in ("bgm", "mid") and arg.lower().endswith(".mid"):
                    wanted.append(("BGM", resource_name("MIDI_", arg), table))
                elif word in ("wav", "wavreq") and arg.lower().endswith(".wav"):
                    wanted.append(("WAV0", resource_name("VOICES_", arg), table))
    # What the program itself shows and plays.
    for room in ("ROOM_0_ASA", "ROOM_11", "ROOM_3_YUU", "ROOM_4_YORU", "ROOM_5_YORU1", "ROOM_6_TORU2",
                 "ROOM_7_YORU3", "ROOM_8_OUTDOOR", "ROOM_9_IEDE", "ROOM_9_OPEN", "BLACK", "EPISODE", "LETTER",
                 "LETTER_L", "ISU", "SCHADULE", "ADDRESS", "TODO", "LAUNCH"):
        wanted.append(("VW", "BMPS_%s_BMP" % room, "room pictures"))
    for stem in {stem for _, stem, _ in expressions()}:
        wanted.append(("VW", "BMPS_%s_BMP" % stem.upper(), "her pictures"))
    for tune in ("01asa", "02hiru", "03yugata", "04yoru", "07iede"):
        wanted.append(("BGM", "MIDI_%s_MID" % tune.upper(), "tunes of the day"))
    for sound in EFFECT_SOUNDS:
        wanted.append(("WAV0", "VOICES_%s_WAV" % sound.upper(), "effects"))
    return wanted


def bank_names(bin_dir, files):
    names = set()
    tool = os.path.join(bin_dir, "pemi-bank")
    for f in files:
        r = subprocess.run([tool, "list", os.path.join(bin_dir, f)], capture_output=True, text=True)
        if r.returncode != 0:
            print("  error: %s cannot be listed" % f)
            continue
        for line in r.stdout.splitlines():
            parts = line.split("\t")
            if len(parts) >= 2:
                names.add(parts[1])
    return names


def main():
    args = sys.argv[1:]
    bin_dir = args[args.index("--bin") + 1] if "--bin" in args else None
    ok = True
    print("line table:")
    ok &= run_checker("lines_check.py")
    print("story tables:")
    ok &= run_checker("story_check.py")
    print("voice readings:")
    ok &= run_checker("voice_check.py")
    if bin_dir:
        print("banks:")
        banks = {
            "WAV0": bank_names(bin_dir, ["PemiWav0.so"]),
            "BGM": bank_names(bin_dir, ["PemiBGM.so"]),
            "VW": bank_names(bin_dir, ["PemiVw0.so", "PemiVw1.so"]),
        }
        missing = {}
        for bank, name, why in wanted_resources():
            if name not in banks[bank]:
                missing.setdefault((bank, why), set()).add(name)
        for (bank, why), names in sorted(missing.items()):
            print("  error: %d missing from %s (%s): %s" % (len(names), bank, why, " ".join(sorted(names)[:12])))
            ok = False
        if not missing:
            print("  every voice, picture, tune and sound named is in the banks")
    print("content check: " + ("passed" if ok else "FAILED"))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
