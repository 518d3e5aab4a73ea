"""白色情人節 (March 14): she got a white gift box, and baby's breath all around."""
from pemiart.kit import *  # noqa: F401,F403


def draw(doc):
    out = [sky(doc, [(0, "#cfe6fb"), (1, "#f6fbff")]),
           bokeh(doc, 5, 26, ("#ffffff", "#dbeaff", "#fff4fb"), rmin=12, rmax=50)]
    for i in range(70):
        x = (i * 97) % 640
        y = 300 + (i * 53) % 180
        out.append(circle(x, y, 4 + i % 3, fill="#ffffff", stroke="#dde6f2", stroke_width=1))
    look = {"face": {"eyes": "sparkle", "mouth": "open", "brows": "up", "blush": 0.8}, "arms": "clasp", "tilt": -6}
    out.append(pemi(doc, 330, 232, 1.5, look))
    out.append(g(rect(-40, -30, 80, 60, rx=4, fill="#ffffff", stroke="#a9b8d6", stroke_width=2),
                 rect(-44, -36, 88, 14, rx=3, fill="#f6f9ff", stroke="#a9b8d6", stroke_width=2),
                 rect(-6, -36, 12, 66, fill="#8fb7e8"),
                 path("M 0,-36 C -22,-62 -40,-44 -16,-36 Z M 0,-36 C 22,-62 40,-44 16,-36 Z", fill="#8fb7e8",
                      stroke="#4d6fa6", stroke_width=1.5),
                 transform="translate(322 318) rotate(-4)"))
    out.append(petals(13, 20, "#ffffff", (0, 0, 640, 330), 4))
    return g(*out)
