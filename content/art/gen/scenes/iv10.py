"""萬聖節 (October 30): a little witch with a pumpkin lantern and sweets."""
from pemiart.kit import *  # noqa: F401,F403


def pumpkin(x, y, s):
    return g(ellipse(x - 16 * s, y, 20 * s, 24 * s, fill="#f0923a", stroke="#9a4a10", stroke_width=1.5),
             ellipse(x + 16 * s, y, 20 * s, 24 * s, fill="#f0923a", stroke="#9a4a10", stroke_width=1.5),
             ellipse(x, y, 22 * s, 26 * s, fill="#f7a54a", stroke="#9a4a10", stroke_width=1.5),
             path(f"M {x - 14 * s},{y - 6 * s} l 6,-8 l 6,8 Z M {x + 2 * s},{y - 6 * s} l 6,-8 l 6,8 Z "
                  f"M {x - 16 * s},{y + 8 * s} q {16 * s},{12 * s} {32 * s},0 l -6,4 l -5,-4 l -5,4 l -5,-4 l -5,4 Z",
                  fill="#ffe27a"),
             path(f"M {x},{y - 26 * s} q 2,-10 8,-12", stroke="#5d7a2e", stroke_width=4 * s, fill="none"))


def draw(doc):
    out = [sky(doc, [(0, "#22163f"), (0.6, "#4b2f6e"), (1, "#a0508a")]), stars(10, 40, 240),
           moon(doc, 110, 90, 40)]
    for k, (x, y) in enumerate(((200, 60), (260, 96), (520, 70), (580, 130))):
        out.append(path(f"M {x},{y} q 6,-8 12,0 q 4,-4 6,0 q 2,-4 6,0 q 6,-8 12,0 q -10,4 -18,10 q -8,-6 -18,-10 Z",
                        fill="#1a1030"))
    out.append(path("M 0,330 C 200,310 420,330 640,316 L 640,480 L 0,480 Z", fill="#2a1a3a"))
    out.append(pumpkin(80, 340, 1.6))
    out.append(pumpkin(560, 360, 1.3))
    look = {"face": {"eyes": "wink", "mouth": "grin", "brows": "up", "blush": 0.55}, "arms": "point_up", "tilt": 4}
    out.append(pemi(doc, 330, 250, 1.4, look, wear="witch", hat="witch"))
    for k, (x, y, c) in enumerate(((150, 230, "#ff8fab"), (520, 220, "#9fd0ff"), (480, 300, "#f7c948"),
                                   (170, 300, "#b5dfbe"))):
        out.append(g(rect(-8, -6, 16, 12, rx=3, fill=c), path("M -8,0 L -16,-6 L -16,6 Z M 8,0 L 16,-6 L 16,6 Z",
                                                              fill=c), transform=f"translate({x} {y}) rotate({k * 30})"))
    return g(*out)
