"""Her past: her first day at kindergarten, waving at the gate."""
from pemiart.kit import *  # noqa: F401,F403


def draw(doc):
    out = [sky(doc, [(0, "#8fcaf2"), (1, "#e6f5ff")], 300), cloud(480, 70, 1.2)]
    out.append(rect(0, 250, 640, 230, fill="#c9e6a6"))
    out.append(rect(60, 120, 380, 160, fill="#fff3d6", stroke="#c9a064", stroke_width=3))
    out.append(path("M 40,126 L 250,40 L 460,126 Z", fill="#f08a6a", stroke="#a8503a", stroke_width=3))
    for x in (90, 190, 330):
        out.append(rect(x, 160, 60, 50, fill="#bfe3f7", stroke="#c9a064", stroke_width=3))
    out.append(text(250, 112, "小太陽幼稚園", font_family=CJK, font_size=18, fill="#8a3a2a", text_anchor="middle"))
    for x in range(0, 640, 26):
        out.append(rect(x, 260, 10, 60, rx=4, fill=("#ff9fb8", "#9fd0ff", "#f7c948")[x // 26 % 3]))
    out.append(rect(0, 284, 640, 8, fill="#ffffff"))
    face = {"eyes": "smile", "mouth": "laugh", "brows": "up", "blush": 0.6}
    out.append(child(doc, 330, 250, 1.3, face, dress="#ffe27a", dress_line="#b8901a", arms="wave", hat=None))
    out.append(g(ellipse(0, -14, 56, 14, fill="#ffd84a", stroke="#b8901a", stroke_width=2),
                 path("M -40,-18 C -40,-60 40,-60 40,-18 Z", fill="#ffd84a", stroke="#b8901a", stroke_width=2),
                 transform="translate(330 140)"))
    out.append(rect(380, 270, 34, 40, rx=8, fill="#f0506e", stroke="#8c2040", stroke_width=2))
    out.append(photo(doc, "9. 1"))
    return g(*out)
