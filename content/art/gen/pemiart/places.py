"""Full-window pictures that are not her room: her door, the letters, the
black and episode backgrounds, the maker's logo."""
import math
import random
from .svg import g, path, rect, ellipse, circle, text, mix, poly
from . import palette as P
from . import head

CJK = "AR PL UMing TW"
LATIN = "DejaVu Sans"


def outdoor(doc):
    """Outside her door, in the hall (the user has stepped out)."""
    out = [rect(0, 0, 640, 480, fill="#efe2d0")]
    # hall wall: wainscot and a soft striped paper
    out.append(path("".join(f"M {x},0 L {x},300 " for x in range(10, 640, 30)), stroke="#e7d6c2", stroke_width=10))
    out.append(rect(0, 300, 640, 80, fill="#f8efe4"))
    out.append(rect(0, 296, 640, 8, fill="#d8bfa0"))
    out.append(rect(0, 372, 640, 10, fill="#c9a882"))
    # floor and runner
    out.append(rect(0, 382, 640, 98, fill=doc.lin(0, 382, 0, 480, [(0, "#c9a07a"), (1, "#dcb890")])))
    for y in (396, 416, 444):
        out.append(path(f"M 0,{y} L 640,{y}", stroke="#b08660", stroke_width=1.2, opacity=0.6))
    out.append(path("M 200,400 L 440,400 L 520,480 L 120,480 Z", fill="#b9cde9", stroke="#8ea8cf", stroke_width=2))
    out.append(path("M 214,408 L 426,408 L 496,474 L 144,474 Z", fill="none", stroke="#ffffff", stroke_width=2,
                    stroke_dasharray="8 6", opacity=0.8))
    # the door
    out.append(rect(214, 48, 212, 340, rx=4, fill="#e8c9a6", stroke="#9c6e46", stroke_width=2))
    out.append(rect(228, 60, 184, 328, rx=3, fill=doc.lin(0, 60, 0, 388, [(0, "#fff4f2"), (1, "#f6dcd8")]),
                    stroke="#b48a8a", stroke_width=2))
    for x0, y0, w, h in ((246, 80, 148, 120), (246, 220, 148, 150)):
        out.append(rect(x0, y0, w, h, rx=6, fill="none", stroke="#e4bfbd", stroke_width=3))
        out.append(rect(x0 + 2, y0 + 2, w, h, rx=6, fill="none", stroke="#ffffff", stroke_width=1.5, opacity=0.7))
    out.append(g(circle(392, 236, 9, fill="#f3cf7a", stroke="#a27a32", stroke_width=1.5),
                 rect(380, 233, 20, 6, rx=3, fill="#e8bb5c", stroke="#a27a32", stroke_width=1.2)))
    # light under the door, and the name plate hanging on a ribbon
    out.append(rect(232, 384, 176, 4, fill="#ffe9a8", opacity=0.9))
    out.append(path("M 320,66 L 290,110 M 320,66 L 350,110", stroke=P.RIBBON, stroke_width=2.2, fill="none"))
    out.append(head.ribbon(doc, 320, 66, 0, 0.55))
    out.append(rect(270, 108, 100, 48, rx=10, fill="#ffffff", stroke="#e58aa0", stroke_width=2.5))
    out.append(text(320, 141, "蓓米", font_family=CJK, font_size=26, fill="#c2365a", text_anchor="middle"))
    out.append(circle(282, 116, 3, fill="#f7c948"))
    out.append(circle(358, 148, 3, fill="#9fd0ff"))
    # a wreath of little flowers
    for i in range(12):
        a = i * math.pi / 6
        x, y = 320 + 34 * math.cos(a), 300 + 34 * math.sin(a)
        out.append(circle(x, y, 9, fill="#9fd0a5" if i % 2 else "#b5dfbe", stroke="#6fa878", stroke_width=1))
        if i % 3 == 0:
            out.append(circle(x, y, 5, fill="#f7b3c6"))
    # a little table with a plant, a ceiling lamp's glow
    out.append(g(rect(488, 300, 90, 8, rx=3, fill="#f5dcb8", stroke="#9c6e46", stroke_width=1.3),
                 rect(496, 308, 6, 74, fill="#d9ad80"), rect(564, 308, 6, 74, fill="#d9ad80"),
                 path("M 516,300 L 520,276 L 546,276 L 550,300 Z", fill="#9ad0e0", stroke="#5b9ab0", stroke_width=1.3),
                 path("M 533,276 C 520,256 522,238 532,232 C 540,244 540,260 533,276 M 533,276 C 546,258 560,252 566,256 "
                      "C 562,266 548,274 533,276", fill="#8fd09a", stroke="#5d9a63", stroke_width=1.2)))
    out.append(rect(0, 0, 640, 480, fill=doc.rad(320, 0, 420, [(0, "#fff3d6", 0.35), (1, "#40305a", 0.35)])))
    return g(*out)


