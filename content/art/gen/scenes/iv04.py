"""清明 / 春遊 (an April weekend): a picnic under the azaleas, a kite in the sky."""
from pemiart.kit import *  # noqa: F401,F403


def draw(doc):
    out = [sky(doc, [(0, "#8fcaf2"), (1, "#e8f6ff")], 300), cloud(120, 70, 1.2), cloud(480, 50, 0.9)]
    # kite
    out.append(g(path("M 0,-30 L 22,0 L 0,34 L -22,0 Z", fill="#ff8fab", stroke="#c2365a", stroke_width=1.5),
                 path("M 0,-30 L 0,34 M -22,0 L 22,0", stroke="#ffffff", stroke_width=1.5),
                 path("M 0,34 C 10,60 -10,80 4,110 C 10,130 -6,150 10,170", fill="none", stroke="#c2365a",
                      stroke_width=1.2),
                 *[path(f"M {-4 + (k % 2) * 8},{60 + k * 24} l 6,4 l -6,4 Z", fill="#f7c948") for k in range(4)],
                 transform="translate(520 110) rotate(14)"))
    out.append(hills(doc, 250, "#b5e0a5", "#9fd39a", 4))
    for x, s in ((60, 1.0), (600, 1.1)):
        out.append(tree(x, 240, s, leaf="#9fd39a", blossom="#ff9fc0", seed=x))
    # azalea bushes
    for x in range(-20, 700, 70):
        out.append(ellipse(x, 300, 50, 26, fill="#7fbf80"))
        for k in range(9):
            out.append(circle(x - 36 + k * 9, 290 + (k * 7) % 16, 5, fill=("#ff6f9a", "#ffb3c8", "#ffffff")[k % 3]))
    out.append(rect(0, 310, 640, 170, fill="#a9dc8f"))
    # picnic cloth and basket
    out.append(path("M 60,380 L 580,370 L 640,480 L 0,480 Z", fill="#ffffff"))
    for k in range(0, 12):
        out.append(path(f"M {40 + k * 50},{378 - k * 0.4} L {k * 56 - 10},480", stroke="#ff9fb8", stroke_width=10,
                        opacity=0.6))
    look = {"face": {"eyes": "smile", "mouth": "laugh", "brows": "up", "blush": 0.55}, "arms": "wave", "tilt": 4}
    out.append(pemi(doc, 300, 236, 1.35, look, wear="dress", hat="straw"))
    out.append(g(rect(470, 330, 90, 56, rx=8, fill="#e2b878", stroke="#9a6a32", stroke_width=2),
                 path("M 480,334 C 484,296 546,296 550,334", fill="none", stroke="#9a6a32", stroke_width=5),
                 rect(474, 326, 82, 12, fill="#ff9fb8"), circle(492, 324, 8, fill="#ff6f6f"),
                 circle(508, 322, 8, fill="#ffd36a")))
    out.append(petals(8, 24, "#ffb3c8", (0, 0, 640, 360), 5))
    return g(*out)
