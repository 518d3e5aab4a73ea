"""Prologue 1: a rainy evening; a girl with a suitcase under a shop's awning."""
from pemiart.kit import *  # noqa: F401,F403


def draw(doc):
    out = [sky(doc, [(0, "#2e3456"), (1, "#6a6f8e")])]
    # shop front with a lit window and a striped awning
    out.append(rect(140, 40, 420, 330, fill="#4a4060"))
    out.append(rect(180, 150, 200, 150, fill=doc.lin(0, 150, 0, 300, [(0, "#ffe3a0"), (1, "#ffb870")])))
    out.append(path("M 180,225 L 380,225 M 280,150 L 280,300", stroke="#4a4060", stroke_width=5))
    out.append(rect(420, 170, 90, 180, fill="#3a3050", stroke="#2a2040", stroke_width=3))
    out.append(path("M 120,100 L 580,100 L 600,140 L 100,140 Z", fill="#e8505a"))
    for x in range(120, 580, 40):
        out.append(path(f"M {x},100 L {x + 20},100 L {x + 24},140 L {x + 2},140 Z", fill="#fff4ec"))
    out.append(path(" ".join(f"M {x},140 q 10,14 20,0" for x in range(100, 600, 20)), fill="#e8505a"))
    out.append(rect(0, 370, 640, 110, fill="#3a3a52"))
    out.append(rect(180, 380, 200, 60, fill="#ffd890", opacity=0.18))
    look = {"face": {"eyes": "wide", "gaze": (3, -2), "mouth": "small_o", "brows": "worried", "blush": 0.4,
                     "extras": ["drop"]}, "arms": "lap", "tilt": -6}
    out.append(pemi(doc, 300, 250, 1.35, look, wear="coat"))
    out.append(g(rect(-44, -38, 88, 72, rx=8, fill="#f6b8cb", stroke="#a04868", stroke_width=2),
                 path("M -14,-38 L -14,-52 L 14,-52 L 14,-38", fill="none", stroke="#a04868", stroke_width=4),
                 transform="translate(430 400)"))
    # rain
    rnd = random.Random(1)
    streaks = "".join(f"M {rnd.uniform(-40, 640):.0f},{rnd.uniform(-20, 480):.0f} l -8,22 " for _ in range(260))
    out.append(path(streaks, stroke="#c9d4ff", stroke_width=1.4, opacity=0.55))
    out.append(rect(0, 0, 640, 480, fill="#1a2040", opacity=0.15))
    return g(*out)
