#!/usr/bin/env python3
"""The program's own bitmaps: ui.py NAME OUT.svg [DEPFILE]

NAME is a bitmap number (298, 304, 328, 330, 936, 938, 940, 941, 947,
950 ... 964) or an icon bar picture (ICON_B, ICON_SCH, ICON_ADD, ICON_TD,
ICON_LUN, ICON_CAL, ICON_SYS).  Sizes and cells are those the program's
drawing code expects; colours that the program also uses as text
backgrounds are exact (they survive the 16-bit reduction unchanged).
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pemiart.svg import Doc, write, g, rect, path, circle, ellipse, text, mix, poly  # noqa: E402
from pemiart import head  # noqa: E402

BALLOON = "#ffffce"        # balloon and list background, scene panel lines
PICK = "#d6deff"           # highlighted line
PILL = "#ffe7c6"           # pill caption background
PILL_OFF = "#dee7e7"       # disabled pill
CORAL = "#f0708e"
CORAL_DARK = "#c2436a"
CORAL_LIGHT = "#ffb3c6"
LINE = "#b0566e"
CJK = "AR PL UMing TW"


def dots(w, h, base, dot, period=8, r=0.9, offset=(2, 2), second=True):
    out = [rect(0, 0, w, h, fill=base)]
    ox, oy = offset
    for y in range(0, h, period):
        for x in range(0, w, period):
            out.append(rect(x + ox, y + oy, 1, 1, fill=dot))
            if second:
                out.append(rect(x + ox + period // 2, y + oy + period // 2, 1, 1, fill=dot))
    return g(*out)


# ---------------------------------------------------------------- balloons

def b940(doc):      # balloon background: cream with a faint lace of dots
    return 8, 8, dots(8, 8, BALLOON, "#fff2b8")


def b941(doc):      # edit fields: near white, the faintest dot
    return 8, 8, dots(8, 8, "#fffff4", "#fff6d8", second=False)


def b962(doc):      # list lines
    return 8, 8, dots(8, 8, BALLOON, "#fff2b8")


def b961(doc):      # the picked list line
    return 8, 8, dots(8, 8, PICK, "#c6d0fa")


def b963(doc):      # the band round the view
    return 8, 8, g(rect(0, 0, 8, 8, fill=CORAL), rect(0, 0, 4, 4, fill="#f58aa2"), rect(4, 4, 4, 4, fill="#f58aa2"))


def b947(doc):
    """Balloon frame, nine 20 x 20 tiles (the centre one is never drawn)."""
    out = [rect(0, 0, 60, 60, fill=BALLOON)]
    # outer coral band along all four sides, an inner dashed line, lace dots
    out.append(path("M 0,0 L 60,0 L 60,60 L 0,60 Z M 3,3 L 3,57 L 57,57 L 57,3 Z", fill=CORAL, fill_rule="evenodd"))
    out.append(path("M 3,3 L 57,3 L 57,57 L 3,57 Z", fill="none", stroke=CORAL_LIGHT, stroke_width=1))
    # edge patterns with a 10-pixel period, so any number of tiles joins up
    for x in range(20, 40, 10):
        out.append(circle(x + 5, 8, 1.6, fill=CORAL_LIGHT))
        out.append(circle(x + 5, 52, 1.6, fill=CORAL_LIGHT))
    for y in range(20, 40, 10):
        out.append(circle(8, y + 5, 1.6, fill=CORAL_LIGHT))
        out.append(circle(52, y + 5, 1.6, fill=CORAL_LIGHT))
    out.append(path("M 20,11.5 L 40,11.5 M 20,48.5 L 40,48.5 M 11.5,20 L 11.5,40 M 48.5,20 L 48.5,40",
                    stroke="#f7c2cf", stroke_width=1, stroke_dasharray="3 2"))
    # corners: a heart at each, with the dashed line bending round it
    for cx, cy in ((0, 0), (40, 0), (0, 40), (40, 40)):
        x0 = cx + 10
        y0 = cy + 10
        out.append(head.ribbon(doc, x0, y0, 0, 0.22) if (cx, cy) == (0, 0) else
                   path(f"M {x0},{y0 + 4} C {x0 - 6},{y0} {x0 - 4},{y0 - 5} {x0},{y0 - 2} "
                        f"C {x0 + 4},{y0 - 5} {x0 + 6},{y0} {x0},{y0 + 4} Z", fill=CORAL, stroke=CORAL_DARK,
                        stroke_width=0.6))
    return 60, 60, g(*out)


def _pill_body(w, kind):
    base = {"normal": PILL, "pressed": PILL, "off": PILL_OFF}[kind]
    edge = {"normal": CORAL, "pressed": CORAL_DARK, "off": "#b9c2c2"}[kind]
    light = {"normal": "#fff6ea", "pressed": "#f3d3b0", "off": "#eef2f2"}[kind]
    shade = {"normal": "#f7c9a6", "pressed": "#ffefdc", "off": "#c9d2d2"}[kind]
    out = [rect(0, 0, w, 28, fill=base),
           rect(0, 0, w, 2, fill=edge), rect(0, 26, w, 2, fill=edge),
           rect(0, 2, w, 3, fill=light if kind != "pressed" else shade),
           rect(0, 23, w, 3, fill=shade if kind != "pressed" else light)]
    return out


def _pill_cap(doc, side, kind):
    """13 x 28 rounded end; outside the pill the balloon's cream shows."""
    base = {"normal": PILL, "pressed": PILL, "off": PILL_OFF}[kind]
    edge = {"normal": CORAL, "pressed": CORAL_DARK, "off": "#b9c2c2"}[kind]
    light = {"normal": "#fff6ea", "pressed": "#f3d3b0", "off": "#eef2f2"}[kind]
    shade = {"normal": "#f7c9a6", "pressed": "#ffefdc", "off": "#c9d2d2"}[kind]
    if kind == "pressed":
        light, shade = shade, light
    # the cap is a half stadium of radius 14 centred on the inner edge
    cx = 14 if side < 0 else -1
    shape = path(f"M {cx},0 A 14,14 0 0 0 {cx},28 Z" if side < 0 else f"M {cx},0 A 14,14 0 0 1 {cx},28 Z")
    clip = doc.clip(shape)
    out = [rect(0, 0, 13, 28, fill=BALLOON),
           g(rect(-2, 0, 17, 28, fill=base), rect(-2, 2, 17, 3, fill=light), rect(-2, 23, 17, 3, fill=shade),
             clip_path=clip),
           path(f"M {cx},1 A 13,13 0 0 0 {cx},27" if side < 0 else f"M {cx},1 A 13,13 0 0 1 {cx},27",
                fill="none", stroke=edge, stroke_width=2)]
    if kind == "normal":
        x = 6 if side < 0 else 6
        out.append(path(f"M {x},15 C {x - 3},12.5 {x - 2},10 {x},11.6 C {x + 2},10 {x + 3},12.5 {x},15 Z",
                        fill=CORAL_LIGHT))
    return 13, 28, g(*out)


