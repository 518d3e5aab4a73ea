"""Pemi's room.  One drawing, lit for each time of day.

The furniture stands where the room's click spots are (room coordinates):
  poster (186,17)-(233,142)    doll (179,142)-(228,219)
  album (387,225)-(436,267)    book (562,115)-(635,171)
  desk top (434,160)-(640,184) drawers 1, 3, 5 at (573,188), (574,220), (577,256)
and her chair (a picture of its own) stands at (420,260).

room(doc, light, **what) draws it:
  light: morning | noon | evening | night | dark (lamp off, moonlight) | grey (rainy, empty)
  sleeper: None | 1 | 2 | 3 (she asleep in bed, three ways)
  boxes: moving boxes on the floor (her first day)
  empty: the room after she left (no ribbon on the desk, bed made, a note)
"""
import math
import random
from .svg import g, path, rect, ellipse, circle, poly, el, text, mix
from . import palette as P
from . import head

WALL = "#f9e7d6"
WALL_STRIPE = "#f4dac8"
WAINSCOT = "#fff7ee"
WAINSCOT_LINE = "#e7d1bd"
RAIL = "#e8c9aa"
BASEBOARD = "#dcb896"
FLOOR = "#e6c59c"
FLOOR_LINE = "#c89f72"
FLOOR_LIGHT = "#efd3ae"
WOOD = "#ecc89e"
WOOD_TOP = "#f5dcb8"
WOOD_EDGE = "#c99c6e"
WOOD_LINE = "#9c6e46"
WOOD_SHADE = "#d9ad80"
WHITE_WOOD = "#fffaf3"
WHITE_LINE = "#c7b4a0"
CURTAIN = "#bfe5d3"
CURTAIN_SHADE = "#96ccb6"
CURTAIN_LINE = "#6fa893"
BLANKET = "#b9cff4"
BLANKET_SHADE = "#95afe2"
BLANKET_LINE = "#6a82bd"
RUG = "#f8cbd5"
RUG_BORDER = "#efa4b7"

WALL_BASE = 312      # where the back wall meets the floor


SKIES = {
    "morning": [(0, "#9fd3f5"), (0.6, "#d6ecf7"), (1, "#fff1cf")],
    "noon": [(0, "#6fb9ee"), (0.7, "#b9e0f8"), (1, "#e4f4fb")],
    "evening": [(0, "#7d79c4"), (0.45, "#f3a08a"), (1, "#ffd08a")],
    "night": [(0, "#0e1840"), (0.7, "#23336b"), (1, "#3b4a86")],
    "dark": [(0, "#0c1434"), (0.7, "#1c2b5c"), (1, "#2d3c74")],
    "grey": [(0, "#a9b4c2"), (1, "#d3d9e0")],
}


