"""Her past: collecting shells on the beach at sunset."""
from pemiart.kit import *  # noqa: F401,F403


def shell(x, y, s, c):
    return g(path(f"M {x},{y} L {x - 12 * s},{y - 14 * s} C {x - 10 * s},{y - 22 * s} {x + 10 * s},{y - 22 * s} "
                  f"{x + 12 * s},{y - 14 * s} Z", fill=c, stroke=mix(c, "#000000", 0.35), stroke_width=1.2),
             path(f"M {x},{y} L {x - 6 * s},{y - 18 * s} M {x},{y} L {x},{y - 20 * s} M {x},{y} L {x + 6 * s},{y - 18 * s}",
                  stroke=mix(c, "#000000", 0.3), stroke_width=1))


def draw(doc):
    out = [sky(doc, [(0, "#7d79c4"), (0.5, "#f3a08a"), (1, "#ffd08a")], 260),
           circle(460, 230, 44, fill=doc.rad(460, 230, 44, [(0, "#fff4c8"), (0.5, "#ffc070", 0.9), (1, "#ffc070", 0)]))]
    out.append(rect(0, 230, 640, 90, fill=doc.lin(0, 230, 0, 320, [(0, "#e89a8a"), (1, "#f7c4a0")])))
    out.append(path("M 400,240 L 520,240 L 560,320 L 360,320 Z", fill="#fff0c0", opacity=0.4))
    out.append(path("M 0,310 C 220,300 420,318 640,304 L 640,480 L 0,480 Z", fill="#f2cf9e"))
    out.append(path("M 0,310 C 220,300 420,318 640,304", stroke="#ffffff", stroke_width=5, fill="none", opacity=0.7))
    face = {"eyes": "open", "gaze": (0, 3), "mouth": "open", "brows": "up", "blush": 0.6}
    out.append(child(doc, 300, 250, 1.3, face, dress="#ffffff", dress_line="#9aa6c8", arms="hold", hat="straw"))
    out.append(shell(300, 322, 1.4, "#ffb3c8"))
    for x, y, c in ((120, 420, "#ffd6a0"), (180, 380, "#ffffff"), (460, 400, "#ffb3c8"), (540, 440, "#e6d6ff")):
        out.append(shell(x, y, 1.2, c))
    out.append(photo(doc, "8. 14"))
    return g(*out)
