"""Bath time, first picture (20:00): the bathroom door ajar, steam, her things in the basket."""
from pemiart.kit import *  # noqa: F401,F403
from scenes._bath import hall, steam


def draw(doc):
    out = hall(doc, 46)
    out.append(steam(doc, 1, 12))
    # a basket with her folded cardigan and the ribbon on top
    out.append(g(path("M 470,330 L 600,330 L 590,400 L 480,400 Z", fill="#e2b878", stroke="#9a6a32", stroke_width=2),
                 path("M 476,350 L 596,350 M 478,370 L 594,370", stroke="#c99a58", stroke_width=2),
                 rect(486, 310, 100, 24, rx=6, fill=P.CARDIGAN, stroke=P.CARDIGAN_LINE, stroke_width=1.5),
                 rect(494, 300, 84, 14, rx=5, fill="#ffffff", stroke=P.BLOUSE_LINE, stroke_width=1.2)))
    out.append(g(head.ribbon(doc, 0, 0, -10, 0.8), transform="translate(540 300)"))
    # a towel hanging on the wall and a rubber duck peeking out
    out.append(g(rect(70, 150, 80, 8, rx=4, fill="#c9b8a8"),
                 path("M 78,156 L 142,156 L 146,270 C 120,276 100,276 74,270 Z", fill="#fff0f5", stroke="#c9a8b8",
                      stroke_width=1.5),
                 path("M 76,250 L 144,250", stroke="#ffb3c8", stroke_width=6)))
    out.append(g(ellipse(0, 0, 16, 12, fill="#ffd84a", stroke="#b8901a", stroke_width=1.5),
                 circle(10, -12, 9, fill="#ffd84a", stroke="#b8901a", stroke_width=1.5),
                 path("M 18,-12 L 26,-10 L 18,-7 Z", fill="#ff8a3a"), circle(12, -14, 1.6, fill="#3a2a10"),
                 transform="translate(236 326)"))
    out.append(steam(doc, 2, 6))
    return g(*out)
