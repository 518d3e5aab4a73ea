"""端午 (a June weekend, noon): making 粽子 in her kitchen.  Bamboo leaves,
sticky rice, the fried mushrooms and shallots, string; she holds up to you
her dumpling, tied up and shaped rather like a little pillow, and laughs it
off.  The clock at noon, her egg standing up by itself on the counter; on
your side of the screen, in front of its frame, your egg stands too."""
from pemiart.kit import *  # noqa: F401,F403
from scenes._yours import screen_edge, steam_


def zongzi(x, y, s=1.0, a=0, pillow=False):
    d = ("M -30,-14 C -20,-24 20,-24 30,-14 C 36,-4 36,8 30,16 C 20,24 -20,24 -30,16 C -36,8 -36,-4 -30,-14 Z"
         if pillow else "M 0,-30 L 30,22 L -30,22 Z")
    return g(path(d, fill="#7fb85a", stroke="#3f6a2a", stroke_width=2),
             path("M -24,-6 C -8,-10 8,-10 24,-6 M -26,8 C -8,12 8,12 26,8" if pillow else
                  "M -16,0 L 18,12 M -22,12 L 24,2", fill="none", stroke="#c9a064", stroke_width=3),
             path("M -10,-18 L 14,18 M 0,-24 L 6,-8" if pillow else "M 0,-30 L -4,-44", fill="none",
                  stroke="#5a8a3a", stroke_width=1.2),
             path("M -4,-22 C -6,-6 -6,8 -4,22 M -4,-22 C 4,-34 12,-40 20,-36" if pillow else "", fill="none",
                  stroke="#c9a064", stroke_width=3, stroke_linecap="round"),
             transform=f"translate({x} {y}) rotate({a}) scale({s})")


def egg(x, y, s=1.0):
    """An egg standing on its end, (x, y) its middle."""
    return g(ellipse(0, 18, 12, 3, fill="#000000", opacity=0.15),
             ellipse(0, 0, 13, 17, fill="#fff8ec", stroke="#b8a890", stroke_width=1.5),
             ellipse(-4, -6, 3, 5, fill="#ffffff"),
             transform=f"translate({x} {y}) scale({s})")


def draw(doc):
    out = [rect(0, 0, 640, 480, fill="#eaf2ec"),
           path("".join(f"M {x},0 L {x},320 " for x in range(0, 640, 32)) +
                "".join(f"M 0,{y} L 640,{y} " for y in range(0, 320, 32)), stroke="#d6e4da", stroke_width=2)]
    # the window, the clock at noon, a steamer on the stove
    out.append(rect(40, 40, 170, 140, fill=doc.lin(0, 40, 0, 180, [(0, "#8fcaf2"), (1, "#e8f6ff")]),
                    stroke="#ffffff", stroke_width=8))
    out.append(path("M 125,40 L 125,180", stroke="#ffffff", stroke_width=5))
    out.append(g(circle(0, 0, 26, fill="#ffffff", stroke="#6fa878", stroke_width=4),
                 path("M 0,0 L 0,-19 M 0,0 L 0,-13", stroke="#3a2a2a", stroke_width=3, stroke_linecap="round"),
                 text(0, -8, "12", font_family=LATIN, font_size=8, fill="#6a6a6a", text_anchor="middle"),
                 transform="translate(560 70)"))
    out.append(g(rect(470, 316, 130, 22, rx=4, fill="#4a4e58", stroke="#2a2c34", stroke_width=2),
                 rect(480, 236, 110, 82, rx=10, fill="#c9ced8", stroke="#6a707c", stroke_width=2),
                 rect(472, 226, 126, 16, rx=6, fill="#dfe3ea", stroke="#6a707c", stroke_width=2),
                 rect(490, 262, 90, 6, fill="#a9b0bc")))
    out += [steam_(535, 216, 84, 3, 30, width=7, opacity=0.6)]
    look = {"pose": "stand", "face": {"eyes": "smile", "mouth": "grin", "brows": "worried", "blush": 0.9,
                                      "extras": ["sweat"]},
            "arms": {"far": ((-58, 112), (-30, 60), "fist", 160, "front"),
                     "near": ((62, 108), (30, 58), "fist", 200, "front")}}
    out += [person(doc, 300, 860, 1.0, look), zongzi(300, 298, 0.95, -6, pillow=True)]
    # the counter: leaves, a bowl of sticky rice, the fried mushrooms and shallots, string, the dumplings made,
    # and her egg standing up
    out.append(rect(0, 340, 640, 140, fill="#d9b88e"))
    out.append(rect(0, 334, 640, 10, fill="#f0d8b4"))
    for k in range(5):
        out.append(path(f"M {60 + k * 16},{360 + k * 3} C {90 + k * 16},{352} {150 + k * 16},{356} {170 + k * 16},{372}",
                        fill="#8fc06a", stroke="#4a7a2a", stroke_width=1.5))
    out.append(g(ellipse(0, 0, 56, 16, fill="#ffffff", stroke="#8a8a9a", stroke_width=2),
                 ellipse(0, -2, 48, 10, fill="#f6f0e0"),
                 path("M -56,0 C -50,34 50,34 56,0", fill="#e0e6ee", stroke="#8a8a9a", stroke_width=2),
                 transform="translate(170 404)"))
    mush = [ellipse(0, 0, 40, 11, fill="#ffffff", stroke="#8a8a9a", stroke_width=2),
            path("M -40,0 C -34,24 34,24 40,0", fill="#e8eef4", stroke="#8a8a9a", stroke_width=2)]
    for dx, dy in ((-20, -3), (-4, -6), (12, -3), (24, -5), (-10, 0), (6, 1)):
        mush.append(ellipse(dx, dy, 8, 4, fill="#7a4a2a", stroke="#4a2a18", stroke_width=1))
    for dx, dy in ((-28, -1), (-16, 2), (18, 0), (30, -1), (0, -4)):
        mush.append(circle(dx, dy, 2.4, fill="#e0a040"))
    out.append(g(*mush, transform="translate(440 386)"))
    out.append(path("M 250,392 C 280,380 300,404 330,390 C 350,382 360,396 372,392", fill="none", stroke="#c9a064",
                    stroke_width=3))
    for x, a in ((520, 6), (584, -4)):
        out.append(zongzi(x, 376, 0.8, a))
    out.append(egg(420, 318))
    out.append(head._star(442, 296, 6, "#fff3a8", stroke="#f0b040", stroke_width=1))
    out.append(head._star(398, 292, 4, "#fff3a8", stroke="#f0b040", stroke_width=1))
    # your side of the screen: its frame, and your egg standing in front of it
    out += screen_edge(doc)
    out.append(egg(606, 452, 1.3))
    return g(*out)

