"""Her past: the day she was first switched on.  A slightly blurred photo:
小遙, fourteen, her hair in a ponytail, makes a big V at the camera."""
from pemiart.kit import *  # noqa: F401,F403


def draw(doc):
    out = [rect(0, 0, 640, 480, fill="#f6ead8"),
           path("".join(f"M {x},0 L {x},480 " for x in range(12, 640, 36)), stroke="#efdcc4", stroke_width=12)]
    # her window in the morning, a calendar and a shelf of comics
    out.append(rect(400, 40, 190, 200, fill=doc.lin(0, 40, 0, 240, [(0, "#bfe3f7"), (1, "#fff3d0")]),
                    stroke="#ffffff", stroke_width=10))
    out.append(path("M 495,40 L 495,240 M 400,140 L 590,140", stroke="#ffffff", stroke_width=6))
    out.append(circle(440, 90, 26, fill=doc.rad(440, 90, 26, [(0, "#fffbe0"), (1, "#fff1b0", 0)])))
    out.append(g(rect(40, 50, 90, 110, fill="#ffffff", stroke="#d8c8b0", stroke_width=2),
                 rect(40, 50, 90, 24, fill="#f06a7a"),
                 text(85, 68, "二月", font_family=CJK, font_size=14, fill="#ffffff", text_anchor="middle"),
                 path("".join(f"M {46 + c * 12},{84 + r * 14} l 8,0 " for r in range(5) for c in range(7)),
                      stroke="#b8a890", stroke_width=4)))
    out.append(rect(0, 250, 200, 12, fill="#c99a6a"))
    for i, c in enumerate(("#f4a6b8", "#a8c8f0", "#f7d98c", "#b5dfc0", "#d2b6ee", "#f6b98e", "#9fd3d8", "#f4a6b8")):
        out.append(rect(14 + i * 22, 196, 18, 54, fill=c, stroke=mix(c, "#000000", 0.35), stroke_width=1))
    look = {"pose": "stand", "face": {"eyes": "smile", "mouth": "laugh", "brows": "up", "blush": 0.6},
            "arms": "peace", "tilt": -4}
    out.append(person(doc, 300, 960, 1.12, look, wear="tee", who="xiaoyao"))
    pic = g(*out, filter=doc.blur(1.1))
    return g(pic, photo(doc, " 2.18"))
