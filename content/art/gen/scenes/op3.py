"""Prologue 3: the next morning she holds out a key on a ribbon: 請多指教！"""
from pemiart.kit import *  # noqa: F401,F403


def draw(doc):
    out = [sky(doc, [(0, "#fff6dc"), (1, "#ffe2cc")]),
           bokeh(doc, 33, 30, ("#ffffff", "#fff0b0", "#ffd6e2"), rmin=14, rmax=60),
           path("M 0,0 L 260,0 L 120,480 L 0,480 Z", fill="#ffffff", opacity=0.25)]
    look = {"face": {"eyes": "smile", "mouth": "open", "brows": "up", "blush": 0.7}, "arms": "clasp", "tilt": 7}
    out.append(pemi(doc, 320, 240, 1.45, look))
    out.append(g(circle(0, 0, 12, fill="none", stroke="#e8bb5c", stroke_width=5),
                 path("M 0,12 L 0,54 M 0,40 L 10,40 M 0,50 L 12,50", stroke="#e8bb5c", stroke_width=5),
                 transform="translate(312 300) rotate(-15)"))
    out.append(g(head.ribbon(doc, 0, 0, 0, 0.6), transform="translate(306 290)"))
    out.append(petals(3, 30, "#ffb3c8", (0, 0, 640, 340), 4))
    return g(*out)
