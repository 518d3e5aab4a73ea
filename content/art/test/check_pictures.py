#!/usr/bin/env python3
"""Checks the built pictures against what the program's drawing code expects.

check_pictures.py PICTURES_DIR [PEMI_BANK VW0.so VW1.so]

PICTURES_DIR is the build's content/pictures folder (one folder per set:
VW0, VW1, PROGRAM, PIM; one BMP per resource, named as the resource).  With
the bank tool and the two banks, also checks that the banks hold every
picture by its resource name.  Prints every fault and exits 1 when there is one.
"""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "gen"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(HERE))), "tools"))
import bmp16  # noqa: E402
import pemitables  # noqa: E402
import her  # noqa: E402
from pemiart import figure  # noqa: E402

KEY = 0x7C1F

# The expression table (content/tables, shared with the program): index ->
# (picture stem, kind).  Kinds: "x" expression (one cell), "g2"/"g3" gestures
# of 2 or 3 cells, "b" blink overlay (2 cells).
_CELLS = {"hidden": "x", "expression": "x", "gesture-long": "g3", "gesture-slow-short": "g2", "blink": "b"}
EXPRESSIONS = {index: (stem, _CELLS[kind]) for index, stem, kind in pemitables.expressions()}
# the expression each gesture starts from and returns to (gesture pairs)
GESTURE_OF = dict(pemitables.expression_pairs("gesture"))
# the expression each blink is shown over (blink pairs over her faces; the
# first pair of a face wins, 64 is never chosen and is drawn over 27)
BLINK_OF = {}
for _on, _blink in pemitables.expression_pairs("blink"):
    if _on <= 35:
        BLINK_OF.setdefault(_on, _blink)
ALSO_BLINKS = {64: 27}

FACE = [(395, 106, 454, 160), (481, 30, 590, 122), (381, 75, 481, 152), (426, 45, 512, 128)]
BODY = {"shoulder": [(457, 137, 498, 167)], "back": [(488, 154, 546, 230)],
        "arm": [(457, 222, 494, 265), (473, 165, 495, 262)]}
OBJECTS = {"album": [(387, 225, 436, 267)], "book": [(562, 115, 635, 171)],
           "drawers": [(573, 188, 635, 201), (574, 220, 634, 239), (577, 256, 636, 300)]}
CHAIR_AT = (420, 260)

faults = []


def fault(msg):
    faults.append(msg)


def res_name(stem):
    return "BMPS_" + stem.upper() + "_BMP"


class Pictures:
    def __init__(self, root):
        self.root = root
        self.cache = {}

    def get(self, setname, name):
        key = (setname, name)
        if key not in self.cache:
            path = os.path.join(self.root, setname, name + ".bmp")
            if not os.path.exists(path):
                fault(f"{setname} {name}: missing")
                self.cache[key] = None
            else:
                p = bmp16.load(path)
                if p.bpp != 16 or p.compression != 0 or p.header_size != 40 or p.planes != 1:
                    fault(f"{setname} {name}: not a 16-bit 5-5-5 bitmap with a 40-byte header")
                if not p.bottom_up:
                    fault(f"{setname} {name}: rows are not bottom-up")
                self.cache[key] = p
        return self.cache[key]


def coverage(p, rects, dx=0, key=KEY):
    n = o = 0
    for x0, y0, x1, y1 in rects:
        for y in range(y0, y1):
            for x in range(x0, x1):
                n += 1
                xx = x + dx
                if 0 <= xx < p.width and 0 <= y < p.height and p.pixel(xx, y) != key:
                    o += 1
    return o / n


def cells(p, n):
    w = p.width // n
    return [[row[i * w:(i + 1) * w] for row in p.rows()] for i in range(n)]