def b960(doc): return 500, 28, g(*_pill_body(500, "normal"))
def b953(doc): return 500, 28, g(*_pill_body(500, "pressed"))
def b954(doc): return 500, 28, g(*_pill_body(500, "off"))
def b955(doc): return _pill_cap(doc, -1, "normal")
def b956(doc): return _pill_cap(doc, -1, "pressed")
def b957(doc): return _pill_cap(doc, -1, "off")
def b958(doc): return _pill_cap(doc, 1, "normal")
def b959(doc): return _pill_cap(doc, 1, "pressed")
def b952(doc): return _pill_cap(doc, 1, "off")


# ---------------------------------------------------------------- controls

CONTROL_BG = "#d9678a"      # check boxes and radio buttons sit on rose; captions are cream


def b950(doc):
    w, h = 256, 32
    out = [rect(0, 0, w, h, fill=CONTROL_BG)]
    for x in range(0, w, 8):
        out.append(rect(x, 0, 4, h, fill="#dc6e90"))
    return w, h, g(*out)


def b936(doc):
    """Check box, two 13 x 13 cells: clear, marked."""
    out = []
    for i in range(2):
        x = 13 * i
        out.append(rect(x, 0, 13, 13, fill=CONTROL_BG))
        out.append(rect(x + 1, 1, 11, 11, rx=2.5, fill="#fffff4", stroke="#8c2040", stroke_width=1))
        out.append(rect(x + 2, 2, 9, 2, fill="#f3e6ea"))
        if i:
            out.append(path(f"M {x + 3},6.5 L {x + 5.5},9.5 L {x + 10.5},2.5", fill="none", stroke=CORAL_DARK,
                            stroke_width=2.2, stroke_linecap="round", stroke_linejoin="round"))
    return 26, 13, g(*out)


