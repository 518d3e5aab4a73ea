"""Her past: her first bicycle, with training wheels, in the park."""
from pemiart.kit import *  # noqa: F401,F403


def wheel(x, y, r):
    return g(circle(x, y, r, fill="none", stroke="#3a3a4a", stroke_width=4),
             path(" ".join(f"M {x},{y} L {x + r * math.cos(a):.1f},{y + r * math.sin(a):.1f}"
                           for a in [k * math.pi / 4 for k in range(8)]), stroke="#9a9aa6", stroke_width=1.2))


def draw(doc):
    out = [sky(doc, [(0, "#9fd3f5"), (1, "#eaf7ff")], 300), cloud(130, 80, 1.1)]
    out.append(hills(doc, 240, "#a9dc8f", "#94cf7c", 14))
    out.append(tree(90, 250, 1.3, seed=4))
    out.append(tree(560, 240, 1.1, seed=5))
    out.append(path("M 0,400 C 200,360 440,380 640,350 L 640,440 C 440,460 200,450 0,480 Z", fill="#e8d8b8"))
    # the bicycle
    bike = g(wheel(250, 380, 44), wheel(410, 380, 44), wheel(226, 398, 14), wheel(276, 398, 14),
             path("M 250,380 L 320,330 L 410,380 M 320,330 L 300,300 M 320,330 L 390,320 L 410,380 M 390,320 L 398,290",
                  fill="none", stroke="#f0506e", stroke_width=7, stroke_linecap="round", stroke_linejoin="round"),
             path("M 384,288 L 414,284", stroke="#3a3a4a", stroke_width=6, stroke_linecap="round"),
             ellipse(300, 298, 18, 6, fill="#3a3a4a"),
             rect(388, 294, 22, 16, rx=3, fill="#ffffff", stroke="#9a9aa6", stroke_width=1.5))
    out.append(bike)
    face = {"eyes": "open", "gaze": (2, 0), "mouth": "grin", "brows": "up", "blush": 0.6}
    out.append(child(doc, 170, 272, 1.05, face, dress="#9fd0ff", dress_line="#4d86ad", arms="wave"))
    out.append(photo(doc, "4. 6"))
    return g(*out)
