"""中秋 (a September weekend): home from the market with everything for the
barbecue.  Pomelos, moon cakes, corn, toast and the shopping list on the
table -- and the pomelo's peel already on her head: 可愛嗎？"""
from pemiart.kit import *  # noqa: F401,F403
from pemiart import room


def pomelo(x, y, s=1.0):
    return g(ellipse(x, y, 34 * s, 30 * s, fill="#c8e06a", stroke="#6a8a2a", stroke_width=2),
             ellipse(x - 10 * s, y - 10 * s, 10 * s, 6 * s, fill="#eaf6b0", opacity=0.8),
             path(f"M {x},{y - 30 * s} l 2,-10 c 10,-6 20,-2 22,4 c -10,2 -16,0 -22,-4", fill="#7fc46a",
                  stroke="#3f7a3a", stroke_width=1.2))


def draw(doc):
    out = [rect(0, 0, 640, 480, fill=room.WALL),
           path("".join(f"M {x},0 L {x},330 " for x in range(8, 640, 24)), stroke=room.WALL_STRIPE, stroke_width=7)]
    out.append(rect(60, 40, 170, 180, fill=doc.lin(0, 40, 0, 220, room.SKIES["noon"]), stroke="#fffaf3",
                    stroke_width=10))
    out.append(path("M 145,40 L 145,220 M 60,130 L 230,130", stroke="#fffaf3", stroke_width=6))
    # a paper lantern for the festival, hung up already
    out.append(lantern(560, 80, 1.2, "#f0923a", doc=doc))
    look = {"pose": "stand", "face": {"eyes": "wink", "mouth": "open", "brows": "up", "blush": 0.7},
            "arms": {"far": ((-96, 40), (-70, -80), "open", 165, "over"),
                     "near": ((110, 36), (92, -84), "open", 195, "over")}, "tilt": 5}
    out.append(person(doc, 330, 800, 0.98, look, hat="pomelo"))
    # the table with the shopping
    out.append(rect(0, 330, 640, 150, fill="#f5dcb8"))
    out.append(rect(0, 324, 640, 10, fill="#e6c59c"))
    out.append(pomelo(80, 344, 1.0))
    out.append(pomelo(150, 356, 0.9))
    out.append(g(rect(-60, -24, 120, 48, rx=4, fill="#c8303a", stroke="#6a1420", stroke_width=2),
                 rect(-56, -20, 112, 40, rx=3, fill="none", stroke="#f7c948", stroke_width=2),
                 text(0, 8, "蛋黃酥", font_family=CJK, font_size=20, fill="#f7c948", text_anchor="middle"),
                 transform="translate(480 356) rotate(4)"))
    out.append(g(circle(0, 0, 18, fill="#e2a24a", stroke="#9a6a22", stroke_width=2),
                 circle(0, 0, 12, fill="none", stroke="#b57d2e", stroke_width=1.5),
                 text(0, 5, "圓", font_family=CJK, font_size=12, fill="#8a5a1c", text_anchor="middle"),
                 transform="translate(580 380)"))
    out.append(g(path("M -40,-8 L 40,-14 L 42,8 L -38,14 Z", fill="#f4d98a", stroke="#b08a3a", stroke_width=1.5),
                 path(" ".join(f"M {x},-10 l 2,22" for x in range(-30, 40, 10)), stroke="#d8b860", stroke_width=2),
                 path("M 40,-10 C 52,-20 60,-16 62,-8", fill="#8fc06a", stroke="#4a7a2a", stroke_width=1.5),
                 transform="translate(240 360) rotate(-10)"))
    out.append(g(rect(0, 0, 60, 50, rx=8, fill="#f2d4a0", stroke="#b08a5a", stroke_width=1.5),
                 rect(4, 4, 52, 42, rx=6, fill="#fff4dc"), transform="translate(300 350) rotate(6)"))
    out.append(g(rect(0, 0, 70, 90, fill="#ffffff", stroke="#c9b8a8", stroke_width=1.5),
                 text(8, 20, "烤肉清單", font_family=CJK, font_size=12, fill="#c2365a"),
                 *[path(f"M 10,{34 + i * 13} l 4,4 l 8,-8", fill="none", stroke="#5aa04a", stroke_width=2)
                   for i in range(4)],
                 *[path(f"M 28,{36 + i * 13} l 34,0", stroke="#b8a890", stroke_width=2) for i in range(4)],
                 transform="translate(380 356) rotate(-8)"))
    return g(*out)