def b938(doc):
    """Radio button, two 12 x 12 cells: off, on."""
    out = []
    for i in range(2):
        x = 12 * i
        out.append(rect(x, 0, 12, 12, fill=CONTROL_BG))
        out.append(circle(x + 6, 6, 5.3, fill="#fffff4", stroke="#8c2040", stroke_width=1))
        if i:
            out.append(circle(x + 6, 6, 2.9, fill=CORAL_DARK))
            out.append(circle(x + 5.2, 5.2, 0.9, fill="#ffd0dc"))
    return 24, 12, g(*out)


def _spin(doc, first_up, base=BALLOON):
    """Four 15 x 12 cells: two halves, each up and pressed.  first_up: the left half is the up arrow."""
    out = []
    for i in range(4):
        x = 15 * i
        pressed = i >= 2
        up = (i % 2 == 0) == first_up
        out.append(rect(x, 0, 15, 12, fill=base))
        out.append(rect(x + 0.5, 0.5, 14, 11, rx=3, fill="#f7a9bd" if pressed else "#ffd6e0",
                        stroke=CORAL_DARK, stroke_width=1))
        if not pressed:
            out.append(rect(x + 2, 1.5, 11, 3, rx=1.5, fill="#ffeef3"))
        dy = 0.8 if pressed else 0
        tri = ([(x + 7.5, 3 + dy), (x + 11.5, 8.5 + dy), (x + 3.5, 8.5 + dy)] if up else
               [(x + 3.5, 3.5 + dy), (x + 11.5, 3.5 + dy), (x + 7.5, 9 + dy)])
        out.append(poly(tri, fill="#8c2040"))
    return 60, 12, g(*out)


def b951(doc): return _spin(doc, True)


# ---------------------------------------------------------------- scenes and album

def b298(doc):
    """The scene text panel, 520 x 115; lines are written at x 20..500, y 20..95."""
    out = [rect(0, 0, 520, 115, fill=CORAL),
           rect(4, 4, 512, 107, rx=10, fill=BALLOON, stroke="#ffffff", stroke_width=2),
           rect(9, 9, 502, 97, rx=7, fill="none", stroke=CORAL_LIGHT, stroke_width=1.5, stroke_dasharray="5 3")]
    for x, y in ((16, 14), (504, 14), (16, 101), (504, 101)):
        out.append(path(f"M {x},{y + 3} C {x - 5},{y} {x - 3},{y - 4} {x},{y - 1.5} "
                        f"C {x + 3},{y - 4} {x + 5},{y} {x},{y + 3} Z", fill=CORAL))
    out.append(g(head.ribbon(doc, 0, 0, -12, 0.45), transform="translate(22 8)"))
    return 520, 115, g(*out)


def b304(doc):
    """The 'more' mark: a little pink heart that points down."""
    out = [rect(0, 0, 16, 16, fill=BALLOON),
           path("M 8,14 C 1,9 1,3 5,3 C 7,3 8,5 8,6 C 8,5 9,3 11,3 C 15,3 15,9 8,14 Z", fill=CORAL,
                stroke=CORAL_DARK, stroke_width=1),
           ellipse(5.5, 5.5, 1.4, 1, fill="#ffd6e0")]
    return 16, 16, g(*out)


def b964(doc):
    """An album slot whose picture is not yet seen: an empty frame."""
    out = [rect(0, 0, 110, 85, fill="#f4eedc"),
           rect(3, 3, 104, 79, rx=3, fill="#fbf6ea", stroke="#cbb99a", stroke_width=1.5, stroke_dasharray="5 3"),
           path("M 55,52 C 42,42 44,30 55,36 C 66,30 68,42 55,52 Z", fill="none", stroke="#d9c6a8", stroke_width=2),
           text(55, 70, "？", font_family=CJK, font_size=12, fill="#cbb99a", text_anchor="middle")]
    return 110, 85, g(*out)


