"""Her past: the long dream.  A photo that is all dark; only, in the very
middle, one tiny point of light -- the end of the corridor of closed doors
she walked for three years."""
from pemiart.kit import *  # noqa: F401,F403


def draw(doc):
    cx, cy = 320, 200
    out = [rect(0, 0, 640, 480, fill="#05060c")]
    # the corridor, barely there: floor and ceiling running to the light, doors on both sides
    faint = dict(fill="none", stroke="#121526", stroke_width=2)
    out.append(path(f"M 0,480 L {cx - 6},{cy + 6} L 640,480 M 0,0 L {cx - 6},{cy - 6} L 640,0", **faint))
    for k in range(6):
        t = 0.5 ** (k * 0.55)
        x0, x1 = cx - 300 * t, cx + 300 * t
        top, bot = cy - 190 * t, cy + 260 * t
        w = 60 * t
        out.append(path(f"M {x0:.1f},{bot:.1f} L {x0:.1f},{top + 30 * t:.1f} L {x0 + w:.1f},{top + 40 * t:.1f} "
                        f"L {x0 + w:.1f},{bot - 24 * t:.1f} M {x1:.1f},{bot:.1f} L {x1:.1f},{top + 30 * t:.1f} "
                        f"L {x1 - w:.1f},{top + 40 * t:.1f} L {x1 - w:.1f},{bot - 24 * t:.1f}",
                        fill="none", stroke="#11131f", stroke_width=max(0.8, 2.5 * t)))
    # the cold rain she heard now and then
    rnd = random.Random(23)
    out.append(path("".join(f"M {rnd.uniform(0, 640):.0f},{rnd.uniform(0, 480):.0f} l -3,12 " for _ in range(60)),
                    stroke="#1c2238", stroke_width=1.2))
    # the light
    out.append(circle(cx, cy, 90, fill=doc.rad(cx, cy, 90, [(0, "#fff2c8", 0.35), (0.3, "#ffe2a0", 0.1),
                                                          (1, "#ffe2a0", 0)])))
    out.append(circle(cx, cy, 14, fill=doc.rad(cx, cy, 14, [(0, "#ffffff"), (0.4, "#fff6d8", 0.8), (1, "#fff0c0", 0)])))
    out.append(circle(cx, cy, 2.5, fill="#ffffff"))
    out.append(photo(doc, "", tint=False))
    return g(*out)