def black(doc):
    return rect(0, 0, 640, 480, fill="#000000")


def episode(doc):
    """Background of the story scenes: a soft dusk with drifting lights."""
    out = [rect(0, 0, 640, 480, fill=doc.lin(0, 0, 0, 480, [(0, "#3b3f7a"), (0.55, "#8f7cb8"), (1, "#f3b7c6")]))]
    rnd = random.Random(4)
    for _ in range(40):
        x, y, r = rnd.uniform(0, 640), rnd.uniform(0, 480), rnd.uniform(6, 34)
        c = rnd.choice(("#ffffff", "#ffe6f0", "#fff4c8", "#d8e4ff"))
        out.append(circle(x, y, r, fill=doc.rad(x, y, r, [(0, c, 0.35), (1, c, 0)])))
    for _ in range(60):
        out.append(circle(rnd.uniform(0, 640), rnd.uniform(0, 300), rnd.choice((0.7, 1, 1.4)), fill="#fff8e0",
                          opacity=rnd.uniform(0.4, 1)))
    out.append(g(head.ribbon(doc, 0, 0, 0, 1.6), transform="translate(320 200)"))
    out.append(text(320, 282, "Pemi", font_family=LATIN, font_size=34, fill="#ffffff", text_anchor="middle",
                    letter_spacing=8, opacity=0.9))
    out.append(path("M 230,298 L 410,298", stroke="#ffffff", stroke_width=1, opacity=0.6))
    return g(*out)


def logo(doc):
    """The maker's card: a weathervane with a small bird on it."""
    out = [rect(0, 0, 640, 480, fill="#ffffff")]
    out.append(rect(0, 0, 640, 480, fill=doc.rad(320, 220, 360, [(0, "#ffffff"), (1, "#eef1f8")])))
    c = "#2d3566"
    vane = g(
        path("M 0,60 L 0,-70", stroke=c, stroke_width=4, stroke_linecap="round"),
        path("M -34,20 L 34,20 M 0,-14 L 0,54", stroke=c, stroke_width=2.5),
        text(-46, 26, "W", font_family=LATIN, font_size=13, fill=c, text_anchor="middle"),
        text(46, 26, "E", font_family=LATIN, font_size=13, fill=c, text_anchor="middle"),
        # the arrow and its tail
        path("M -70,-40 L 60,-40", stroke=c, stroke_width=3.5, stroke_linecap="round"),
        path("M 60,-40 L 44,-50 L 48,-40 L 44,-30 Z", fill=c),
        path("M -70,-40 L -86,-56 L -60,-40 L -86,-24 Z", fill="#f0506e"),
        # the little bird perched on top
        path("M -14,-78 C -14,-96 6,-104 18,-94 L 30,-96 L 20,-88 C 22,-76 10,-68 -4,-70 L -22,-62 L -14,-78 Z",
             fill=c),
        circle(10, -90, 2, fill="#ffffff"),
        circle(0, -70, 3, fill=c),
        transform="translate(320 200)")
    out.append(vane)
    out.append(text(320, 316, "CORVANE", font_family=LATIN, font_size=40, font_weight="bold", fill=c,
                    text_anchor="middle", letter_spacing=10))
    out.append(path("M 200,332 L 440,332", stroke="#f0506e", stroke_width=2))
    out.append(text(320, 356, "soft works", font_family=LATIN, font_size=15, fill="#6a70a0", text_anchor="middle",
                    letter_spacing=6))
    return g(*out)


