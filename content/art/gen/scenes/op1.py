"""Prologue 1: a night of heavy rain.  By the recycling corner at the door of
the apartment block stands an old laptop, soaked, a sticky note on its
screen: 請帶她回家."""
from pemiart.kit import *  # noqa: F401,F403


def bins():
    out = []
    for x, c, label in ((352, "#3f7fc8", "紙類"), (442, "#3f9e62", "塑膠"), (532, "#e0a030", "鐵鋁罐")):
        out.append(g(rect(x, 196, 80, 116, rx=6, fill=c, stroke=mix(c, "#000000", 0.45), stroke_width=2),
                     rect(x - 4, 186, 88, 16, rx=4, fill=mix(c, "#000000", 0.2), stroke=mix(c, "#000000", 0.5),
                          stroke_width=2),
                     rect(x + 14, 222, 52, 22, rx=3, fill="#ffffff", opacity=0.85),
                     text(x + 40, 238, label, font_family=CJK, font_size=13, fill=mix(c, "#000000", 0.4),
                          text_anchor="middle"),
                     path(f"M {x + 30},262 l 10,-14 l 10,14 Z", fill="none", stroke="#ffffff", stroke_width=2.5,
                          opacity=0.8),
                     path(f"M {x + 8},200 L {x + 8},306", stroke="#ffffff", stroke_width=3, opacity=0.15)))
    return g(*out)


def laptop(doc):
    """The old laptop, open, leaning back on a flattened box; the note on its screen."""
    out = [path("M 150,334 L 316,324 L 330,346 L 140,356 Z", fill="#b08a5a", stroke="#6e5230", stroke_width=1.5),
           # base and keyboard
           path("M 170,326 L 300,318 L 318,340 L 156,348 Z", fill="#9aa0a8", stroke="#4a4e56", stroke_width=1.8),
           path(" ".join(f"M {176 + i * 11},{332 - i * 0.7} l 6,0" for i in range(12)), stroke="#5a5e66",
                stroke_width=3),
           # the lid, leaning back
           path("M 178,326 L 292,318 L 300,222 L 192,226 Z", fill="#8a9098", stroke="#3e424a", stroke_width=2),
           path("M 186,318 L 286,311 L 293,232 L 197,235 Z", fill="#20242e"),
           path("M 197,235 L 230,234 L 200,300 Z", fill="#ffffff", opacity=0.08)]
    # water running down the screen, drops on the lid
    rnd = random.Random(4)
    for _ in range(12):
        x, y = rnd.uniform(196, 288), rnd.uniform(238, 306)
        out.append(path(f"M {x:.0f},{y:.0f} l 1,{rnd.uniform(6, 14):.0f}", stroke="#a9c4e6", stroke_width=1.6,
                        opacity=0.7, stroke_linecap="round"))
        out.append(circle(x + 1, y + 14, 1.8, fill="#c9dcf4", opacity=0.8))
    # the sticky note, the ink run in the rain
    note = g(rect(-30, -24, 60, 48, fill="#fff07a", stroke="#c9b040", stroke_width=1),
             path("M -30,16 L 30,14 L 30,24 L -30,24 Z", fill="#f0dc60"),
             text(0, -4, "請帶她", font_family=CJK, font_size=13, fill="#3a4a8a", text_anchor="middle"),
             text(0, 14, "回家", font_family=CJK, font_size=13, fill="#3a4a8a", text_anchor="middle"),
             path("M -8,16 C -8,20 -10,22 -9,24 M 6,18 C 6,21 7,22 6,24", stroke="#6a7ab8", stroke_width=1.6,
                  opacity=0.6),
             transform="translate(244 268) rotate(-6)")
    out.append(note)
    out.append(circle(244, 272, 26, fill=doc.rad(244, 272, 26, [(0, "#6a7ab8", 0.12), (1, "#6a7ab8", 0)])))
    return g(*out)


def draw(doc):
    out = [rect(0, 0, 640, 480, fill="#262c44")]
    # the block: a wall of tiles, the lit glass door of the entrance on the left
    out.append(rect(0, 40, 640, 300, fill="#3e4460"))
    out.append(path(" ".join(f"M 0,{y} L 640,{y}" for y in range(60, 340, 22)), stroke="#353a54", stroke_width=2))
    out.append(rect(20, 90, 130, 250, fill=doc.lin(0, 90, 0, 340, [(0, "#ffe2a8"), (1, "#f2b878")])))
    out.append(path("M 85,90 L 85,340 M 20,150 L 150,150", stroke="#3e4460", stroke_width=6))
    out.append(rect(14, 84, 142, 8, fill="#2a2f46"))
    out.append(g(rect(34, 56, 100, 24, rx=3, fill="#1c2034"),
                 text(84, 74, "晴光公寓", font_family=CJK, font_size=14, fill="#ffe2a8", text_anchor="middle")))
    # the recycling corner: a sign and the bins under a little roof
    out.append(g(path("M 330,150 L 640,138 L 640,156 L 330,168 Z", fill="#5a6078", stroke="#1c2034", stroke_width=2),
                 rect(400, 110, 140, 28, rx=3, fill="#2f8a5a", stroke="#14502c", stroke_width=2),
                 text(470, 130, "資源回收區", font_family=CJK, font_size=16, fill="#ffffff", text_anchor="middle")))
    out.append(bins())
    # the wet ground, and the light of the door in the puddles
    out.append(rect(0, 320, 640, 160, fill=doc.lin(0, 320, 0, 480, [(0, "#3a3f58"), (1, "#2a2e44")])))
    out.append(ellipse(90, 372, 110, 18, fill="#f2c890", opacity=0.22))
    out.append(ellipse(420, 420, 150, 20, fill="#8090c0", opacity=0.18))
    for x, y in ((80, 360), (130, 400), (460, 410), (560, 380), (300, 440)):
        out.append(ellipse(x, y, 18, 4, fill="none", stroke="#9fb0d8", stroke_width=1.2, opacity=0.5))
    out.append(laptop(doc))
    # the edge of your umbrella, top left
    out.append(path("M -20,-20 L 260,-20 C 250,20 230,36 200,44 C 170,30 150,30 120,44 C 90,30 60,30 30,44 "
                    "C 10,34 -10,30 -20,28 Z", fill="#2f4f8a", stroke="#16284a", stroke_width=2))
    out.append(path("M 120,44 L 126,-20 M 200,44 L 214,-20 M 30,44 L 40,-20", stroke="#16284a", stroke_width=1.5,
                    opacity=0.6))
    out.append(path("M 30,44 l 0,10 M 120,44 l 0,12 M 200,44 l 0,9", stroke="#9fb6e6", stroke_width=2,
                    stroke_linecap="round"))
    # the rain
    rnd = random.Random(1)
    streaks = "".join(f"M {rnd.uniform(-40, 660):.0f},{rnd.uniform(-20, 480):.0f} l -6,20 " for _ in range(300))
    out.append(path(streaks, stroke="#c9d4ff", stroke_width=1.3, opacity=0.5))
    out.append(rect(0, 0, 640, 480, fill="#10142a", opacity=0.12))
    return g(*out)
