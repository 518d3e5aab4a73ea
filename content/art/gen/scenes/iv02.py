"""情人節 (February 14): at her door, blushing and fidgeting, she holds out a
little box tied with a pink ribbon: her hand-made chocolate, for you."""
from pemiart.kit import *  # noqa: F401,F403
from pemiart import places


def draw(doc):
    out = [g(places.outdoor(doc), transform="translate(-200 -60) scale(1.62)"),
           bokeh(doc, 2, 26, ("#ffffff", "#ffb3c8", "#ffe0ea"), rmin=10, rmax=40)]
    for i, (x, y, s) in enumerate(((70, 80, 1.3), (120, 270, 0.9), (560, 60, 1.0), (590, 250, 1.4), (40, 190, 0.7))):
        out.append(heart(x, y, s, "#ff8fab" if i % 2 else "#ffc2d2", opacity=0.75))
    look = {"pose": "stand", "face": {"eyes": "open", "gaze": (-3, 2), "mouth": "wavy", "brows": "worried",
                                      "blush": 1.0, "lines": True},
            "arms": {"far": ((-58, 112), (-30, 60), "fist", 160, "front"),
                     "near": ((62, 108), (30, 58), "fist", 200, "front")}, "tilt": 6}
    out.append(person(doc, 330, 880, 1.0, look))
    # the little box with its pink ribbon
    out.append(g(rect(-34, -22, 68, 44, rx=4, fill="#7a4a3a", stroke="#3e2418", stroke_width=2),
                 rect(-36, -26, 72, 12, rx=3, fill="#8e5a48", stroke="#3e2418", stroke_width=2),
                 rect(-5, -26, 10, 48, fill="#ff8fab"), rect(-34, -4, 68, 8, fill="#ff8fab"),
                 path("M 0,-26 C -20,-46 -34,-30 -14,-24 Z M 0,-26 C 20,-46 34,-30 14,-24 Z", fill="#ff8fab",
                      stroke="#c2365a", stroke_width=1.5),
                 circle(0, -26, 4, fill="#f0506e"),
                 transform="translate(330 300) rotate(-4)"))
    out.append(petals(9, 14, "#ff9fb8", (0, 0, 640, 340), 5))
    return g(*out)
