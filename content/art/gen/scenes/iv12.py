"""聖誕節 (December 24-25): the tree lit up in her room, a present for you."""
from pemiart.kit import *  # noqa: F401,F403


def draw(doc):
    out = [rect(0, 0, 640, 480, fill="#3a2a4a"),
           rect(0, 0, 640, 480, fill=doc.rad(320, 200, 420, [(0, "#ffcf8a", 0.5), (1, "#ffcf8a", 0)]))]
    # window with falling snow
    out.append(rect(40, 40, 150, 180, fill="#1a2450", stroke="#fff7ee", stroke_width=8))
    out.append(snow(1, 50, (44, 44, 186, 216)))
    out.append(path("M 115,40 L 115,220 M 40,130 L 190,130", stroke="#fff7ee", stroke_width=6))
    # the tree
    for k, (y, w) in enumerate(((100, 70), (160, 110), (230, 150))):
        out.append(path(f"M 500,{y - 70} L {500 + w},{y + 20} L {500 - w},{y + 20} Z", fill="#3f9e62",
                        stroke="#1f6a3a", stroke_width=2))
    out.append(rect(488, 250, 24, 40, fill="#8a5a3a"))
    out.append(head._star(500, 32, 20, "#ffe27a", stroke="#c9a020", stroke_width=1.5))
    rnd = random.Random(12)
    for _ in range(34):
        y = rnd.uniform(60, 240)
        half = (y - 40) * 0.62
        x = rnd.uniform(500 - half, 500 + half)
        c = rnd.choice(("#ff6f6f", "#f7c948", "#9fd0ff", "#ffffff", "#ff9fd8"))
        out.append(circle(x, y, 6, fill=doc.rad(x, y, 6, [(0, c), (0.5, c, 0.8), (1, c, 0)])))
    for x, w, c in ((420, 60, "#f0506e"), (560, 50, "#8fb7e8"), (480, 70, "#f7c948")):
        out.append(g(rect(x - w / 2, 300, w, 44, fill=c, stroke=mix(c, "#000000", 0.35), stroke_width=1.5),
                     rect(x - 4, 300, 8, 44, fill="#ffffff"), rect(x - w / 2, 316, w, 8, fill="#ffffff")))
    out.append(rect(0, 340, 640, 140, fill="#8a5a4a"))
    look = {"face": {"eyes": "open", "mouth": "open", "brows": "up", "blush": 0.7}, "arms": "clasp", "tilt": 6}
    out.append(pemi(doc, 250, 244, 1.4, look, wear="xmas", hat="santa"))
    out.append(g(rect(-30, -24, 60, 48, rx=3, fill="#3f9e62", stroke="#14502c", stroke_width=2),
                 rect(-5, -24, 10, 48, fill="#f0506e"), rect(-30, -4, 60, 9, fill="#f0506e"),
                 path("M 0,-24 C -18,-44 -30,-30 -12,-24 Z M 0,-24 C 18,-44 30,-30 12,-24 Z", fill="#f0506e",
                      stroke="#8c2040", stroke_width=1.5),
                 transform="translate(236 330) rotate(-5)"))
    return g(*out)
