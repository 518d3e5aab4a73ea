"""Her past: the night on the hill with the telescope (the stars of her poster)."""
from pemiart.kit import *  # noqa: F401,F403


def draw(doc):
    out = [sky(doc, [(0, "#0a1030"), (0.7, "#1e2a60"), (1, "#3a4680")]), stars(22, 200, 360)]
    pts = [(150, 70), (200, 100), (262, 86), (240, 140), (190, 166), (262, 190)]
    out.append(path("M " + " L ".join(f"{x},{y}" for x, y in pts), fill="none", stroke="#9fb6ff", stroke_width=1.2,
                    opacity=0.8))
    for x, y in pts:
        out.append(head._star(x, y, 7, "#fff2a8"))
    out.append(path("M 500,60 L 610,20", stroke="#ffffff", stroke_width=2, stroke_linecap="round", opacity=0.8))
    out.append(path("M 0,340 C 180,300 380,316 640,290 L 640,480 L 0,480 Z", fill="#141a3c"))
    # the telescope on its tripod
    out.append(g(path("M 470,300 L 440,400 M 470,300 L 500,400 M 470,300 L 476,404", stroke="#c9c5d6", stroke_width=4),
                 rect(-60, -10, 120, 20, rx=6, fill="#e6e6f2", stroke="#6e6a7a", stroke_width=2),
                 rect(52, -13, 20, 26, rx=4, fill="#9fb6ff", stroke="#6e6a7a", stroke_width=2),
                 transform="translate(470 290) rotate(-30)"))
    look = {"face": {"eyes": "sparkle", "gaze": (-3, -5), "mouth": "open", "brows": "up", "blush": 0.5},
            "arms": "clasp", "tilt": -10}
    out.append(pemi(doc, 290, 250, 1.35, look, wear="coat"))
    out.append(photo(doc, "8. 12"))
    return g(*out)
