#!/usr/bin/env python3
"""The PIM windows' bitmaps and their backdrops in the room:
pim.py NAME OUT.svg [DEPFILE]

Panes are 299 x 234; a pane paints its background bitmap from (11, 5), so
the backgrounds are 310 x 239.  The backdrops (SCHADULE, ADDRESS, TODO,
LAUNCH) are what the room shows at the panel's corner (19, 100) while a
window is open: the same face as the pane, with a soft shadow.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pemiart.svg import Doc, write, g, rect, path, circle, ellipse, text, mix, poly  # noqa: E402
from pemiart import head  # noqa: E402

CJK = "AR PL UMing TW"
W, H = 299, 234
OX, OY = 11, 5

MINT = "#ceefd6"           # day cells and unpicked day-view lines (0xD6EFCE)
PICK = "#d6deff"           # the current day, picked lines (0xFFDED6)
CREAM = "#ffffce"          # card and to-do lines (0xCEFFFF)
LILAC = "#f7efff"          # launcher lines (0xFFEFF7)

PANES = {   # header, body, line, accent
    "cal": ("#f7a9bd", "#fff0f4", "#c2436a", "#f0708e"),
    "addr": ("#9fd8b8", "#effaf3", "#3f8a62", "#5fb88a"),
    "todo": ("#f7d77a", "#fffbe8", "#a8801a", "#e8b83a"),
    "launch": ("#c6b3f0", "#f7f2ff", "#6a4fa0", "#9f86d8"),
}


def icon(kind, x, y, s=1.0):
    L = "#5a3a4a"
    S = dict(stroke=L, stroke_width=1.1, stroke_linejoin="round")
    t = f"translate({x} {y}) scale({s})"
    if kind == "cal":
        return g(rect(1, 2, 18, 15, rx=2, fill="#ffffff", **S), rect(1, 2, 18, 5, rx=2, fill="#f0708e", **S),
                 *[rect(4 + k * 4, 9 + r * 3.5, 2.5, 2, fill="#f7b3c6") for k in range(4) for r in range(2)],
                 transform=t)
    if kind == "addr":
        return g(rect(1, 3, 18, 14, rx=2, fill="#eaf6ff", **S), circle(6, 8, 2.5, fill="#f0b48e", **S),
                 path("M 2.5,15 C 3,11 9,11 9.5,15 Z", fill="#9fc8ef", **S),
                 path("M 11,7 L 17,7 M 11,10 L 16,10 M 11,13 L 17,13", stroke=L, stroke_width=1), transform=t)
    if kind == "todo":
        return g(rect(2, 1, 16, 18, rx=2, fill="#fffbe6", **S),
                 path("M 5,6 L 7,8 L 10,4 M 5,12 L 7,14 L 10,10", fill="none", stroke="#f0506e", stroke_width=1.5),
                 path("M 11,7 L 15,7 M 11,13 L 15,13", stroke=L, stroke_width=1), transform=t)
    return g(path("M 10,1 C 15,4 15,11 13,14 L 7,14 C 5,11 5,4 10,1 Z", fill="#ffffff", **S),
             circle(10, 7, 2, fill="#9fc8ef", **S),
             path("M 7,11 L 4,16 L 7,15 Z M 13,11 L 16,16 L 13,15 Z", fill="#f0708e", **S),
             path("M 8,15 L 10,19 L 12,15 Z", fill="#ffc94a"), transform=t)


def pane(doc, kind, view=None):
    """The pane's face, 299 x 234, in pane coordinates."""
    head_c, body_c, line, accent = PANES[kind]
    out = [rect(0, 0, W, H, fill=body_c),
           rect(0, 0, W, 24, fill=head_c),
           rect(0, 22, W, 2, fill=line, opacity=0.5),
           rect(0.5, 0.5, W - 1, H - 1, fill="none", stroke=line, stroke_width=1)]
    # a soft pattern on the body and a lace edge under the header
    out.append(path(" ".join(f"M {x},{y} l 0,0.1" for x in range(6, W, 12) for y in range(30 + (x // 12 % 2) * 6, H, 12)),
                    stroke=mix(body_c, head_c, 0.55), stroke_width=2.2, stroke_linecap="round"))
    out.append(path(" ".join(f"M {x},24 a 3,3 0 0 0 6,0" for x in range(0, W, 6)), fill=head_c))
    out.append(icon(kind, 3, 2))
    title = {"addr": "通訊錄", "todo": "工作清單", "launch": "登錄器"}.get(kind)
    if title:
        out.append(text(27, 16, title, font_family=CJK, font_size=12, fill="#5a3a4a"))
    if view == "month":
        for c, wd in enumerate("日一二三四五六"):
            x = OX + 40 * c
            col = "#e8404a" if c == 0 else ("#3a6ad0" if c == 6 else "#5a3a4a")
            out.append(rect(x, 28, 38, 14, rx=4, fill=mix(body_c, head_c, 0.45)))
            out.append(text(x + 19, 39.5, wd, font_family=CJK, font_size=12, fill=col, text_anchor="middle"))
    elif view == "day":
        out.append(rect(13, 28, 60, 16, rx=5, fill=head_c))
        out.append(text(43, 40, "當天行程", font_family=CJK, font_size=12, fill="#5a3a4a", text_anchor="middle"))
        out.append(path("M 13,175 L 289,175", stroke=accent, stroke_width=1, stroke_dasharray="4 3"))
        out.append(rect(12, 48, 278, 124, fill="none", stroke=accent, stroke_width=1))
        out.append(rect(12, 178, 278, 52, fill="none", stroke=accent, stroke_width=1))
    elif view == "addr":
        out.append(rect(14, 41, 276, 187, rx=3, fill="none", stroke=accent, stroke_width=1.5))
        out.append(rect(24, 24, 250, 15, rx=7, fill=mix(body_c, head_c, 0.4)))
    elif view == "todo":
        out.append(rect(14, 30, 273, 198, rx=3, fill="none", stroke=accent, stroke_width=1.5))
    elif view == "launch":
        out.append(text(15, 231, "雙擊就能開啟", font_family=CJK, font_size=12, fill=line))
        out.append(rect(14, 37, 274, 182, rx=3, fill="none", stroke=accent, stroke_width=1.5))
    return g(*out)


PANE_OF = {"144": ("cal", "month"), "146": ("cal", "day"), "139": ("addr", "addr"),
           "148": ("todo", "todo"), "142": ("launch", "launch")}
BACKDROP_OF = {"SCHADULE": ("cal", "month"), "ADDRESS": ("addr", "addr"), "TODO": ("todo", "todo"),
               "LAUNCH": ("launch", "launch")}


def background(doc, name):
    kind, view = PANE_OF[name]
    head_c = PANES[kind][0]
    return W + OX, H + OY, g(rect(0, 0, W + OX, H + OY, fill=head_c),
                             g(pane(doc, kind, view), transform=f"translate({OX} {OY})"))


def backdrop(doc, name):
    kind, view = BACKDROP_OF[name]
    # the shadow is every other pixel (a sprite has no half-transparent pixels)
    doc.defs.append('<pattern id="mchk" width="2" height="2" patternUnits="userSpaceOnUse">'
                    '<rect width="1" height="1" fill="#4a3848"/><rect x="1" y="1" width="1" height="1" fill="#4a3848"/>'
                    '</pattern>')
    return W + 4, H + 4, g(rect(4, 4, W, H, fill="url(#mchk)"), pane(doc, kind, view))


# -------------------------------------------------------------- month grid

def grid(doc):
    out = [rect(0, 0, 278, 184, fill="#fff6f8")]
    for r in range(6):
        for c in range(7):
            out.append(rect(40 * c + 1, 31 * r + 1, 36, 27, rx=4, fill="none", stroke="#f7d6df", stroke_width=1,
                            stroke_dasharray="3 2"))
    return 278, 184, g(*out)


def day(doc, current, marked):
    base = PICK if current else MINT
    edge = "#8a9ae0" if current else "#7fbf95"
    out = [rect(0, 0, 38, 29, fill=base),
           rect(0.5, 0.5, 37, 28, fill="none", stroke=edge, stroke_width=1),
           rect(27, 1, 10, 27, fill=mix(base, "#ffffff", 0.45))]
    if current:
        out.append(rect(1.5, 1.5, 35, 26, fill="none", stroke="#f0708e", stroke_width=1))
    if marked:
        out.append(path("M 32,11 C 27,7.5 28,4 32,6 C 36,4 37,7.5 32,11 Z", fill="#f0506e", stroke="#a02a4a",
                        stroke_width=0.6))
    return 38, 29, g(*out)


def bar(doc, piece, current):
    col, edge = ("#f0708e", "#b0365a") if current else ("#8fb7e8", "#4d6fa6")
    w = 38 if piece == "middle" else 18
    out = [rect(0, 0, w, 5, fill=col), rect(0, 0, w, 1, fill=mix(col, "#ffffff", 0.5)),
           rect(0, 4, w, 1, fill=edge)]
    if piece == "start":
        out = [rect(0, 0, 18, 5, fill=MINT if not current else PICK),
               g(*out, clip_path=doc.clip(rect(2, 0, 16, 5, rx=2.5))), rect(2, 0, 16, 5, rx=2.5, fill="none")]
    elif piece == "end":
        out = [rect(0, 0, 18, 5, fill=MINT if not current else PICK),
               g(*out, clip_path=doc.clip(rect(0, 0, 16, 5, rx=2.5)))]
    return w, 5, g(*out)


def brush(doc, base, dot):
    out = [rect(0, 0, 8, 8, fill=base), rect(2, 2, 1, 1, fill=dot), rect(6, 6, 1, 1, fill=dot)]
    return 8, 8, g(*out)


def spin(doc, base):
    """Four 15 x 12 cells: decrease, increase, decrease pressed, increase pressed."""
    out = []
    for i in range(4):
        x = 15 * i
        pressed = i >= 2
        up = i % 2 == 1
        out.append(rect(x, 0, 15, 12, fill=base))
        out.append(rect(x + 0.5, 0.5, 14, 11, rx=3, fill="#f7a9bd" if pressed else "#ffe2ea", stroke="#a8385e",
                        stroke_width=1))
        dy = 0.8 if pressed else 0
        tri = ([(x + 7.5, 3 + dy), (x + 11.5, 8.5 + dy), (x + 3.5, 8.5 + dy)] if up else
               [(x + 3.5, 3.5 + dy), (x + 11.5, 3.5 + dy), (x + 7.5, 9 + dy)])
        out.append(poly(tri, fill="#7a2040"))
    return 60, 12, g(*out)


def slider(doc):
    head_c, body_c, line, accent = PANES["addr"]
    out = [rect(0, 0, 248, 13, fill=mix(body_c, head_c, 0.4)),
           rect(4, 5, 240, 3, rx=1.5, fill="#ffffff", stroke=line, stroke_width=0.8)]
    for x in range(9, 244, 23):
        out.append(rect(x, 9.5, 1, 2, fill=line, opacity=0.6))
    return 248, 13, g(*out)


def thumb(doc):
    return 10, 11, g(rect(0, 0, 10, 11, fill=mix(PANES["addr"][1], PANES["addr"][0], 0.4)),
                     path("M 5,10.5 C -1,6 0.5,0.5 5,3 C 9.5,0.5 11,6 5,10.5 Z", fill="#f0506e", stroke="#8c2040",
                          stroke_width=0.8))


BUTTONS = {   # name: (pane, glyph)
    "SC_NEW": ("cal", "new"), "SC_MON": ("cal", "month"), "SC_DEL": ("cal", "del"), "SC_CLOS": ("cal", "close"),
    "TODAY": ("cal", "today"), "SEARCH": ("cal", "search"),
    "AD_NEW": ("addr", "new"), "AD_EDIT": ("addr", "edit"), "AD_DEL": ("addr", "del"), "AD_CLOS": ("addr", "close"),
    "TD_NEW": ("todo", "new"), "TD_DEL": ("todo", "del"), "TD_CLOS": ("todo", "close"),
    "LA_DEL": ("launch", "del"), "LA_CLOS": ("launch", "close"),
}


def glyph(kind, cx, cy):
    L = "#5a3a4a"
    if kind == "new":
        return g(rect(cx - 5, cy - 7, 10, 13, rx=1, fill="#ffffff", stroke=L, stroke_width=1),
                 circle(cx + 4, cy + 4, 4.2, fill="#5fb88a", stroke="#2f7a52", stroke_width=0.8),
                 path(f"M {cx + 4},{cy + 1.8} L {cx + 4},{cy + 6.2} M {cx + 1.8},{cy + 4} L {cx + 6.2},{cy + 4}",
                      stroke="#ffffff", stroke_width=1.4))
    if kind == "del":
        return g(rect(cx - 5, cy - 4, 10, 11, rx=1.5, fill="#ffffff", stroke=L, stroke_width=1),
                 rect(cx - 7, cy - 7, 14, 3, rx=1, fill="#f0708e", stroke=L, stroke_width=1),
                 path(f"M {cx - 2},{cy - 2} L {cx - 2},{cy + 5} M {cx + 2},{cy - 2} L {cx + 2},{cy + 5}", stroke=L,
                      stroke_width=1))
    if kind == "close":
        return path(f"M {cx - 5},{cy - 5} L {cx + 5},{cy + 5} M {cx + 5},{cy - 5} L {cx - 5},{cy + 5}", stroke=L,
                    stroke_width=2.4, stroke_linecap="round")
    if kind == "month":
        return g(rect(cx - 7, cy - 6, 14, 12, rx=1, fill="#ffffff", stroke=L, stroke_width=1),
                 *[rect(cx - 5 + k * 3.4, cy - 3 + r * 3, 2.2, 2, fill="#f0708e" if (k + r) % 3 == 0 else "#9fc8ef")
                   for k in range(4) for r in range(3)])
    if kind == "today":
        return g(rect(cx - 7, cy - 6, 14, 13, rx=1.5, fill="#ffffff", stroke=L, stroke_width=1),
                 rect(cx - 7, cy - 6, 14, 4, fill="#f0708e"),
                 circle(cx, cy + 2.5, 3, fill="#f7c948", stroke="#a8801a", stroke_width=0.8))
    if kind == "search":
        return g(circle(cx - 1.5, cy - 1.5, 4.5, fill="#eaf6ff", stroke=L, stroke_width=1.5),
                 path(f"M {cx + 2},{cy + 2} L {cx + 6},{cy + 6}", stroke=L, stroke_width=2.4, stroke_linecap="round"))
    if kind == "edit":
        return g(path(f"M {cx - 6},{cy + 6} L {cx - 5},{cy + 2} L {cx + 3},{cy - 6} L {cx + 6},{cy - 3} "
                      f"L {cx - 2},{cy + 5} Z", fill="#f7c948", stroke=L, stroke_width=1),
                 path(f"M {cx + 3},{cy - 6} L {cx + 6},{cy - 3}", stroke="#f0708e", stroke_width=2.2))
    return ""


def button(doc, name, pressed):
    kind, gl = BUTTONS[name]
    head_c, body_c, line, accent = PANES[kind]
    face = mix(head_c, "#ffffff", 0.55) if not pressed else mix(head_c, "#000000", 0.08)
    out = [rect(0, 0, 20, 24, fill=head_c),
           rect(0.5, 1.5, 19, 21, rx=4, fill=face, stroke=line, stroke_width=1)]
    if not pressed:
        out.append(rect(2, 3, 16, 4, rx=2, fill="#ffffff", opacity=0.7))
    d = 1 if pressed else 0
    out.append(g(glyph(gl, 10, 12), transform=f"translate({d} {d})"))
    return 20, 24, g(*out)


def arrow(doc, right, pressed):
    head_c, body_c, line, accent = PANES["addr"]
    face = mix(head_c, "#ffffff", 0.5) if not pressed else head_c
    pts = [(5, 3), (11, 6), (5, 9)] if right else [(10, 3), (4, 6), (10, 9)]
    d = 0.7 if pressed else 0
    return 15, 12, g(rect(0, 0, 15, 12, fill=mix(body_c, head_c, 0.4)),
                     rect(0.5, 0.5, 14, 11, rx=3, fill=face, stroke=line, stroke_width=1),
                     poly([(x + d, y + d) for x, y in pts], fill=line))


def main():
    name, out = sys.argv[1].upper(), sys.argv[2]
    dep = sys.argv[3] if len(sys.argv) > 3 else None
    doc = Doc(1, 1, prefix="m")
    if name in PANE_OF:
        w, h, pic = background(doc, name)
    elif name in BACKDROP_OF:
        w, h, pic = backdrop(doc, name)
    elif name == "243":
        w, h, pic = grid(doc)
    elif name in ("151", "152", "153", "154"):
        w, h, pic = day(doc, name in ("152", "153"), name in ("153", "154"))
    elif name in ("237", "238", "239", "240", "241", "242"):
        piece = {"237": "start", "238": "middle", "240": "end", "241": "start", "242": "middle", "239": "end"}[name]
        w, h, pic = bar(doc, piece, name in ("237", "238", "240"))
    elif name in ("155", "157", "190", "166", "167", "211", "212"):
        base = {"155": MINT, "157": PICK, "190": CREAM, "166": CREAM, "167": PICK, "211": LILAC, "212": PICK}[name]
        w, h, pic = brush(doc, base, mix(base, "#c0a0b0", 0.25))
    elif name == "197":
        w, h, pic = spin(doc, PANES["cal"][0])
    elif name == "206":
        w, h, pic = spin(doc, "#f0f0f0")
    elif name == "198":
        w, h, pic = slider(doc)
    elif name == "199":
        w, h, pic = thumb(doc)
    elif name in ("LEFTU", "LEFTD", "RIGHTU", "RIGHTD"):
        w, h, pic = arrow(doc, name.startswith("RIGHT"), name.endswith("D"))
    elif name[:-1] in BUTTONS and name[-1] in "UD":
        w, h, pic = button(doc, name[:-1], name[-1] == "D")
    else:
        raise SystemExit(f"pim.py: no picture called {name}")
    doc.w, doc.h = w, h
    doc.add(pic)
    write(doc.svg(), out, dep)


if __name__ == "__main__":
    main()
