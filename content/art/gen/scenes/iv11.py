"""立冬 (a November Saturday afternoon; the text panel is at the top): 麻油雞
by the window.  Winter sun slanting in, the rice cooker steaming on the
table; she blows on her bowl of soup, and yours waits in front of you."""
from pemiart.kit import *  # noqa: F401,F403
from pemiart import room


def cooker(doc):
    return g(ellipse(0, 70, 66, 12, fill="#000000", opacity=0.12),
             path("M -60,-10 L 60,-10 L 56,64 C 30,74 -30,74 -56,64 Z", fill="#e85a5a", stroke="#7a2020", stroke_width=2),
             path("M -44,-6 L -40,60", stroke="#ff9a9a", stroke_width=6, opacity=0.6),
             ellipse(0, -12, 64, 14, fill="#f0f0f4", stroke="#6a6a78", stroke_width=2),
             ellipse(0, -20, 22, 8, fill="#dcdce4", stroke="#6a6a78", stroke_width=1.5),
             rect(-8, -34, 16, 14, rx=4, fill="#3a3a44"),
             rect(-20, 24, 40, 16, rx=3, fill="#f7f0e0", stroke="#7a2020", stroke_width=1.5),
             circle(40, 32, 4, fill="#ffb000"))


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
    out.append(person(doc, 300, 740, 1.0, look, wear="autumn"))
    out.append(bowl(300, 288, 1.0))
    for x in (290, 310):
        out.append(path(f"M {x},270 c -8,-10 8,-16 0,-26", fill="none", stroke="#ffffff", stroke_width=4, opacity=0.8,
                        stroke_linecap="round"))
    # the table: the cooker, steaming, and your bowl in front of you
    out.append(rect(0, 340, 640, 140, fill="#c99a6a"))
    out.append(rect(0, 334, 640, 10, fill="#dcb080"))
    out.append(g(cooker(doc), transform="translate(520 330)"))
    for x in (500, 520, 542):
        out.append(path(f"M {x},300 C {x - 14},270 {x + 14},250 {x},220 C {x - 12},200 {x + 8},186 {x - 4},170",
                        fill="none", stroke="#ffffff", stroke_width=8, opacity=0.55, stroke_linecap="round"))
    out.append(bowl(330, 404, 1.3))
    out.append(path("M 380,396 L 460,354", stroke="#d8c0a0", stroke_width=6, stroke_linecap="round"))
    return g(*out)
