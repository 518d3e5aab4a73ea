#!/usr/bin/env python3
"""Check (and number) Pemi's line table, content/text/TEXT_MESSAGE/*.tsv.

The parts are read exactly as the program reads the joined table: rows are
split at TAB with the field tokeniser's rules (a trailing TAB adds no field,
a field wrapped in double quotes loses them), a row needs six fields, the key
folds full-width letters and digits to ASCII (three characters), rows of one
category must be contiguous, and a lookup by mood and friendship considers at
most ten candidates.

    python3 tools/lines_check.py            check, print a summary, exit 1 on errors
    python3 tools/lines_check.py -v         also list warnings in full and the
                                            candidate counts per mood/friendship
    python3 tools/lines_check.py --assign   give every row whose File Name is "*"
                                            the next free voice code, in place
    python3 tools/lines_check.py --next 05X print the next free voice code of 05X

Voice codes: two digits, "W" (or "T"), three digits, two lower-case letters.
The two digits are the category's number, the three digits count the rows of
that category, the first letter is the category's letter (x s a t w l) and the
second the take ("a").  A category numbered 80 or more (only 93X) uses the
prefix 79 with "T" instead of "W"; the prefixes 80 to 99 belong to the scene
part (90-scenes.tsv).  This tool is a writer's aid, not a test.
"""
import argparse
import glob
import os
import re
import sys

from pemitables import fold_width, reaction_index, split_fields

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TABLE_DIR = os.path.join(ROOT, "content", "text", "TEXT_MESSAGE")
SCENE_PART = "90-scenes.tsv"
MAX_CANDIDATES = 10
LABELS = ("良", "普", "惡")

# Every category the program speaks, by subsystem.  Scene categories live in
# the scene part and are only reported when missing.
USED = {
    "greetings": "00X 01X 02X 03X 04X 09X 10X 11X",
    "album": "05X 06X 07X 08X",
    "errands": "12X 13X 14X 15X 16X",
    "profile": "18X 19X 20X 21X 22X 23X 24X 25X 26X 27X 28X",
    "night": "30X 31X 32X 33X 34X 35X 36X 37X 38X 41X 42X 43X 44X 45X 46X 47X "
             "48X 49X 50X 51X 52X 53X 54X 55X 56X 57X 58X 59X 60X 61X 62X 93X",
    "menus": "01S 00S 00A 00T 00L 00W 03W 04W 05W 06W 07W 08W 09W 10W 11W 12W",
    "reminders": "49S 50S 51S 52S 53S 54S 55S 56S 57S 15T 16T 17T 18T 19T 20T 21T 22T "
                 "23T 24T 25T 26T 27T 28T",
    "schedule": "02S 03S 04S 05S 06S 07S 08S 10S 11S 12S 13S 14S 15S 16S 19S 20S "
                "30S 31S 32S 33S 34S 35S 36S 37S 40S 41S 42S 43S 44S 45S 46S 47S",
    "address": "02A 03A 04A 05A 06A 07A 08A 09A 10A 11A 12A 13A 14A 15A 16A 17A "
               "18A 19A 20A 21A 22A 23A 24A 25A 26A 27A 28A 29A 31A 32A 33A 34A "
               "35A 40A 42A 43A 50A 51A 52A 53A 54A 55A 56A 57A 59A 60A 61A 62A "
               "63A 64A 67A 68A 69A 70A 74A 75A",
    "todo": "01T 03T 04T 05T 06T 07T 08T 09T 10T 11T 12T 14T",
    "launcher": "00L 01L 02L 03L 04L 05L 06L 07L 08L 09L",
}
SCENE_CATEGORIES = "07V 12V 26V".split()
BLOOD = "50A 51A 52A 53A 54A 55A 56A 57A 59A 60A 61A 62A 63A 64A 67A 68A 69A 70A 74A 75A".split()