def wall(doc):
    out = [rect(0, 0, 640, WALL_BASE, fill=WALL)]
    stripes = "".join(f"M {x},0 L {x},232 " for x in range(8, 640, 24))
    out.append(path(stripes, stroke=WALL_STRIPE, stroke_width=7, fill="none"))
    dots = "".join(f"M {x + 12},{y} l 0,0.1 " for x in range(8, 640, 24) for y in range(20 + (x // 24 % 2) * 24, 232, 48))
    out.append(path(dots, stroke="#f6cdbf", stroke_width=4, stroke_linecap="round", fill="none"))
    # wainscot with panels, chair rail and baseboard
    out.append(rect(0, 236, 640, WALL_BASE - 236, fill=WAINSCOT))
    for x in range(10, 640, 70):
        out.append(rect(x, 248, 56, 50, rx=3, fill="none", stroke=WAINSCOT_LINE, stroke_width=2))
    out.append(rect(0, 230, 640, 8, fill=RAIL))
    out.append(rect(0, 237, 640, 2, fill="#d4b392"))
    out.append(rect(0, WALL_BASE - 9, 640, 9, fill=BASEBOARD))
    return g(*out)


def floor(doc):
    grad = doc.lin(0, WALL_BASE, 0, 480, [(0, "#dcb68a"), (1, FLOOR_LIGHT)])
    out = [rect(0, WALL_BASE, 640, 480 - WALL_BASE, fill=grad)]
    ys = [WALL_BASE]
    step = 9.0
    while ys[-1] < 480:
        ys.append(ys[-1] + step)
        step *= 1.22
    rnd = random.Random(7)
    for i, y in enumerate(ys[1:]):
        out.append(path(f"M 0,{y:.1f} L 640,{y:.1f}", stroke=FLOOR_LINE, stroke_width=1.2, opacity=0.7))
        y0 = ys[i]
        off = rnd.randint(0, 160)
        for x in range(off, 640, 190):
            out.append(path(f"M {x},{y0:.1f} L {x + (x - 320) * 0.05:.1f},{y:.1f}", stroke=FLOOR_LINE,
                            stroke_width=1, opacity=0.55))
    return g(*out)


def rug(doc):
    cx, cy = 268, 398
    return g(ellipse(cx, cy + 4, 190, 50, fill="#000000", opacity=0.06),
             ellipse(cx, cy, 188, 48, fill=RUG, stroke=RUG_BORDER, stroke_width=3),
             ellipse(cx, cy, 168, 38, fill="none", stroke="#ffffff", stroke_width=2.5,
                     stroke_dasharray="6 7", opacity=0.8),
             ellipse(cx, cy, 120, 24, fill="#fbdbe2"),
             *[circle(cx + 90 * math.cos(a), cy + 18 * math.sin(a), 4, fill="#fff4f6")
               for a in [i * math.pi / 6 for i in range(12)]])


def window(doc, light):
    x0, y0, x1, y1 = 34, 26, 160, 196
    sky = doc.lin(0, y0, 0, y1, SKIES[light])
    out = [rect(x0 - 8, y0 - 8, x1 - x0 + 16, y1 - y0 + 16, rx=3, fill=WHITE_WOOD, stroke=WHITE_LINE, stroke_width=1.5),
           rect(x0, y0, x1 - x0, y1 - y0, fill=sky)]
    clip = doc.clip(rect(x0, y0, x1 - x0, y1 - y0))
    view = []
    if light in ("morning", "noon"):
        view.append(g(*(ellipse(x, y, rx, ry, fill="#ffffff", opacity=0.9) for x, y, rx, ry in
                        ((70, 70, 26, 10), (88, 64, 18, 11), (130, 110, 22, 8), (144, 105, 14, 8)))))
        if light == "morning":
            view.append(circle(60, 160, 30, fill=doc.rad(60, 160, 30, [(0, "#fffbe0"), (0.5, "#fff1b0", 0.8), (1, "#fff1b0", 0)])))
    elif light == "evening":
        view.append(circle(120, 168, 34, fill=doc.rad(120, 168, 34, [(0, "#fff3c0"), (0.4, "#ffc070", 0.9), (1, "#ffa060", 0)])))
        view.append(g(*(ellipse(x, y, rx, ry, fill="#f7b3a0", opacity=0.8) for x, y, rx, ry in
                        ((64, 88, 26, 7), (120, 120, 24, 6)))))
    elif light in ("night", "dark"):
        rnd = random.Random(3)
        for _ in range(22):
            x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1 - 40)
            view.append(circle(x, y, rnd.choice((0.8, 1.0, 1.4)), fill="#fff8d8", opacity=rnd.uniform(0.5, 1)))
        mx, my = (128, 58) if light == "night" else (70, 72)
        view.append(circle(mx, my, 22, fill=doc.rad(mx, my, 22, [(0, "#fff6c8", 0.5), (1, "#fff6c8", 0)])))
        view.append(path(f"M {mx},{my - 12} A 12,12 0 1 0 {mx},{my + 12} A 9,10 0 1 1 {mx},{my - 12} Z",
                         fill="#fff3bf"))
    elif light == "grey":
        rnd = random.Random(11)
        view.append(g(*(ellipse(x, y, rx, ry, fill="#c3cbd5", opacity=0.9) for x, y, rx, ry in
                        ((60, 50, 40, 16), (130, 60, 40, 18), (96, 90, 50, 14)))))
        streaks = "".join(f"M {rnd.uniform(x0, x1):.1f},{rnd.uniform(y0, y1):.1f} l -3,12 " for _ in range(40))
        view.append(path(streaks, stroke="#ffffff", stroke_width=1.2, opacity=0.7))
    # distant roofs and a tree
    hill = {"morning": "#b9d9c0", "noon": "#a7d1ae", "evening": "#b98a8a", "night": "#1c2650",
            "dark": "#151d42", "grey": "#a9b3b0"}[light]
    roof = {"morning": "#d9a9a0", "noon": "#d79a8e", "evening": "#8f6276", "night": "#2a2f5a",
            "dark": "#20254a", "grey": "#9a9aa6"}[light]
    view.append(path(f"M {x0},170 C 60,160 90,166 110,172 C 130,164 150,160 {x1},166 L {x1},{y1} L {x0},{y1} Z", fill=hill))
    view.append(path(f"M 48,{y1} L 48,176 L 66,164 L 84,176 L 84,{y1} Z M 108,{y1} L 108,180 L 130,168 L 152,180 L 152,{y1} Z",
                     fill=roof))
    if light in ("night",):
        view.append(rect(56, 180, 6, 6, fill="#ffd27a"))
        view.append(rect(124, 184, 6, 6, fill="#ffd27a"))
    out.append(g(*view, clip_path=clip))
    # glass shine, mullions
    out.append(path(f"M {x0 + 10},{y0 + 40} L {x0 + 40},{y0 + 10} M {x0 + 16},{y0 + 52} L {x0 + 52},{y0 + 16}",
                    stroke="#ffffff", stroke_width=3, opacity=0.35 if light in ("morning", "noon", "grey") else 0.15))
    out.append(rect((x0 + x1) / 2 - 3, y0, 6, y1 - y0, fill=WHITE_WOOD, stroke=WHITE_LINE, stroke_width=1))
    out.append(rect(x0, 104, x1 - x0, 6, fill=WHITE_WOOD, stroke=WHITE_LINE, stroke_width=1))
    # sill with a little cactus
    out.append(rect(x0 - 14, y1 + 6, x1 - x0 + 28, 8, rx=2, fill=WHITE_WOOD, stroke=WHITE_LINE, stroke_width=1.5))
    out.append(path("M 128,202 L 132,188 L 146,188 L 150,202 Z", fill="#f2a58f", stroke="#c0715d", stroke_width=1.2))
    out.append(path("M 139,188 C 133,178 134,164 139,160 C 144,164 145,178 139,188 Z", fill="#8fcf94", stroke="#5d9a63", stroke_width=1.2))
    out.append(circle(139, 161, 2.5, fill="#ff8fb0"))
    # curtains, gathered at the sides
    for side in (-1, 1):
        cx = x0 - 10 if side < 0 else x1 + 10
        d = (f"M {cx - 18 * side * -1 if False else cx - 16},{y0 - 16} L {cx + 16},{y0 - 16} "
             f"C {cx + 6 * side},{y0 + 60} {cx - 2 * side},{y0 + 110} {cx + 10 * side},{y1 + 30} "
             f"L {cx - 12 * side},{y1 + 30} C {cx - 20 * side},{y0 + 110} {cx - 14 * side},{y0 + 60} {cx - 16},{y0 - 16} Z")
        out.append(path(d, fill=CURTAIN, stroke=CURTAIN_LINE, stroke_width=1.4))
        out.append(path(f"M {cx - 4 * side},{y0 - 10} C {cx - 6 * side},{y0 + 60} {cx - 8 * side},{y0 + 110} {cx - 2 * side},{y1 + 28}",
                        fill="none", stroke=CURTAIN_SHADE, stroke_width=4))
        out.append(path(f"M {cx - 14},{y0 + 118} Q {cx},{y0 + 126} {cx + 14},{y0 + 116}", fill="none",
                        stroke="#f0a0b4", stroke_width=4, stroke_linecap="round"))
    out.append(rect(x0 - 30, y0 - 20, x1 - x0 + 60, 6, rx=3, fill="#d9b48f", stroke=WOOD_LINE, stroke_width=1))
    return g(*out)


def poster(doc):
    """The poster of the sea at 七星潭 at sunrise: a golden sea, the sun
    coming up out of it and the round pebbles of the beach.  It hangs a
    little crooked (its top right corner lower), as it was put up."""
    x0, y0, w, h = 188, 20, 43, 119
    cx, cy = x0 + w / 2, y0 + h / 2
    hz = y0 + 50                      # the horizon
    out = [rect(x0 + 2, y0 + 3, w, h, fill="#000000", opacity=0.08),
           rect(x0, y0, w, h, fill="#fffaf0", stroke="#c9b8a0", stroke_width=1)]
    pic = (x0 + 3, y0 + 3, w - 6, h - 18)
    clip = doc.clip(rect(*pic))
    view = [rect(x0, y0, w, hz - y0, fill=doc.lin(0, y0, 0, hz, [(0, "#4a5fa8"), (0.45, "#c98ab0"),
                                                                   (0.8, "#ffb77a"), (1, "#ffd98a")])),
            # the mountains of the coast far to the north
            path(f"M {x0},{hz} L {x0},{hz - 8} L {x0 + 6},{hz - 12} L {x0 + 12},{hz - 7} L {x0 + 16},{hz - 4} L {x0 + 16},{hz} Z",
                 fill="#8a6f9a", opacity=0.8),
            circle(x0 + 27, hz, 12, fill=doc.rad(x0 + 27, hz, 12, [(0, "#fff6c8", 0.9), (1, "#ffd27a", 0)])),
            circle(x0 + 27, hz, 5, fill="#fff4c0"),
            rect(x0, hz, w, 44, fill=doc.lin(0, hz, 0, hz + 44, [(0, "#f0b060"), (0.35, "#7f8fc0"), (1, "#3f5f9a")])),
            # the golden path of the sun on the water, and the waves
            path(" ".join(f"M {x0 + 27 - 2 - i * 0.9:.1f},{hz + 2 + i * 3.2:.1f} l {4 + i * 1.8:.1f},0"
                          for i in range(10)), stroke="#ffe6a0", stroke_width=1.6, opacity=0.9),
            path(" ".join(f"M {x0 + 2 + (i % 3) * 13},{hz + 8 + i * 4} l 8,0" for i in range(8)),
                 stroke="#fff2c8", stroke_width=1, opacity=0.8),
            path(f"M {x0},{hz + 38} C {x0 + 10},{hz + 34} {x0 + 20},{hz + 40} {x0 + 30},{hz + 36} C {x0 + 36},{hz + 34} "
                 f"{x0 + 40},{hz + 36} {x0 + w},{hz + 35} L {x0 + w},{hz + 44} L {x0},{hz + 44} Z", fill="#ffffff",
                 opacity=0.85),
            rect(x0, hz + 42, w, h, fill="#b9b2aa")]
    # the round pebbles of the beach
    rnd = random.Random(77)
    for i in range(34):
        px = x0 + 2 + (i * 7.3) % (w - 2)
        py = hz + 45 + (i // 6) * 4.6 + rnd.uniform(-1, 1)
        c = rnd.choice(("#d9d2c8", "#9d968e", "#c2b8ac", "#7d7670", "#e8e2d8"))
        view.append(ellipse(px, py, rnd.uniform(2.2, 3.4), rnd.uniform(1.5, 2.2), fill=c, stroke="#6e6860",
                            stroke_width=0.4))
    out.append(g(*view, clip_path=clip))
    out.append(rect(*pic, fill="none", stroke="#d9ccb8", stroke_width=0.8))
    out.append(text(cx, y0 + h - 5, "七星潭", font_family="AR PL UMing TW", font_size=8, fill="#5a6a9a",
                    text_anchor="middle", letter_spacing=1))
    for tx, ty in ((x0 - 3, y0 - 2), (x0 + w - 7, y0 - 2)):
        out.append(rect(tx, ty, 10, 5, fill="#fff2b0", opacity=0.85, transform=f"rotate(-12 {tx + 5} {ty + 2})"))
    return g(*out, transform=f"rotate(1.8 {cx} {cy})")


def bookshelf(doc):
    x0, y0, x1, y1 = 166, 219, 246, WALL_BASE + 4
    out = [rect(x0, y0, x1 - x0, y1 - y0, fill=WOOD, stroke=WOOD_LINE, stroke_width=1.5),
           rect(x0 - 3, y0 - 3, x1 - x0 + 6, 6, rx=2, fill=WOOD_TOP, stroke=WOOD_LINE, stroke_width=1.3)]
    for sy in (262, 306):
        out.append(rect(x0 + 5, sy - 38, x1 - x0 - 10, 38, fill="#d9ae82"))
        x = x0 + 7
        rnd = random.Random(sy)
        cols = ["#f4a6b8", "#a8c8f0", "#f7d98c", "#b5dfc0", "#d2b6ee", "#f6b98e", "#9fd3d8"]
        while x < x1 - 12:
            bw = rnd.randint(5, 9)
            bh = rnd.randint(24, 34)
            c = rnd.choice(cols)
            out.append(rect(x, sy - bh, bw, bh, fill=c, stroke=mix(c, "#000000", 0.35), stroke_width=0.8))
            out.append(rect(x + 1, sy - bh + 5, bw - 2, 2, fill="#ffffff", opacity=0.6))
            x += bw + 0.5
        out.append(rect(x0 + 4, sy, x1 - x0 - 8, 4, fill=WOOD_SHADE))
    return g(*out)


def doll(doc):
    """Her plush bunny, sitting on the bookshelf."""
    S = dict(stroke="#b78791", stroke_width=1.4, stroke_linejoin="round")
    body = "#fff6f7"
    out = [ellipse(203, 217, 24, 4, fill="#000000", opacity=0.1)]
    # ears
    # her ears: the right one (as you look at her) a good bit longer than the left
    out.append(path("M 189,175 C 181,166 180,158 185,156 C 191,155 197,164 198,176 Z", fill=body, **S))
    out.append(path("M 190,172 C 185,166 185,161 187,160 C 191,160 194,166 195,172 Z", fill="#f9b9c8"))
    out.append(path("M 209,176 C 211,160 215,146 221,143 C 227,142 226,152 223,162 C 221,168 218,174 216,178 Z",
                    fill=body, **S))
    out.append(path("M 211,173 C 213,160 216,150 220,147 C 223,147 222,155 220,162 C 218,167 216,171 214,175 Z",
                    fill="#f9b9c8"))
    # body, feet, arms
    out.append(ellipse(203, 202, 18, 15, fill=body, **S))
    out.append(ellipse(191, 214, 8, 5, fill=body, **S))
    out.append(ellipse(215, 214, 8, 5, fill=body, **S))
    out.append(ellipse(189, 200, 5, 8, fill=body, transform="rotate(20 189 200)", **S))
    out.append(ellipse(217, 200, 5, 8, fill=body, transform="rotate(-20 217 200)", **S))
    # head
    out.append(ellipse(203, 178, 19, 16, fill=body, **S))
    out.append(circle(196, 178, 2.4, fill="#4a2a30"))
    out.append(circle(210, 178, 2.4, fill="#4a2a30"))
    out.append(circle(196.8, 177.2, 0.8, fill="#ffffff"))
    out.append(circle(210.8, 177.2, 0.8, fill="#ffffff"))
    out.append(path("M 201,184 Q 203,186 205,184", fill="none", stroke="#b06a78", stroke_width=1.2))
    out.append(ellipse(191, 184, 3.5, 2, fill="#ffb3c3", opacity=0.8))
    out.append(ellipse(215, 184, 3.5, 2, fill="#ffb3c3", opacity=0.8))
    # ribbon at the neck
    out.append(path("M 203,193 C 196,188 192,192 194,196 C 196,199 201,196 203,194 Z M 203,193 C 210,188 214,192 212,196 "
                    "C 210,199 205,196 203,194 Z", fill=P.RIBBON, stroke=P.RIBBON_LINE, stroke_width=1))
    out.append(circle(203, 194, 2, fill=P.RIBBON_SHADE))
    return g(*out)


def corkboard(doc):
    x0, y0, w, h = 268, 64, 100, 80
    out = [rect(x0, y0, w, h, rx=2, fill="#d9b184", stroke=WOOD_LINE, stroke_width=2)]
    rnd = random.Random(21)
    for _ in range(60):
        out.append(circle(rnd.uniform(x0 + 3, x0 + w - 3), rnd.uniform(y0 + 3, y0 + h - 3), 0.8, fill="#b98c5e"))
    photos = [(276, 72, -6, "#a8d2f0"), (306, 70, 4, "#f7c6a0"), (336, 76, -3, "#c9e7b4"),
              (284, 106, 5, "#f4b6c8"), (320, 104, -5, "#d6c6f0")]
    for x, y, a, c in photos:
        out.append(g(rect(0, 0, 24, 28, fill="#ffffff", stroke="#c9b8a8", stroke_width=0.8),
                     rect(2, 2, 20, 18, fill=c),
                     path("M 2,20 L 8,12 L 13,17 L 17,13 L 22,20 Z", fill=mix(c, "#000000", 0.25)),
                     circle(12, -1, 2.2, fill="#f0506e"),
                     transform=f"translate({x} {y}) rotate({a} 12 14)"))
    out.append(rect(350, 112, 14, 16, fill="#fff59a", transform="rotate(6 357 120)"))
    return g(*out)


def bed(doc, light, sleeper=None, empty=False, bare=False):
    out = []
    # frame
    out.append(rect(248, 212, 14, 104, rx=5, fill=WHITE_WOOD, stroke=WHITE_LINE, stroke_width=1.5))   # headboard
    out.append(rect(366, 246, 10, 70, rx=4, fill=WHITE_WOOD, stroke=WHITE_LINE, stroke_width=1.5))   # footboard
    out.append(rect(258, 262, 112, 44, fill=WHITE_WOOD, stroke=WHITE_LINE, stroke_width=1.5))
    out.append(rect(258, 292, 112, 6, fill="#eadccb"))
    # mattress and sheet
    out.append(rect(260, 240, 110, 24, rx=6, fill="#fffdf8", stroke="#d8cbbb", stroke_width=1.3))
    # pillow
    out.append(path("M 264,236 C 262,226 270,222 290,223 C 306,224 310,228 308,238 C 306,246 270,247 264,236 Z",
                    fill="#ffffff", stroke="#cfc3d8", stroke_width=1.3))
    out.append(path("M 270,238 C 280,242 298,242 304,236", fill="none", stroke="#e4dcea", stroke_width=3))
    if bare:
        out.append(g(rect(316, 226, 40, 16, rx=4, fill=BLANKET, stroke=BLANKET_LINE, stroke_width=1.2),
                     rect(318, 218, 36, 10, rx=4, fill=BLANKET_SHADE, stroke=BLANKET_LINE, stroke_width=1.2)))
        return g(*out)
    sleeping = []
    if sleeper:
        sleeping = sleeper_head(doc, sleeper)
        out.append(sleeping[0])
    # blanket
    if sleeper == 3:
        blanket = ("M 300,246 C 318,232 342,236 372,240 C 378,252 378,266 374,276 C 350,282 320,282 300,274 Z")
    elif sleeper:
        blanket = ("M 286,238 C 300,226 340,230 372,236 C 378,250 378,266 374,278 C 340,284 300,284 284,276 "
                   "C 280,262 280,248 286,238 Z")
    else:
        blanket = ("M 296,240 C 320,236 348,236 372,238 C 378,250 378,266 374,278 C 340,284 310,284 292,276 "
                   "C 288,262 290,248 296,240 Z")
    clip = doc.clip(path(blanket))
    pattern = "".join(f"M {x},{y} l 0,0.1 " for x in range(270, 380, 12) for y in range(226 + (x // 12 % 2) * 6, 286, 12))
    out.append(path(blanket, fill=BLANKET))
    out.append(g(path(pattern, stroke="#ffffff", stroke_width=3.5, stroke_linecap="round", opacity=0.85),
                 path("M 270,262 C 310,268 350,268 380,262 L 380,300 L 270,300 Z", fill=BLANKET_SHADE, opacity=0.8),
                 path("M 310,266 C 312,276 310,286 312,296 M 344,266 C 342,278 346,286 344,296", fill="none",
                      stroke=BLANKET_LINE, stroke_width=1.2, opacity=0.6),
                 clip_path=clip))
    out.append(path(blanket, fill="none", stroke=BLANKET_LINE, stroke_width=1.4))
    if sleeper:
        out.extend(sleeping[1:])
    if empty:
        # the bunny left on the made bed
        out.append(g(doll(doc), transform="translate(222 122) scale(0.55)"))
    return g(*out)


def sleeper_head(doc, n):
    """Her head on the pillow (and a hand or the bunny over the blanket)."""
    face = {"eyes": "closed", "mouth": "small_o" if n == 1 else "smile", "brows": "down", "blush": 0.5}
    if n == 1:
        tf = "translate(286 229) rotate(-78) scale(0.28)"
    elif n == 2:
        tf = "translate(288 228) rotate(-98) scale(0.28)"
    else:
        tf = "translate(284 231) rotate(-64) scale(0.28)"
    headpic = g(head.head_back(doc), head.face_shape(doc), head.cheeks(doc, face), head.mouth(doc, face),
                head.eyes(doc, face), head.front_hair(doc), head.brows(face), transform=tf)
    extra = []
    if n == 2:
        extra.append(g(doll(doc), transform="translate(214 98) scale(0.5) rotate(-10 203 190)"))
    if n == 3:
        extra.append(path("M 300,262 C 310,270 326,276 342,272", fill="none", stroke=P.SKIN_LINE, stroke_width=9.5,
                          stroke_linecap="round"))
        extra.append(path("M 300,262 C 310,270 326,276 342,272", fill="none", stroke=P.SKIN, stroke_width=7,
                          stroke_linecap="round"))
    zs = []
    for i, (x, y, s) in enumerate(((312, 206, 7), (322, 192, 9), (334, 176, 11))):
        zs.append(path(f"M {x},{y} L {x + s},{y} L {x},{y + s} L {x + s},{y + s}", fill="none",
                       stroke="#c9d4ff", stroke_width=2, stroke_linejoin="round", opacity=0.85))
    return [headpic] + extra + zs


def side_table(doc):
    out = [rect(382, 266, 58, 8, rx=3, fill=WHITE_WOOD, stroke=WHITE_LINE, stroke_width=1.5),
           rect(386, 273, 50, 44, fill=WHITE_WOOD, stroke=WHITE_LINE, stroke_width=1.5),
           rect(390, 283, 42, 14, rx=2, fill="#fff3e6", stroke=WHITE_LINE, stroke_width=1),
           circle(411, 290, 2, fill="#d9b48f"),
           rect(388, 316, 5, 8, fill=WHITE_LINE), rect(429, 316, 5, 8, fill=WHITE_LINE)]
    return g(*out)


def album(doc):
    """The photo album, standing on the little cabinet."""
    x0, y0, w, h = 390, 227, 42, 39
    return g(rect(x0 + 40, y0 + 4, 5, h - 4, fill="#d0e6d0", stroke="#6f9e74", stroke_width=1),
             rect(x0, y0, w, h, rx=3, fill="#a5d8b0", stroke="#4f8a5a", stroke_width=1.5),
             rect(x0, y0, 6, h, rx=2, fill="#86c394", stroke="#4f8a5a", stroke_width=1),
             rect(x0 + 12, y0 + 8, 24, 18, rx=2, fill="#fff8ec", stroke="#4f8a5a", stroke_width=1),
             path(f"M {x0 + 24},{y0 + 23} C {x0 + 16},{y0 + 17} {x0 + 18},{y0 + 11} {x0 + 24},{y0 + 15} "
                  f"C {x0 + 30},{y0 + 11} {x0 + 32},{y0 + 17} {x0 + 24},{y0 + 23} Z", fill="#f6809c"),
             rect(x0 + 12, y0 + 30, 24, 3, fill="#fff8ec", opacity=0.8))


def desk(doc, light, empty=False):
    out = []
    # knee space in shadow, legs
    out.append(rect(440, 184, 130, 146, fill="#b88f69"))
    out.append(rect(440, 184, 130, 146, fill=doc.lin(0, 184, 0, 330, [(0, "#6e5240", 0.55), (1, "#6e5240", 0.15)])))
    out.append(rect(436, 184, 10, 148, fill=WOOD, stroke=WOOD_LINE, stroke_width=1.3))
    # pedestal with five drawers
    out.append(rect(568, 184, 72, 148, fill=WOOD, stroke=WOOD_LINE, stroke_width=1.5))
    for y0, y1 in ((188, 201), (203, 218), (220, 239), (241, 254), (256, 300)):
        out.append(rect(573, y0, 62, y1 - y0, rx=1.5, fill="#f3d6b0", stroke=WOOD_LINE, stroke_width=1.2))
        out.append(rect(574, y1 - 2, 60, 2, fill=WOOD_SHADE))
        cy = (y0 + y1) / 2
        out.append(rect(596, cy - 1.6, 16, 3.2, rx=1.6, fill="#b98a5c", stroke=WOOD_LINE, stroke_width=0.7))
    out.append(rect(568, 304, 72, 28, fill=WOOD_SHADE, stroke=WOOD_LINE, stroke_width=1.2))
    # the top, seen a little from above
    out.append(path("M 434,160 L 640,160 L 640,184 L 434,184 Z", fill=WOOD_TOP, stroke=WOOD_LINE, stroke_width=1.5))
    out.append(rect(434, 178, 206, 6, fill=WOOD_EDGE))
    out.append(path("M 450,166 L 560,166", stroke="#ffffff", stroke_width=2, opacity=0.4))
    # things on the desk: a mug of pens, a small cactus-free clock, the lamp and the open book
    out.append(g(rect(446, 146, 14, 18, rx=3, fill="#ffd1dc", stroke="#c77b8f", stroke_width=1.2),
                 path("M 449,146 L 446,128 M 453,146 L 455,126 M 457,146 L 462,132", stroke="#6a7fd0", stroke_width=2,
                      stroke_linecap="round"),
                 circle(446, 127, 2, fill="#f0506e"), circle(462, 131, 2, fill="#f7c948")))
    out.append(lamp(doc, light))
    out.append(book(doc))
    if not empty:
        out.append(g(ellipse(532, 168, 9, 3, fill="#f0506e"),
                     path("M 524,166 C 520,160 526,158 530,164 M 540,166 C 544,160 538,158 534,164",
                          fill=P.RIBBON, stroke=P.RIBBON_LINE, stroke_width=1)))   # a spare hair ribbon
    else:
        out.append(g(rect(486, 162, 40, 16, fill="#fffdf5", stroke="#c9b8a8", stroke_width=1,
                          transform="rotate(-4 506 170)"),
                     path("M 487,163 L 506,172 L 525,162", fill="none", stroke="#c9b8a8", stroke_width=1,
                          transform="rotate(-4 506 170)"),
                     circle(506, 172, 3, fill=P.RIBBON, transform="rotate(-4 506 170)")))
    return g(*out)


def lamp(doc, light):
    on = light == "night"
    shade = "#fff0c4" if on else "#ffe1a6"
    out = [ellipse(620, 166, 16, 4, fill="#e4d8cc", stroke=WHITE_LINE, stroke_width=1.2),
           path("M 620,164 L 606,104 L 586,74", fill="none", stroke="#f7f2ec", stroke_width=5, stroke_linecap="round",
                stroke_linejoin="round"),
           path("M 620,164 L 606,104 L 586,74", fill="none", stroke=WHITE_LINE, stroke_width=1, stroke_linecap="round",
                stroke_linejoin="round", opacity=0.6),
           circle(606, 104, 4, fill="#f3b6c6", stroke="#c77b8f", stroke_width=1),
           g(path("M -8,-14 C -4,-18 6,-18 9,-13 L 20,8 C 12,15 -12,15 -19,8 Z", fill=shade,
                  stroke="#c9a064", stroke_width=1.5),
             path("M -4,-11 L -12,6", stroke="#ffffff", stroke_width=2.5, opacity=0.7, stroke_linecap="round"),
             ellipse(0, 10, 18, 5, fill="#fffbe8" if on else "#f3e4c4", stroke="#c9a064", stroke_width=1),
             transform="translate(580 86) rotate(28)")]
    return g(*out)


def book(doc):
    """An open book on a little stand (the click spot 'book')."""
    out = [path("M 566,168 L 574,124 L 630,124 L 634,168 Z", fill="#c99c6e", stroke=WOOD_LINE, stroke_width=1.2),
           path("M 570,164 C 582,158 592,158 600,163 L 602,122 C 594,116 582,116 574,120 Z", fill="#fffdf5",
                stroke="#b7a58f", stroke_width=1.2),
           path("M 600,163 C 610,158 620,158 630,164 L 628,120 C 620,116 608,116 602,122 Z", fill="#fff8ea",
                stroke="#b7a58f", stroke_width=1.2)]
    lines = "".join(f"M {578},{128 + i * 5} L {597},{127 + i * 5} M {605},{127 + i * 5} L {625},{128 + i * 5} "
                    for i in range(7))
    out.append(path(lines, stroke="#c9bfae", stroke_width=1.2))
    out.append(path("M 601,122 L 601,166", stroke="#f0506e", stroke_width=1.6))
    out.append(rect(596, 166, 10, 5, fill="#f0506e"))
    return g(*out)


def wall_shelf(doc):
    return g(rect(444, 96, 112, 6, rx=2, fill=WOOD_TOP, stroke=WOOD_LINE, stroke_width=1.2),
             path("M 454,102 L 460,112 M 546,102 L 540,112", stroke=WOOD_LINE, stroke_width=2),
             # a little clock, a photo frame and a plant
             circle(470, 82, 12, fill="#ffffff", stroke="#e98aa2", stroke_width=3),
             path("M 470,82 L 470,74 M 470,82 L 476,84", stroke="#6b4a50", stroke_width=1.6, stroke_linecap="round"),
             rect(492, 68, 24, 28, fill="#fff", stroke="#c99c6e", stroke_width=2.5),
             rect(496, 72, 16, 20, fill="#bfe0f6"),
             path("M 496,92 L 502,84 L 507,89 L 512,85 L 512,92 Z", fill="#9fd0a5"),
             path("M 528,96 L 530,84 L 544,84 L 546,96 Z", fill="#9ad0e0", stroke="#5b9ab0", stroke_width=1.2),
             path("M 537,84 C 530,74 528,66 534,62 C 538,68 538,76 537,84 M 537,84 C 542,74 548,70 552,72 "
                  "C 550,78 544,82 537,84", fill="#8fd09a", stroke="#5d9a63", stroke_width=1.1))


def boxes(doc):
    out = []
    for x, y, w, h, label in ((70, 356, 96, 62, "書"), (150, 340, 78, 56, "衣"), (318, 360, 84, 58, "")):
        out.append(g(rect(x, y, w, h, fill="#e4b27c", stroke="#a0703f", stroke_width=1.6),
                     path(f"M {x},{y} L {x + 12},{y - 12} L {x + w + 12},{y - 12} L {x + w},{y} Z", fill="#f0c48e",
                          stroke="#a0703f", stroke_width=1.4),
                     path(f"M {x + w},{y} L {x + w + 12},{y - 12} L {x + w + 12},{y + h - 12} L {x + w},{y + h} Z",
                          fill="#c99558", stroke="#a0703f", stroke_width=1.4),
                     rect(x + w / 2 - 6, y - 1, 12, h + 1, fill="#d6c49a", opacity=0.8),
                     (text(x + 14, y + 30, label, font_size=18, fill="#8a5a2e", font_family="AR PL UMing TW")
                      if label else "")))
    return g(*out)


def lighting(doc, light, sleeper=None):
    """Light and shade laid over the whole room."""
    out = []
    if light == "morning":
        out.append(path("M 40,200 L 160,200 L 330,480 L 120,480 Z", fill=doc.lin(0, 200, 0, 480,
                         [(0, "#fff6d0", 0.45), (1, "#fff6d0", 0.05)])))
        out.append(rect(0, 0, 640, 480, fill="#fff2c8", opacity=0.06))
    elif light == "noon":
        out.append(path("M 40,200 L 160,200 L 250,420 L 120,420 Z", fill=doc.lin(0, 200, 0, 420,
                         [(0, "#ffffff", 0.35), (1, "#ffffff", 0.05)])))
    elif light == "evening":
        out.append(rect(0, 0, 640, 480, fill="#ff9a50", opacity=0.16))
        out.append(rect(0, 0, 640, 480, fill="#5a3a70", opacity=0.10))
        out.append(path("M 160,40 L 160,196 L 640,150 L 640,20 Z", fill=doc.lin(160, 0, 640, 0,
                         [(0, "#ffb060", 0.4), (1, "#ffb060", 0.05)])))
    elif light == "night":
        # lamp-lit: dark where the lamp does not reach, warm round her desk
        out.append(rect(0, 0, 640, 480, fill=doc.lin(0, 0, 640, 0, [(0, "#1b2a66", 0.55), (0.5, "#1b2a66", 0.32),
                                                                     (1, "#1b2a66", 0.16)])))
        glow = doc.rad(560, 130, 330, [(0, "#ffd98a", 0.5), (0.5, "#ffc870", 0.2), (1, "#ffc870", 0)])
        out.append(rect(200, 0, 440, 480, fill=glow))
        out.append(path("M 560,92 L 612,82 L 660,190 L 470,190 Z", fill="#fff2c0", opacity=0.22))
    elif light == "dark":
        out.append(rect(0, 0, 640, 480, fill="#0d1640", opacity=0.62))
        out.append(path("M 34,196 L 160,196 L 340,430 L 150,430 Z", fill=doc.lin(0, 196, 0, 430,
                         [(0, "#9fb6ff", 0.22), (1, "#9fb6ff", 0.02)])))
    elif light == "grey":
        out.append(rect(0, 0, 640, 480, fill="#7f8aa0", opacity=0.28))
    return g(*out)


def room(doc, light="noon", sleeper=None, boxes_=False, empty=False):
    parts = [wall(doc), floor(doc), window(doc, light), poster(doc), corkboard(doc), bookshelf(doc),
             bed(doc, light, sleeper, empty, bare=boxes_)]
    if not empty and sleeper != 2:
        parts.append(doll(doc))
    parts += [wall_shelf(doc), desk(doc, light, empty), side_table(doc), album(doc), rug(doc)]
    if boxes_:
        parts.append(boxes(doc))
    parts.append(lighting(doc, light, sleeper))
    if light == "night":
        # the lamp itself stays bright over the shade
        parts.append(g(ellipse(585, 96, 30, 14, fill=doc.rad(585, 96, 30, [(0, "#fffbe0", 0.9), (1, "#fffbe0", 0)]))))
    return g(*parts)


CHAIR_AT = (420, 260)
CHAIR_SIZE = (180, 172)


def chair(doc):
    """Her desk chair (a picture of its own, placed at CHAIR_AT, behind her):
    a wooden chair with a low back and a pink cushion."""
    W_ = dict(stroke=WOOD_LINE, stroke_width=1.4, stroke_linejoin="round")
    out = []
    # back legs (further away), then the back rest, seat, front legs
    for x in (500, 566):
        out.append(rect(x - 4, 350, 8, 74, rx=2, fill=WOOD_SHADE, **W_))
    for x in (548, 568):
        out.append(rect(x - 4, 276, 8, 76, rx=2, fill=WOOD, **W_))
    out.append(path("M 540,280 C 552,274 568,274 578,280 L 578,296 C 568,290 552,290 540,296 Z", fill=WOOD_TOP, **W_))
    out.append(path("M 474,350 L 574,350 L 580,362 L 468,362 Z", fill=WOOD_EDGE, **W_))
    out.append(path("M 468,362 L 580,362 L 580,368 L 468,368 Z", fill=WOOD_SHADE, **W_))
    out.append(path("M 478,346 C 508,338 548,338 572,346 C 578,352 572,356 556,356 L 490,356 C 474,356 470,352 478,346 Z",
                    fill="#f6b8cb", stroke="#b0788c", stroke_width=1.4))
    out.append(path("M 490,346 C 516,341 542,341 562,345", fill="none", stroke="#ffd9e4", stroke_width=3,
                    stroke_linecap="round"))
    for x in (476, 572):
        out.append(rect(x - 4.5, 366, 9, 62, rx=2, fill=WOOD, **W_))
    out.append(path("M 480,404 L 568,404", stroke=WOOD_EDGE, stroke_width=5))
    out.append(path("M 480,404 L 568,404", stroke=WOOD_LINE, stroke_width=1, opacity=0.5))
    return g(*out)
