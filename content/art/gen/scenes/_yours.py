"""Your room at night, the evening you brought her home: shared by the
prologue pictures that show it."""
from pemiart.kit import *  # noqa: F401,F403


def your_room(doc, lamp, window, desk_y, seed, drops):
    """Dark walls warmed by the lamp at `lamp` (x, y, radius, strength), the
    rainy window at `window` (x, y, w, h) and the desk's top at desk_y."""
    lx, ly, lr, la = lamp
    wx, wy, ww, wh = window
    rnd = random.Random(seed)
    rain = "".join(f"M {rnd.uniform(wx + 4, wx + ww - 4):.0f},{rnd.uniform(wy + 4, wy + wh - 4):.0f} l -2,7 "
                   for _ in range(drops))
    return [rect(0, 0, 640, 480, fill="#36304a"),
            rect(0, 0, 640, 480, fill=doc.rad(lx, ly, lr, [(0, "#ffd59a", la), (1, "#ffd59a", 0)])),
            rect(wx, wy, ww, wh, fill="#1e2744", stroke="#6a5a70", stroke_width=6),
            path(rain, stroke="#9fb0d8", stroke_width=1.2, opacity=0.6),
            rect(0, desk_y + 8, 640, 480 - desk_y, fill="#a87a52"),
            rect(0, desk_y, 640, 12, fill="#c99a6a")]