def check_her(pics):
    want_cells = {"x": 1, "g2": 2, "g3": 3, "b": 2}
    for idx, (stem, kind) in sorted(EXPRESSIONS.items()):
        p = pics.get("VW0", res_name(stem))
        if not p:
            continue
        n = want_cells[kind]
        if p.width != 640 * n or p.height != 480:
            fault(f"{stem} ({idx}): {p.width} x {p.height}, wanted {n} cells of 640 x 480")
            continue
        if p.pixel(0, 0) != KEY:
            fault(f"{stem} ({idx}): the top-left pixel is not the transparent colour 0x7C1F")
        if kind == "x" and idx not in (0, 2):
            face = coverage(p, FACE)
            if face < 0.6:
                fault(f"{stem} ({idx}): only {face:.0%} of her face spot is covered by her")
            for part, rects in BODY.items():
                c = coverage(p, rects)
                if c < 0.6:
                    fault(f"{stem} ({idx}): only {c:.0%} of her {part} spot is covered by her")
        if kind == "x":
            for obj, rects in OBJECTS.items():
                c = coverage(p, rects)
                if c > 0.25:
                    fault(f"{stem} ({idx}): she hides {c:.0%} of the {obj}")
    # gestures start from and come back to their expression
    for ex, ge in GESTURE_OF.items():
        base = pics.get("VW0", res_name(EXPRESSIONS[ex][0]))
        gp = pics.get("VW0", res_name(EXPRESSIONS[ge][0]))
        if not base or not gp or gp.width % 640:
            continue
        cs = cells(gp, gp.width // 640)
        first = cs[0]
        if first != list(base.rows()):
            fault(f"{EXPRESSIONS[ge][0]}: its first cell is not {EXPRESSIONS[ex][0]}")
        for i, c in enumerate(cs[1:], 1):
            if c == first:
                fault(f"{EXPRESSIONS[ge][0]}: cell {i} does not move")
    # blinks: the open cell matches the face under it, the closed one differs, eyes only
    pairs = {bl: ex for ex, bl in BLINK_OF.items()}
    pairs.update(ALSO_BLINKS)
    for bl, ex in sorted(pairs.items()):
        stem = EXPRESSIONS[bl][0]
        bp = pics.get("VW0", res_name(stem))
        base = pics.get("VW0", res_name(EXPRESSIONS[ex][0]))
        if not bp or not base or bp.width != 1280:
            continue
        opened, closed = cells(bp, 2)
        brows = list(base.rows())
        drawn = differ = changed = 0
        for y in range(480):
            for x in range(640):
                v = opened[y][x]
                if v != KEY:
                    drawn += 1
                    if v != brows[y][x]:
                        differ += 1
                if closed[y][x] != v:
                    changed += 1
        if drawn == 0:
            fault(f"{stem}: the open cell is empty")
        if differ:
            fault(f"{stem}: {differ} pixels of its open cell differ from {EXPRESSIONS[ex][0]}")
        if changed < 50:
            fault(f"{stem}: the closed cell hardly differs from the open one ({changed} pixels)")
        if drawn > 640 * 480 * 0.08:
            fault(f"{stem}: draws {drawn} pixels, more than her eyes")


# Ａ02 leaves her chair for the floor: the one expression drawn in another pose
OFF_CHAIR = {2}


def region(parts, w=640, h=480):
    """A mask (bytearray, row-major) of the shapes of figure.changing_parts()."""
    m = bytearray(w * h)

    def fill(x0, y0, x1, y1, inside):
        for y in range(max(0, int(y0)), min(h, int(y1) + 2)):
            for x in range(max(0, int(x0)), min(w, int(x1) + 2)):
                if not m[y * w + x] and inside(x + 0.5, y + 0.5):
                    m[y * w + x] = 1
    for cx, cy, r in parts["circle"]:
        fill(cx - r, cy - r, cx + r, cy + r, lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r)
    for a, b, r in parts["capsule"]:
        def near(x, y, a=a, b=b, r=r):
            vx, vy = b[0] - a[0], b[1] - a[1]
            t = max(0.0, min(1.0, ((x - a[0]) * vx + (y - a[1]) * vy) / ((vx * vx + vy * vy) or 1)))
            return (x - a[0] - t * vx) ** 2 + (y - a[1] - t * vy) ** 2 <= r * r
        fill(min(a[0], b[0]) - r, min(a[1], b[1]) - r, max(a[0], b[0]) + r, max(a[1], b[1]) + r, near)
    for pts in parts["poly"]:
        def inside(x, y, pts=pts):
            sign = 0
            for (x0, y0), (x1, y1) in zip(pts, pts[1:] + pts[:1]):
                c = (x1 - x0) * (y - y0) - (y1 - y0) * (x - x0)
                if c:
                    if sign and (c > 0) != (sign > 0):
                        return False
                    sign = c
            return True
        fill(min(p[0] for p in pts), min(p[1] for p in pts), max(p[0] for p in pts), max(p[1] for p in pts),
             inside)
    return m


def check_steady(pics):
    """Her expressions dissolve into each other: outside her face's features,
    her arms and small extras, every one must be the same picture as 基本01,
    or the dissolve shows a double image of her head or body."""
    ref_stem = EXPRESSIONS[11][0]
    ref = pics.get("VW0", res_name(ref_stem))
    if not ref:
        return
    ref_rows = list(ref.rows())
    ref_mask = region(figure.changing_parts(her.resolve(ref_stem)))
    seen = {ref_stem}
    for idx, (stem, kind) in sorted(EXPRESSIONS.items()):
        if kind != "x" or idx in OFF_CHAIR or stem in seen:
            continue
        seen.add(stem)
        p = pics.get("VW0", res_name(stem))
        if not p or (p.width, p.height) != (640, 480):
            continue
        mask = region(figure.changing_parts(her.resolve(stem)))
        stray = []
        for y, (row, ref_row) in enumerate(zip(p.rows(), ref_rows)):
            for x in range(640):
                if row[x] != ref_row[x] and not mask[y * 640 + x] and not ref_mask[y * 640 + x]:
                    stray.append((x, y))
        if stray:
            xs, ys = [q[0] for q in stray], [q[1] for q in stray]
            fault(f"{stem} ({idx}): {len(stray)} pixels outside her face, arms and extras differ from {ref_stem} "
                  f"(within {min(xs)},{min(ys)}-{max(xs)},{max(ys)}): a dissolve would show a double image")


def check_chair(pics):
    p = pics.get("VW1", "BMPS_ISU_BMP")
    if not p:
        return
    if p.pixel(0, 0) != KEY:
        fault("BMPS_ISU_BMP: the top-left pixel is not the transparent colour")
    shifted = [(x0 - CHAIR_AT[0], y0 - CHAIR_AT[1], x1 - CHAIR_AT[0], y1 - CHAIR_AT[1])
               for x0, y0, x1, y1 in OBJECTS["drawers"] + OBJECTS["album"]]
    c = coverage(p, [(max(0, a), max(0, b), min(p.width, cc), min(p.height, d)) for a, b, cc, d in shifted
                     if cc > 0 and d > 0])
    if c > 0.1:
        fault(f"BMPS_ISU_BMP: the chair hides {c:.0%} of the drawers and the album")


ROOMS = ["ROOM_0_ASA", "ROOM_11", "ROOM_3_YUU", "ROOM_4_YORU", "ROOM_5_YORU1", "ROOM_6_TORU2", "ROOM_7_YORU3",
         "ROOM_8_OUTDOOR", "ROOM_9_IEDE", "ROOM_9_OPEN", "BLACK", "EPISODE", "LETTER", "LETTER_L", "KXN_LOGO",
         "OP1", "OP2", "OP3", "IV25", "IV261", "IV262", "IV263", "IV90", "IV91"] + \
        [f"IV{n:02d}" for n in range(1, 25)]


def check_rooms(pics):
    for r in ROOMS:
        p = pics.get("VW1", res_name(r))
        if p and (p.width, p.height) != (640, 480):
            fault(f"{r}: {p.width} x {p.height}, wanted 640 x 480")
    for b in ("SCHADULE", "ADDRESS", "TODO", "LAUNCH"):
        p = pics.get("VW1", res_name(b))
        if not p:
            continue
        if p.width < 299 or p.height < 234:
            fault(f"{b}: smaller than the PIM panel (299 x 234)")
        if p.pixel(p.width - 1, 0) != KEY:
            fault(f"{b}: its corners are not transparent (the room would show a box)")
    entries = ["OP1", "OP2", "OP3", "IV25", "IV26", "IV90", "IV91"] + [f"IV{n}" for n in range(1, 25)]
    for e in entries:
        for look in "SG":
            p = pics.get("VW1", f"ALBAM_{e}{look}_BMP")
            if p and (p.width, p.height) != (110, 85):
                fault(f"ALBAM_{e}{look}_BMP: {p.width} x {p.height}, wanted 110 x 85")


SIZES_PROGRAM = {"298": (520, 115), "936": (26, 13), "938": (24, 12), "940": (8, 8), "941": (8, 8),
                 "947": (60, 60), "951": (60, 12), "960": (500, 28), "953": (500, 28), "954": (500, 28),
                 "955": (13, 28), "956": (13, 28), "957": (13, 28), "958": (13, 28), "959": (13, 28),
                 "952": (13, 28), "964": (110, 85), "328": (20, 16), "330": (20, 16)}
ICONS = {"ICON_SCH": (14, 440, 41, 462), "ICON_ADD": (55, 440, 80, 462), "ICON_TD": (90, 440, 126, 462),
         "ICON_LUN": (135, 440, 169, 462), "ICON_CAL": (175, 440, 205, 462), "ICON_SYS": (223, 440, 251, 467)}
# colours the program also uses as text backgrounds: (bitmap, x, y, colour)
EXACT = [("940", None, None, (255, 255, 206)), ("962", None, None, (255, 255, 206)),
         ("961", None, None, (214, 222, 255)), ("960", 250, 14, (255, 231, 198)),
         ("953", 250, 15, (255, 231, 198)), ("954", 250, 14, (222, 231, 231)),
         ("298", 260, 57, (255, 255, 206))]


def majority(p):
    count = {}
    for row in p.rows():
        for v in row:
            count[v] = count.get(v, 0) + 1
    return max(count, key=count.get)


def check_program(pics):
    for n, size in SIZES_PROGRAM.items():
        p = pics.get("PROGRAM", n)
        if p and (p.width, p.height) != size:
            fault(f"bitmap {n}: {p.width} x {p.height}, wanted {size[0]} x {size[1]}")
    for n in ("961", "962", "963"):
        pics.get("PROGRAM", n)
    for n, x, y, want in EXACT:
        p = pics.get("PROGRAM", n)
        if not p:
            continue
        v = majority(p) if x is None else p.pixel(x, y)
        if bmp16.rgb(v) != want:
            fault(f"bitmap {n}: shows {bmp16.rgb(v)} where the text background {want} must match")
    bar = pics.get("PROGRAM", "BMPS_ICON_B_BMP")
    if bar and bar.pixel(0, 0) != KEY:
        fault("BMPS_ICON_B_BMP: the top-left pixel is not the transparent colour")
    for name, (l, t, r, b) in ICONS.items():
        p = pics.get("PROGRAM", f"BMPS_{name}_BMP")
        if not p:
            continue
        if p.height % 3 or p.width < r - 5:
            fault(f"{name}: {p.width} x {p.height} is not three rows reaching its hot rectangle")
            continue
        if p.pixel(0, 0) != KEY:
            fault(f"{name}: the top-left pixel is not the transparent colour")
        ch = p.height // 3
        looks = []
        for row in range(3):
            rect = [(l - 5, t - 428 + ch * row, r - 5, min(b - 428, ch) + ch * row)]
            c = coverage(p, rect)
            if c < 0.7:
                fault(f"{name}: row {row} covers only {c:.0%} of its hot rectangle")
            looks.append([p.pixel(x, y) for (x0, y0, x1, y1) in rect for y in range(y0, y1) for x in range(x0, x1)])
        if looks[0] == looks[1] or looks[0] == looks[2]:
            fault(f"{name}: its three rows do not all look different")


SIZES_PIM = {"151": (38, 29), "152": (38, 29), "153": (38, 29), "154": (38, 29),
             "237": (18, 5), "238": (38, 5), "240": (18, 5), "241": (18, 5), "242": (38, 5), "239": (18, 5),
             "243": (278, 184), "197": (60, 12), "206": (60, 12), "198": (248, 13), "199": (10, 11)}
PIM_BUTTONS = ["SC_NEW", "SC_MON", "SC_DEL", "SC_CLOS", "TODAY", "SEARCH", "AD_NEW", "AD_EDIT", "AD_DEL",
               "AD_CLOS", "TD_NEW", "TD_DEL", "TD_CLOS", "LA_DEL", "LA_CLOS"]


def check_pim(pics):
    for n, size in SIZES_PIM.items():
        p = pics.get("PIM", n)
        if p and (p.width, p.height) != size:
            fault(f"PIM bitmap {n}: {p.width} x {p.height}, wanted {size[0]} x {size[1]}")
    for n in ("139", "142", "144", "146", "148"):
        p = pics.get("PIM", n)
        if p and (p.width < 310 or p.height < 239):
            fault(f"PIM bitmap {n}: {p.width} x {p.height}; a pane shows it from (11, 5), 299 x 234")
    for n in ("155", "157", "166", "167", "190", "211", "212"):
        pics.get("PIM", n)
    for b in PIM_BUTTONS:
        for s in "UD":
            p = pics.get("PIM", b + s)
            if p and (p.width, p.height) != (20, 24):
                fault(f"PIM bitmap {b}{s}: {p.width} x {p.height}, wanted 20 x 24")
    for b in ("LEFT", "RIGHT"):
        for s in "UD":
            p = pics.get("PIM", b + s)
            if p and (p.width, p.height) != (15, 12):
                fault(f"PIM bitmap {b}{s}: {p.width} x {p.height}, wanted 15 x 12")
    # the day numbers are written on these colours
    for n, want in (("151", (206, 239, 214)), ("154", (206, 239, 214)), ("152", (214, 222, 255)),
                    ("153", (214, 222, 255))):
        p = pics.get("PIM", n)
        if p and bmp16.rgb(p.pixel(14, 16)) != want:
            fault(f"PIM bitmap {n}: the number's box is {bmp16.rgb(p.pixel(14, 16))}, wanted {want}")


def check_banks(tool, vw0, vw1):
    for bank, setname in ((vw0, "VW0"), (vw1, "VW1")):
        out = subprocess.run([tool, "list", bank], capture_output=True, text=True)
        if out.returncode:
            fault(f"{bank}: {out.stderr.strip()}")
            continue
        names = {line.split("\t")[1] for line in out.stdout.splitlines() if line.startswith("DIB\t")}
        want = {n[:-4] for n in os.listdir(os.path.join(PICS, setname)) if n.endswith(".bmp")}
        for n in sorted(want - names):
            fault(f"{os.path.basename(bank)}: no DIB {n}")
        if setname == "VW0":
            for stem, _ in EXPRESSIONS.values():
                if res_name(stem) not in names:
                    fault(f"{os.path.basename(bank)}: no DIB {res_name(stem)}")


if __name__ == "__main__":
    PICS = sys.argv[1]
    pics = Pictures(PICS)
    check_her(pics)
    check_steady(pics)
    check_chair(pics)
    check_rooms(pics)
    check_program(pics)
    check_pim(pics)
    if len(sys.argv) >= 5:
        check_banks(sys.argv[2], sys.argv[3], sys.argv[4])
    for f in faults:
        print(f)
    print(f"{len(faults)} faults")
    sys.exit(1 if faults else 0)