def _arrow(doc, right):
    out = [rect(0, 0, 20, 16, fill=BALLOON)]
    pts = [(4, 3), (16, 8), (4, 13)] if right else [(16, 3), (4, 8), (16, 13)]
    out.append(rect(1, 1, 18, 14, rx=4, fill="#ffd6e0", stroke=CORAL_DARK, stroke_width=1))
    out.append(poly(pts, fill=CORAL_DARK, stroke=CORAL_DARK, stroke_width=1, stroke_linejoin="round"))
    return 20, 16, g(*out)


def b330(doc): return _arrow(doc, True)
def b328(doc): return _arrow(doc, False)


# ---------------------------------------------------------------- icon bar

BAR_W, BAR_H = 250, 44
# hot rectangles relative to the bar (the bar sits at 5, 428)
ICONS = {"ICON_SCH": (9, 12, 27, 22), "ICON_ADD": (50, 12, 25, 22), "ICON_TD": (85, 12, 36, 22),
         "ICON_LUN": (130, 12, 34, 22), "ICON_CAL": (170, 12, 30, 22), "ICON_SYS": (218, 12, 28, 27)}


def icon_b(doc):
    out = [
           rect(1, 4, BAR_W - 2, BAR_H - 5, rx=12, fill="#000000", opacity=0.18),
           rect(0, 2, BAR_W - 1, BAR_H - 5, rx=12, fill=doc.lin(0, 2, 0, 40, [(0, "#fff4f7"), (1, "#fbd6e2")]),
                stroke=CORAL_DARK, stroke_width=1.5),
           rect(4, 5, BAR_W - 9, 4, rx=2, fill="#ffffff", opacity=0.8)]
    for name, (x, y, w, h) in ICONS.items():
        out.append(rect(x - 2, y - 2, w + 4, h + 4, rx=6, fill="#f6c4d2", opacity=0.6))
    return BAR_W, BAR_H, g(*out)


