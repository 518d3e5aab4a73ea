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


def screen_edge(doc, bottom=34):
    """The frame of your screen round a scene, seen from your chair: a thin
    dark bezel, deeper at the bottom, and a faint sheen on the glass, so
    what stands in front of it is on your side."""
    return [path(f"M 0,0 L 640,0 L 640,480 L 0,480 Z M 10,10 L 10,{470 - bottom} L 630,{470 - bottom} L 630,10 Z",
                 fill=doc.lin(0, 0, 0, 480, [(0, "#3a3d46"), (1, "#24262d")]), fill_rule="evenodd"),
            rect(10, 10, 620, 460 - bottom, fill="none", stroke="#15161b", stroke_width=2),
            path(f"M 420,10 L 480,10 L 330,{470 - bottom} L 270,{470 - bottom} Z", fill="#ffffff", opacity=0.06),
            circle(320, 480 - bottom / 2, 3, fill="#7ad0ff", opacity=0.8)]


def steam_(x, y, h=60, n=3, gap=18, col="#ffffff", width=6, opacity=0.6):
    """Wisps of steam rising from (x, y)."""
    x0 = x - gap * (n - 1) / 2
    return g(*(path(f"M {x0 + k * gap},{y} C {x0 + k * gap - 12},{y - h * 0.45} {x0 + k * gap + 12},{y - h * 0.7} "
                    f"{x0 + k * gap},{y - h}", fill="none", stroke=col, stroke_width=width, stroke_linecap="round")
               for k in range(n)), opacity=opacity)
