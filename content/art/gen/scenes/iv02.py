"""情人節 (Feb 14): blushing, she holds out a heart-shaped box of chocolates."""
from pemiart.kit import *  # noqa: F401,F403


def draw(doc):
    look = {"face": {"eyes": "open", "gaze": (1, 1), "mouth": "wavy", "brows": "worried", "blush": 1.0,
                     "lines": True}, "arms": "clasp", "tilt": 6}
    out = [sky(doc, [(0, "#ffd6e2"), (1, "#ffeef3")]),
           bokeh(doc, 2, 30, ("#ffffff", "#ffb3c8", "#ffe0ea"), rmin=10, rmax=46)]
    for i, (x, y, s) in enumerate(((70, 80, 1.4), (120, 300, 1.0), (560, 60, 1.1), (590, 250, 1.6), (40, 200, 0.8),
                                   (250, 40, 0.7), (600, 400, 0.9))):
        out.append(heart(x, y, s, "#ff8fab" if i % 2 else "#ffc2d2", opacity=0.8))
    out.append(pemi(doc, 330, 230, 1.55, look))
    # the box of chocolates in her hands
    box = g(heart(0, 0, 3.0, "#e8405e", "#8c2040"), heart(0, -2, 2.4, "#f0607a"),
            path("M -62,-6 C -20,0 20,0 62,-6", stroke="#ffe27a", stroke_width=6, fill="none"),
            path("M 0,-34 L 0,30", stroke="#ffe27a", stroke_width=6),
            path("M 0,-30 C -20,-52 -34,-36 -16,-28 Z M 0,-30 C 20,-52 34,-36 16,-28 Z", fill="#ffd14a",
                 stroke="#b08c3a", stroke_width=1.5),
            transform="translate(316 318) rotate(-6)")
    out.append(box)
    out.append(petals(9, 14, "#ff9fb8", (0, 0, 640, 340), 5))
    return g(*out)