# Selectors the program looks up exactly (category -> keys).
SELECTORS = {
    "00X": ["星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"],
    "12X": ["1", "2", "3", "4", "11", "12", "13", "21", "22", "31", "32"],
    "21X": [""] + list("ABCDEFGHIJKL"),
    "22X": ["1", ""] + list("ABCDEFGHIJKL"),
    "24X": ["A", "B", "AB", "O", "不知道"],
    "25X": ["A", "B", "AB", "O"],
    "28X": ["281", "282", "283", "284", "285"],
    "26V": ["1", "2", "3", "4", "5", "6"],
}
for _b in BLOOD:
    SELECTORS[_b] = ["1", ""]

# Categories that must stand for another one.
ALIASES = {"17A": "05A", "01L": "01S", "05L": "19S"}

FACES = 35          # faces 1..35; 睡01 and ＮＥ01 are the same face

# The questions she asks most often (menus, entering a schedule, a to-do or a
# card, searching, confirming): each needs three lines or more in every tone,
# so the same sentence does not come back every time.
OFTEN = ("01S 00W 02S 06S 03S 05S 07S 08S 10S 11S 13S 19S 20S 07W 10W "
         "01T 03T 07T 15T 02A 03A 06A 07A 24A 25A 26A 31A 35A").split()
OFTEN_MIN = 3

CODE_RE = re.compile(r"^(\d\d)([TW])(\d{3})([a-z]{2})$")


def face_of(name):
    """The face (1..35) an expression name shows, or None."""
    return reaction_index(name)


def reaction_ok(name):
    return face_of(name) is not None


class Row:
    def __init__(self, path, line, fields):
        self.path, self.line = path, line
        self.raw_key = fields[0]
        self.key = fold_width(fields[0], 3)
        self.alias = fields[1]
        self.friend = fields[3]
        self.mood = fields[4]
        self.text = fields[5]
        self.code = fields[6] if len(fields) > 6 else ""
        self.react = fields[7] if len(fields) > 7 else ""
        self.idle = fields[8] if len(fields) > 8 else ""

    @property
    def where(self):
        return "%s:%d" % (os.path.basename(self.path), self.line)

    def passes(self, mood, friend):
        return (not self.mood or mood in self.mood) and (not self.friend or friend in self.friend)

    def keyed_only(self):
        return bool(self.friend) and not any(l in self.friend for l in LABELS)


def load(paths):
    """Rows accepted by the reader, in table order, and the heads."""
    rows, heads, errors = [], [], []
    seen_keys = {}
    for path in paths:
        with open(path, encoding="utf-8") as fh:
            for n, raw in enumerate(fh.read().split("\n"), 1):
                raw = raw.rstrip("\r")
                fields = split_fields(raw)
                if len(fields) < 6:
                    continue
                if fields[0] == "" or (fields[1] == "" and fields[5] == "" and
                                       (len(fields) < 7 or fields[6] == "")):
                    continue
                row = Row(path, n, fields)
                if heads and heads[-1][0].key == row.key:
                    heads[-1].append(row)
                else:
                    if row.key in seen_keys and row.key:
                        errors.append("%s: category %s starts again (first block at %s); "
                                      "this block is unreachable" % (row.where, row.key, seen_keys[row.key]))
                    seen_keys.setdefault(row.key, row.where)
                    heads.append([row])
                rows.append(row)
    return rows, heads, errors


def parts():
    return sorted(glob.glob(os.path.join(TABLE_DIR, "*.tsv")))


def codes_in_program():
    found = set()
    pat = re.compile(r"\[([0-9０-９]{2}[XSATWLVＸＳＡＴＷＬＶ])\]")
    for sub in ("program", "pim"):
        for path in glob.glob(os.path.join(ROOT, sub, "**", "*"), recursive=True):
            if not re.search(r"\.(cpp|h|hpp|cc)$", path):
                continue
            try:
                text = open(path, encoding="utf-8").read()
            except (OSError, UnicodeDecodeError):
                continue
            for m in pat.finditer(text):
                found.add(fold_width(m.group(1), 3))
    return found


def code_prefix(key):
    num = int(key[:2])
    return ("%02dW" % num) if num <= 79 else "79T"


