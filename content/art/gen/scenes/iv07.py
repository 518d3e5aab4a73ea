"""七夕 (July 7): the Milky Way, the two lovers' stars and fireflies."""
from pemiart.kit import *  # noqa: F401,F403


def draw(doc):
    out = [sky(doc, [(0, "#0c1236"), (0.6, "#26306a"), (1, "#4a4a8a")])]
    out.append(path("M -40,330 C 120,200 300,160 680,-20 L 680,80 C 320,230 160,270 -40,420 Z",
                    fill=doc.lin(0, 0, 640, 480, [(0, "#9fb6ff", 0.0), (0.5, "#c9d4ff", 0.35), (1, "#9fb6ff", 0.0)])))
    out.append(stars(7, 160, 340))
    out.append(petals(17, 40, "#dfe6ff", (100, 40, 640, 260), 1.5))
    out.append(head._star(120, 70, 9, "#fff6c8"))
    out.append(head._star(560, 150, 9, "#fff6c8"))
    # a flight of magpies, a bridge across the river of stars
    for k in range(7):
        x, y = 230 + k * 38, 140 - k * 16 + (k % 2) * 6
        out.append(path(f"M {x},{y} q 8,-8 14,0 q 8,-8 14,0", fill="none", stroke="#e6ecff", stroke_width=2.2))
    out.append(hills(doc, 400, "#1a1f48", "#11163a", 9))
    look = {"face": {"eyes": "open", "gaze": (-2, -5), "mouth": "smile", "brows": "normal", "blush": 0.5},
            "arms": "clasp", "tilt": -8}
    out.append(pemi(doc, 330, 250, 1.4, look, wear="dress"))
    rnd = random.Random(3)
    for _ in range(18):
        x, y = rnd.uniform(20, 620), rnd.uniform(260, 460)
        out.append(circle(x, y, 9, fill=doc.rad(x, y, 9, [(0, "#f6ff9a", 0.9), (1, "#f6ff9a", 0)])))
    return g(*out)
