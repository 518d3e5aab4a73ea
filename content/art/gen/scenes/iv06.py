"""端午 (a June weekend): dragon boats on the river, a rice dumpling in her hands."""
from pemiart.kit import *  # noqa: F401,F403


def boat(x, y, s, col):
    out = [path(f"M {x - 120 * s},{y} C {x - 60 * s},{y + 18 * s} {x + 60 * s},{y + 18 * s} {x + 110 * s},{y} "
                f"L {x + 130 * s},{y - 30 * s} L {x + 118 * s},{y - 10 * s} L {x - 120 * s},{y - 8 * s} Z",
                fill=col, stroke="#5a2a1a", stroke_width=1.5),
           path(f"M {x + 118 * s},{y - 10 * s} C {x + 140 * s},{y - 40 * s} {x + 160 * s},{y - 36 * s} {x + 150 * s},{y - 20 * s}",
                fill="none", stroke="#f7c948", stroke_width=4 * s)]
    for k in range(7):
        px = x - 90 * s + k * 28 * s
        out.append(circle(px, y - 16 * s, 5 * s, fill="#6a3a2a"))
        out.append(path(f"M {px},{y - 12 * s} L {px - 14 * s},{y + 14 * s}", stroke="#8a5a3a", stroke_width=2 * s))
    return g(*out)


def draw(doc):
    out = [sky(doc, [(0, "#7cc2ef"), (1, "#dff2fb")], 260), cloud(100, 60, 1.1), cloud(540, 90, 1.3)]
    out.append(hills(doc, 200, "#8ec79a", "#76b685", 6))
    out.append(rect(0, 230, 640, 250, fill=doc.lin(0, 230, 0, 480, [(0, "#6fb7d9"), (1, "#a9dcef")])))
    for y in (250, 272, 300, 336):
        out.append(path(f"M 0,{y} C 100,{y - 4} 200,{y + 4} 320,{y} C 440,{y - 4} 540,{y + 4} 640,{y}",
                        stroke="#ffffff", stroke_width=1.5, fill="none", opacity=0.5))
    out.append(boat(150, 262, 0.8, "#e8505a"))
    out.append(boat(500, 290, 0.95, "#3f9e62"))
    look = {"face": {"eyes": "open", "mouth": "grin", "brows": "up", "blush": 0.5}, "arms": "clasp", "tilt": 5}
    out.append(pemi(doc, 320, 250, 1.4, look, wear="summer"))
    # a rice dumpling, and a fragrant sachet hanging from it
    out.append(g(path("M 0,-34 L 30,22 L -30,22 Z", fill="#8cc06a", stroke="#4a7a2a", stroke_width=2),
                 path("M -14,-6 L 18,10 M -22,10 L 24,-2", stroke="#c9a064", stroke_width=3),
                 path("M 0,-34 L -6,-48", stroke="#c9a064", stroke_width=2),
                 transform="translate(308 326)"))
    out.append(g(path("M 0,0 C -14,-14 -14,-26 0,-20 C 14,-26 14,-14 0,0 Z", fill="#f0506e", stroke="#8c2040",
                      stroke_width=1.2), path("M 0,0 L 0,14", stroke="#f7c948", stroke_width=3),
                 transform="translate(350 360)"))
    return g(*out)
