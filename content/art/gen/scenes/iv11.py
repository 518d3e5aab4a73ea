"""立冬 (a November Saturday afternoon; the text panel is at the top): 麻油雞
by the window.  Winter sun slanting in; on her table the clay pot steams;
she sits at the window and blows on her bowl of soup.  On your side of the
screen, in front of its frame, your cup of tea steams too."""
from pemiart.kit import *  # noqa: F401,F403
from pemiart import room
from scenes._yours import screen_edge, steam_


def claypot():
    """The clay pot of 麻油雞, its lid a little open."""
    return g(ellipse(0, 62, 80, 12, fill="#000000", opacity=0.12),
             path("M -70,0 C -74,40 -56,62 0,64 C 56,62 74,40 70,0 Z", fill="#6e4a3a", stroke="#3a2218", stroke_width=2),
             path("M -60,14 C -58,40 -40,54 -10,58", fill="none", stroke="#9a705a", stroke_width=5, opacity=0.7),
             ellipse(0, 0, 72, 14, fill="#f3eadf", stroke="#3a2218", stroke_width=2),
             ellipse(0, 0, 60, 9, fill="#b8702e"),
             ellipse(-18, -1, 12, 4, fill="#e8b070"), ellipse(16, 1, 9, 3, fill="#f4e2c0"),
             path("M -84,10 C -92,6 -92,-4 -80,-4 M 84,10 C 92,6 92,-4 80,-4", fill="none", stroke="#3a2218",
                  stroke_width=5, stroke_linecap="round"),
             # the lid, set ajar on the rim
             g(path("M -66,0 C -60,-30 60,-30 66,0 Z", fill="#7a5242", stroke="#3a2218", stroke_width=2),
               ellipse(0, -24, 12, 5, fill="#5a3a2c", stroke="#3a2218", stroke_width=1.5),
               transform="translate(34 -8) rotate(14)"))


def bowl(x, y, s=1.0):
    return g(path(f"M {x - 40 * s},{y} C {x - 36 * s},{y + 34 * s} {x + 36 * s},{y + 34 * s} {x + 40 * s},{y} Z",
                  fill="#ffffff", stroke="#8a8aa0", stroke_width=2),
             ellipse(x, y, 40 * s, 10 * s, fill="#c8803a", stroke="#8a8aa0", stroke_width=2),
             ellipse(x - 10 * s, y - 1, 12 * s, 4 * s, fill="#e8b070"),
             ellipse(x + 14 * s, y + 1, 8 * s, 3 * s, fill="#f4e2c0"),
             path(f"M {x - 36 * s},{y + 14 * s} C {x},{y + 20 * s} {x},{y + 20 * s} {x + 36 * s},{y + 14 * s}", fill="none",
                  stroke="#6fa8d8", stroke_width=3))


def draw(doc):
    out = [rect(0, 0, 640, 480, fill=room.WALL),
           path("".join(f"M {x},0 L {x},480 " for x in range(8, 640, 24)), stroke=room.WALL_STRIPE, stroke_width=7)]
    # the window: a pale winter sky, bare branches, the low sun
    out.append(rect(30, 60, 230, 250, fill=doc.lin(0, 60, 0, 310, [(0, "#b9d2ea"), (1, "#ffe6c0")]), stroke="#fffaf3",
                    stroke_width=10))
    out.append(circle(90, 250, 40, fill=doc.rad(90, 250, 40, [(0, "#fffbe0"), (1, "#ffe6a0", 0)])))
    out.append(path("M 200,310 C 196,240 210,200 240,150 M 206,240 C 180,220 160,200 150,170 M 214,200 C 232,190 246,176 "
                    "256,160", fill="none", stroke="#8a6a5a", stroke_width=4, stroke_linecap="round"))
    out.append(path("M 145,60 L 145,310 M 30,185 L 260,185", stroke="#fffaf3", stroke_width=6))
    # the slanting sunlight across the room
    out.append(path("M 260,80 L 260,300 L 640,480 L 640,300 Z", fill="#fff0c0", opacity=0.35))
    look = {"pose": "chair", "face": {"eyes": "closed", "mouth": "small_o", "brows": "normal", "blush": 0.7},
            "arms": {"far": ((-60, 112), (-30, 60), "fist", 150, "front"),
                     "near": ((66, 108), (34, 62), "fist", 210, "front")}}
    out.append(person(doc, 270, 740, 1.0, look, wear="autumn"))
    out.append(bowl(270, 288, 1.0))
    out.append(steam_(270, 270, 26, 2, 20, width=4, opacity=0.8))
    # her table, the clay pot steaming on it
    out.append(rect(0, 340, 640, 140, fill="#c99a6a"))
    out.append(rect(0, 334, 640, 10, fill="#dcb080"))
    out.append(g(claypot(), transform="translate(430 350)"))
    out.append(steam_(430, 318, 130, 3, 22, width=8, opacity=0.55))
    # your side of the screen: its frame, and your tea in front of it
    out += screen_edge(doc)
    out.append(g(ellipse(0, 70, 54, 9, fill="#000000", opacity=0.25),
                 path("M -44,0 L 44,0 L 38,62 C 30,72 -30,72 -38,62 Z", fill="#f4f0e8", stroke="#6a6a78", stroke_width=2),
                 path("M 42,12 C 70,10 70,46 38,46", fill="none", stroke="#6a6a78", stroke_width=7),
                 path("M 42,12 C 66,12 66,44 38,44", fill="none", stroke="#f4f0e8", stroke_width=3),
                 ellipse(0, 0, 44, 9, fill="#b8782e", stroke="#6a6a78", stroke_width=2),
                 path("M -30,30 C -10,36 10,36 30,30", fill="none", stroke="#7fb06a", stroke_width=4),
                 transform="translate(560 410)"))
    out.append(steam_(560, 396, 90, 3, 16, width=6, opacity=0.7))
    return g(*out)