def _glyph(doc, name, x, y, w, h, state):
    """The picture of one icon inside its hot rectangle."""
    cx, cy = x + w / 2, y + h / 2
    L = "#6a3a4a"
    S = dict(stroke=L, stroke_width=1.2, stroke_linejoin="round")
    if name == "ICON_SCH":         # a calendar page with rings
        return g(rect(x + 3, y + 3, w - 6, h - 4, rx=2.5, fill="#ffffff", **S),
                 rect(x + 3, y + 3, w - 6, 6, rx=2, fill="#f0708e", **S),
                 *[rect(x + 6 + k * 4, y + 11 + r * 3.6, 2.6, 2.2, fill="#f7b3c6" if (k + r) % 3 else "#9fc8ef")
                   for k in range(5) for r in range(3)],
                 circle(x + 8, y + 3, 1.6, fill="#ffffff", **S), circle(x + w - 8, y + 3, 1.6, fill="#ffffff", **S))
    if name == "ICON_ADD":         # an address card with a little person
        return g(rect(x + 2, y + 4, w - 4, h - 7, rx=3, fill="#eaf6ff", **S),
                 circle(x + 8, y + 10, 3, fill="#f0b48e", **S),
                 path(f"M {x + 3.5},{y + 18} C {x + 4},{y + 13} {x + 12},{y + 13} {x + 12.5},{y + 18} Z",
                      fill="#9fc8ef", **S),
                 path(f"M {x + 14},{y + 9} L {x + 21},{y + 9} M {x + 14},{y + 13} L {x + 20},{y + 13} "
                      f"M {x + 14},{y + 17} L {x + 21},{y + 17}", stroke=L, stroke_width=1.2))
    if name == "ICON_TD":          # a checklist
        return g(rect(x + 3, y + 2, w - 6, h - 3, rx=2.5, fill="#fffbe6", **S),
                 *[g(rect(x + 7, y + 5 + k * 5.5, 4, 4, fill="#ffffff", stroke=L, stroke_width=1),
                     path(f"M {x + 14},{y + 7 + k * 5.5} L {x + w - 7},{y + 7 + k * 5.5}", stroke="#c9a9b3",
                          stroke_width=1.4),
                     path(f"M {x + 7.5},{y + 7 + k * 5.5} L {x + 9},{y + 8.6 + k * 5.5} L {x + 12},{y + 4.5 + k * 5.5}",
                          fill="none", stroke="#f0506e", stroke_width=1.6) if k < 2 else "")
                   for k in range(3)])
    if name == "ICON_LUN":         # a little rocket taking off
        return g(path(f"M {cx},{y + 1} C {cx + 6},{y + 5} {cx + 6},{y + 13} {cx + 4},{y + 17} L {cx - 4},{y + 17} "
                      f"C {cx - 6},{y + 13} {cx - 6},{y + 5} {cx},{y + 1} Z", fill="#ffffff", **S),
                 circle(cx, y + 8, 2.4, fill="#9fc8ef", **S),
                 path(f"M {cx - 4},{y + 12} L {cx - 8},{y + 18} L {cx - 4},{y + 17} Z M {cx + 4},{y + 12} "
                      f"L {cx + 8},{y + 18} L {cx + 4},{y + 17} Z", fill="#f0708e", **S),
                 path(f"M {cx - 2.5},{y + 18} L {cx},{y + 22} L {cx + 2.5},{y + 18} Z", fill="#ffc94a"),
                 circle(x + 5, y + 6, 1.2, fill="#f7c948"), circle(x + w - 5, y + 13, 1.2, fill="#f7c948"))
    if name == "ICON_CAL":         # call her: a speech balloon with a heart
        return g(path(f"M {x + 3},{y + 4} L {x + w - 3},{y + 4} L {x + w - 3},{y + 15} L {x + 14},{y + 15} "
                      f"L {x + 8},{y + 20} L {x + 9},{y + 15} L {x + 3},{y + 15} Z", fill="#ffffff", **S),
                 path(f"M {cx},{y + 13} C {cx - 6},{y + 9} {cx - 4},{y + 5} {cx},{y + 7.5} "
                      f"C {cx + 4},{y + 5} {cx + 6},{y + 9} {cx},{y + 13} Z", fill="#f0506e"))
    if name == "ICON_SYS":         # settings: a gear
        teeth = []
        for k in range(8):
            a = k * math.pi / 4
            teeth.append(rect(cx - 2, cy - 11, 4, 5, fill="#c9c5e6", stroke=L, stroke_width=1,
                              transform=f"rotate({math.degrees(a):.0f} {cx} {cy})"))
        return g(*teeth, circle(cx, cy, 8, fill="#c9c5e6", **S), circle(cx, cy, 3, fill="#fff4f7", **S))
    return ""


def icon(doc, name):
    """Three cells in a column: normal, under the pointer, window open."""
    x, y, w, h = ICONS[name]
    out = []
    for row in range(3):
        oy = BAR_H * row
        plate = {0: ("#fff4f7", CORAL_LIGHT), 1: ("#ffffff", CORAL), 2: ("#ffd6e0", CORAL_DARK)}[row]
        dy = 1 if row == 2 else (-1 if row == 1 else 0)
        cell = [rect(x - 1, y - 1 + dy, w + 2, h + 2, rx=5, fill=plate[0], stroke=plate[1],
                     stroke_width=1.5 if row else 1)]
        if row == 1:
            cell.insert(0, rect(x - 3, y - 3 + dy, w + 6, h + 6, rx=7, fill="#fff6c8", opacity=0.9))
        cell.append(g(_glyph(doc, name, x, y, w, h, row), transform=f"translate(0 {dy})"))
        if row == 2:
            cell.append(circle(x + w - 1, y + 1 + dy, 3.2, fill="#f0506e", stroke="#ffffff", stroke_width=1))
        out.append(g(*cell, transform=f"translate(0 {oy})"))
    return BAR_W, BAR_H * 3, g(*out)


def main():
    name, out = sys.argv[1].upper(), sys.argv[2]
    dep = sys.argv[3] if len(sys.argv) > 3 else None
    doc = Doc(1, 1, prefix="u")
    if name == "ICON_B":
        w, h, pic = icon_b(doc)
    elif name in ICONS:
        w, h, pic = icon(doc, name)
    else:
        w, h, pic = globals()["b" + name](doc)
    doc.w, doc.h = w, h
    doc.add(pic)
    write(doc.svg(), out, dep)


if __name__ == "__main__":
    main()