def next_code(key, used):
    prefix = code_prefix(key)
    letter = key[2].lower()
    seq = 0
    while "%s%03d%sa" % (prefix, seq, letter) in used:
        seq += 1
    return "%s%03d%sa" % (prefix, seq, letter)


def assign(paths):
    rows, _, _ = load(paths)
    used = {r.code for r in rows if r.code and r.code != "*"}
    changed = 0
    for path in paths:
        if os.path.basename(path) == SCENE_PART:
            continue
        with open(path, encoding="utf-8") as fh:
            lines = fh.read().split("\n")
        for i, raw in enumerate(lines):
            fields = raw.split("\t")
            if len(fields) > 6 and fields[6] == "*":
                key = fold_width(fields[0], 3)
                code = next_code(key, used)
                used.add(code)
                fields[6] = code
                lines[i] = "\t".join(fields)
                changed += 1
        with open(path, "w", encoding="utf-8") as fh:
            fh.write("\n".join(lines))
    print("assigned %d voice codes" % changed)


def check(paths, verbose):
    rows, heads, errors = load(paths)
    warnings = []
    by_key = {h[0].key: h for h in heads if h[0].key}
    own = [r for r in rows if os.path.basename(r.path) != SCENE_PART and r.key]

    # Every category the program speaks.
    wanted = set()
    for keys in USED.values():
        wanted.update(keys.split())
    wanted |= codes_in_program() - set(SCENE_CATEGORIES)
    for key in sorted(wanted):
        if key not in by_key:
            errors.append("category %s is missing" % key)
    for key in SCENE_CATEGORIES:
        if key not in by_key:
            warnings.append("scene category %s is not in the table yet (scene part)" % key)

    # Aliases.
    for key, head in by_key.items():
        if head[0].alias:
            seen, k = {key}, head[0].alias
            while k in by_key and by_key[k][0].alias:
                if k in seen:
                    errors.append("%s: alias chain of %s loops" % (head[0].where, key))
                    break
                seen.add(k)
                k = by_key[k][0].alias
            if k not in by_key:
                errors.append("%s: %s stands for %s, which is not in the table" % (head[0].where, key, k))
        for r in head[1:]:
            if r.alias:
                warnings.append("%s: alias on a row that is not the first of %s is ignored" % (r.where, key))
    for key, target in ALIASES.items():
        if key in by_key and by_key[key][0].alias != target:
            errors.append("%s should stand for %s" % (key, target))

    # Selectors.
    for key, sels in SELECTORS.items():
        head = by_key.get(key)
        if not head or head[0].alias:
            continue
        for s in sels:
            hits = [r for r in head if r.friend == s]
            if not hits:
                (warnings if key in SCENE_CATEGORIES else errors).append(
                    "%s has no row for the selector %r" % (key, s))
            elif len(hits) > MAX_CANDIDATES:
                errors.append("%s: selector %r has %d rows, only %d are reachable"
                              % (key, s, len(hits), MAX_CANDIDATES))

    # Reachability by mood and friendship.
    coverage = {}
    for key, head in by_key.items():
        if head[0].alias:
            continue
        reachable = set()
        counts = {}
        for m in LABELS:
            for f in LABELS:
                cands = [r for r in head if r.passes(m, f)]
                counts[(m, f)] = len(cands)
                reachable.update(id(r) for r in cands[:MAX_CANDIDATES])
        coverage[key] = counts
        for r in head:
            exact = [x for x in head if x.friend == r.friend][:MAX_CANDIDATES]
            if id(r) not in reachable and not (r.keyed_only() and any(x is r for x in exact)):
                errors.append("%s: row of %s can never be chosen (more than %d candidates before it)"
                              % (r.where, key, MAX_CANDIDATES))

    # Voice codes, expressions, texts.
    codes = {}
    for r in rows:
        if not r.key:
            continue
        scene = os.path.basename(r.path) == SCENE_PART
        if r.text and not r.code:
            (warnings if scene else errors).append("%s: spoken row of %s has no voice code" % (r.where, r.key))
        if r.code:
            m = CODE_RE.match(r.code)
            if not m:
                errors.append("%s: voice code %r is not well formed" % (r.where, r.code))
            elif not scene and int(m.group(1)) > 79:
                errors.append("%s: voice code %s uses a prefix of the scene part" % (r.where, r.code))
            if r.code in codes:
                errors.append("%s: voice code %s also used at %s" % (r.where, r.code, codes[r.code]))
            codes.setdefault(r.code, r.where)
        for name in (r.react, r.idle):
            if name and not reaction_ok(name):
                errors.append("%s: %r is not an expression name" % (r.where, name))
        if r.text:
            try:
                r.text.encode("cp950")
            except UnicodeEncodeError as e:
                errors.append("%s: %r has no Big5 form" % (r.where, r.text[e.start]))
            if re.search(r"TODO|測試|XXX|\?\?\?", r.text) or r.text.strip("[]") == r.key:
                errors.append("%s: placeholder text" % r.where)
            stray = re.sub(r"%s|[A-Za-z0-9 ]", "", "".join(c for c in r.text if c.isascii()))
            if stray:
                warnings.append("%s: symbols %r in a spoken text" % (r.where, stray))
            for seg in r.text.split("↓"):
                n = len(seg.replace("%s", ""))
                if n > 40 or (n < 8 and not r.keyed_only()):
                    warnings.append("%s: %d characters (%s)" % (r.where, n, seg))

    # Her faces: every one of them shows on some line.
    faces = {face_of(n) for r in rows for n in (r.react, r.idle) if n} - {None}
    unused = sorted(set(range(1, FACES + 1)) - faces)
    if unused:
        errors.append("faces never shown by a line: %s" % ", ".join(map(str, unused)))

    # The questions heard most often vary in every tone.
    for key in OFTEN:
        if key not in coverage:
            continue
        for m in LABELS:
            fewest = min(coverage[key][(m, f)] for f in LABELS)
            if fewest < OFTEN_MIN:
                errors.append("%s is asked often: mood %s has %d line(s) for some friendship, %d wanted"
                              % (key, m, fewest, OFTEN_MIN))

    voiced = sum(1 for r in own if r.code)
    own_heads = [h for h in heads if h[0].key and os.path.basename(h[0].path) != SCENE_PART]
    print("parts: %s" % ", ".join(os.path.basename(p) for p in paths))
    print("own parts: %d rows, %d categories (%d aliases), %d voiced lines"
          % (len(own), len(own_heads), sum(1 for h in own_heads if h[0].alias), voiced))
    print("whole table: %d rows, %d categories" % (len([r for r in rows if r.key]),
                                                 len([h for h in heads if h[0].key])))
    if verbose:
        print("\ncandidates per mood/friendship (良良 良普 良惡 普良 普普 普惡 惡良 惡普 惡惡):")
        for key in sorted(coverage):
            c = coverage[key]
            print("  %s %s" % (key, " ".join("%2d" % c[(m, f)] for m in LABELS for f in LABELS)))
    for w in (warnings if verbose else warnings[:20]):
        print("warning: " + w)
    if not verbose and len(warnings) > 20:
        print("... %d more warnings (-v)" % (len(warnings) - 20))
    for e in errors:
        print("error: " + e)
    print("%d errors, %d warnings" % (len(errors), len(warnings)))
    return 1 if errors else 0


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("-v", "--verbose", action="store_true")
    ap.add_argument("--assign", action="store_true", help='number rows whose File Name is "*"')
    ap.add_argument("--next", metavar="KEY", help="print the next free voice code of a category")
    args = ap.parse_args()
    paths = parts()
    if args.assign:
        assign(paths)
        return 0
    if args.next:
        rows, _, _ = load(paths)
        print(next_code(fold_width(args.next, 3), {r.code for r in rows}))
        return 0
    return check(paths, args.verbose)


if __name__ == "__main__":
    sys.exit(main())
