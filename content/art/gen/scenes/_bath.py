"""The bathroom door, shared by the bath pictures."""
from pemiart.kit import *  # noqa: F401,F403


def hall(doc, ajar=60):
    out = [rect(0, 0, 640, 480, fill="#e9e0f0"),
           path("".join(f"M {x},0 L {x},330 " for x in range(14, 640, 34)), stroke="#e1d6ea", stroke_width=12),
           rect(0, 330, 640, 150, fill="#cdb8a0"), rect(0, 322, 640, 10, fill="#b8a08a")]
    # the bright gap of the bathroom and steam
    out.append(rect(200, 40, 240, 300, fill="#d8c6b4", stroke="#8a6e56", stroke_width=2))
    out.append(rect(214, 54, ajar, 286, fill=doc.lin(0, 54, 0, 340, [(0, "#fff8e4"), (1, "#ffe9c0")])))
    out.append(path(f"M {214 + ajar},54 L 426,54 L 426,340 L {214 + ajar},340 Z", fill="#fbf2ee", stroke="#b8a090",
                    stroke_width=2))
    out.append(rect(240 + ajar, 100, 100, 90, rx=8, fill="none", stroke="#ead8d2", stroke_width=3))
    out.append(g(circle(412, 210, 7, fill="#d8c0a0", stroke="#8a6e56", stroke_width=1.2)))
    out.append(g(rect(290, 16, 60, 22, rx=4, fill="#ffffff", stroke="#c9a8c8", stroke_width=1.5),
                 text(320, 32, "使用中", font_family=CJK, font_size=13, fill="#c2365a", text_anchor="middle")))
    return out


def steam(doc, seed, n=9):
    rnd = random.Random(seed)
    out = []
    for _ in range(n):
        x, y, r = rnd.uniform(150, 500), rnd.uniform(60, 360), rnd.uniform(30, 80)
        out.append(circle(x, y, r, fill=doc.rad(x, y, r, [(0, "#ffffff", 0.55), (1, "#ffffff", 0)])))
    return g(*out)
