"""The bathroom door, shared by the bath pictures: seen from the hall of her
room, closed, a strip of warm light and steam at its edges."""
from pemiart.kit import *  # noqa: F401,F403

SCALE_CM = 1.5      # hall pictures: pixels per centimetre at the door


def hall(doc):
    out = [rect(0, 0, 640, 480, fill="#e9e0f0"),
           path("".join(f"M {x},0 L {x},340 " for x in range(14, 640, 34)), stroke="#e1d6ea", stroke_width=12),
           rect(0, 340, 640, 140, fill="#cdb8a0"), rect(0, 332, 640, 10, fill="#b8a08a")]
    # the door: 80 x 200 cm, its frame, the light under it and the sign
    out.append(rect(194, 28, 252, 312, fill="#d8c6b4", stroke="#8a6e56", stroke_width=2))
    out.append(rect(206, 40, 228, 300, fill="#fbf2ee", stroke="#b8a090", stroke_width=2))
    out.append(rect(226, 70, 188, 110, rx=8, fill="none", stroke="#ead8d2", stroke_width=3))
    out.append(rect(226, 200, 188, 110, rx=8, fill="none", stroke="#ead8d2", stroke_width=3))
    out.append(g(circle(414, 200, 7, fill="#d8c0a0", stroke="#8a6e56", stroke_width=1.2)))
    out.append(rect(206, 336, 228, 5, fill="#ffe9b8"))
    out.append(path("M 434,40 L 438,40 L 438,340 L 434,340 Z", fill="#ffe9b8", opacity=0.9))
    out.append(g(rect(290, 92, 60, 22, rx=4, fill="#ffffff", stroke="#c9a8c8", stroke_width=1.5),
                 text(320, 108, "使用中", font_family=CJK, font_size=13, fill="#c2365a", text_anchor="middle")))
    return out


def steam(doc, seed, n=9, area=(150, 20, 500, 360)):
    rnd = random.Random(seed)
    x0, y0, x1, y1 = area
    out = []
    for _ in range(n):
        x, y, r = rnd.uniform(x0, x1), rnd.uniform(y0, y1), rnd.uniform(30, 80)
        out.append(circle(x, y, r, fill=doc.rad(x, y, r, [(0, "#ffffff", 0.55), (1, "#ffffff", 0)])))
    return g(*out)