def _hand_lines(x0, y0, w, n, gap, seed, col="#6a4a5a"):
    rnd = random.Random(seed)
    out = []
    for i in range(n):
        y = y0 + i * gap
        x = x0 + (14 if i == 0 else 0)
        end = x0 + w - rnd.uniform(0, 30) if i < n - 1 else x0 + w * rnd.uniform(0.3, 0.6)
        d = f"M {x},{y}"
        while x < end:
            nx = min(end, x + rnd.uniform(6, 14))
            d += f" Q {(x + nx) / 2},{y - rnd.uniform(1, 4)} {nx},{y + rnd.uniform(-0.8, 0.8)}"
            x = nx + rnd.uniform(2, 5) if rnd.random() < 0.3 else nx
            if rnd.random() < 0.25:
                d += f" M {x},{y}"
        out.append(path(d, fill="none", stroke=col, stroke_width=1.6, stroke_linecap="round", opacity=0.85))
    return g(*out)


def letter(doc):
    """The long letter she left, on her desk."""
    out = [rect(0, 0, 640, 480, fill=doc.lin(0, 0, 640, 480, [(0, "#caa07a"), (1, "#e2bf96")]))]
    for y in range(0, 480, 36):
        out.append(path(f"M 0,{y} C 200,{y + 6} 440,{y - 6} 640,{y + 4}", stroke="#b88c66", stroke_width=1.2,
                        fill="none", opacity=0.5))
    out.append(rect(96, 22, 452, 440, fill="#000000", opacity=0.12, transform="rotate(-2 320 240)"))
    paper = g(rect(90, 16, 452, 440, fill="#fffdf6", stroke="#d9cdb8", stroke_width=1.2),
              path("".join(f"M 116,{y} L 516,{y} " for y in range(72, 440, 26)), stroke="#d8e4f4", stroke_width=1),
              path("M 110,16 L 110,456", stroke="#f3c1cc", stroke_width=1.2),
              _hand_lines(120, 66, 380, 14, 26, 8),
              text(488, 444, "蓓米", font_family=CJK, font_size=22, fill="#8a3a5a", text_anchor="end"),
              path("M 496,436 C 506,426 514,432 508,440 C 502,446 496,440 504,434", fill="none", stroke="#f0506e",
                   stroke_width=1.6),
              transform="rotate(-2 320 240)")
    out.append(paper)
    out.append(g(head.ribbon(doc, 0, 0, -20, 0.9), transform="translate(560 400)"))
    out.append(g(path("M 40,360 C 30,340 44,326 60,334 C 76,326 90,340 80,360 L 60,382 Z", fill="#f7b3c6",
                      opacity=0.9, transform="rotate(-15 60 356)")))
    return g(*out)


def letter_short(doc):
    """The short note, left by the ribbon on the desk."""
    out = [rect(0, 0, 640, 480, fill=doc.lin(0, 0, 0, 480, [(0, "#c3976f"), (1, "#dcb68c")]))]
    for y in range(10, 480, 40):
        out.append(path(f"M 0,{y} C 220,{y + 8} 420,{y - 8} 640,{y + 6}", stroke="#ad8158", stroke_width=1.3,
                        fill="none", opacity=0.5))
    out.append(rect(0, 0, 640, 480, fill=doc.rad(320, 220, 380, [(0, "#ffffff", 0.15), (1, "#2a2040", 0.45)])))
    card = g(rect(6, 8, 300, 200, fill="#000000", opacity=0.15),
             rect(0, 0, 300, 200, rx=4, fill="#fffaf2", stroke="#d9cdb8", stroke_width=1.2),
             rect(10, 10, 280, 180, rx=3, fill="none", stroke="#f3c1cc", stroke_width=1.5, stroke_dasharray="5 4"),
             _hand_lines(34, 56, 232, 4, 30, 5),
             text(262, 176, "蓓米", font_family=CJK, font_size=20, fill="#8a3a5a", text_anchor="end"),
             transform="translate(170 130) rotate(-5 150 100)")
    out.append(card)
    out.append(g(head.ribbon(doc, 0, 0, 12, 1.1), transform="translate(480 360)"))
    return g(*out)
