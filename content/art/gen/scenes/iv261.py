"""Bath time, first picture (20:00): nobody in the room; behind the closed
bathroom door the water runs and someone hums.  Her bath towel lies
forgotten on the chair beside it."""
from pemiart.kit import *  # noqa: F401,F403
from scenes._bath import hall, steam


def draw(doc):
    out = hall(doc)
    out.append(steam(doc, 1, 8, (200, 20, 460, 120)))
    # the humming, through the door
    for x, y, a in ((456, 120, 10), (488, 90, -8), (470, 60, 14)):
        out.append(g(ellipse(0, 10, 6, 4.6, fill="#f0506e", transform="rotate(-20 0 10)"),
                     path("M 5,9 L 5,-10 Q 11,-6 13,-2", fill="none", stroke="#f0506e", stroke_width=2.2),
                     transform=f"translate({x} {y}) rotate({a})"))
    # the chair beside the door, her towel folded on it
    W_ = dict(stroke="#9c6e46", stroke_width=1.5)
    out.append(g(rect(520, 230, 10, 170, rx=3, fill="#ecc89e", **W_), rect(600, 230, 10, 170, rx=3, fill="#ecc89e", **W_),
                 rect(516, 226, 98, 14, rx=4, fill="#f5dcb8", **W_),
                 path("M 504,320 L 624,320 L 630,334 L 498,334 Z", fill="#f5dcb8", **W_),
                 rect(506, 334, 8, 90, fill="#d9ad80", **W_), rect(616, 334, 8, 90, fill="#d9ad80", **W_)))
    out.append(g(path("M 508,300 L 620,300 L 626,322 L 502,322 Z", fill="#fff0f5", stroke="#c9a8b8", stroke_width=1.5),
                 path("M 512,290 L 616,290 L 620,302 L 508,302 Z", fill="#ffe0ea", stroke="#c9a8b8", stroke_width=1.5),
                 path("M 506,316 L 624,316", stroke="#ffb3c8", stroke_width=4)))
    # her slippers waiting at the door
    for x in (236, 270):
        out.append(ellipse(x, 372, 16, 8, fill="#ffd1df", stroke="#c4768e", stroke_width=1.5))
    out.append(steam(doc, 2, 5, (180, 250, 460, 350)))
    return g(*out)
