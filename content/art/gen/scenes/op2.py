"""Prologue 2: a misunderstanding at the door, and a slap: 「你、你在看哪裡啦！」"""
from pemiart.kit import *  # noqa: F401,F403


def draw(doc):
    out = [rect(0, 0, 640, 480, fill="#ffe6ee")]
    rays = []
    for k in range(36):
        a = k * math.pi / 18
        b = a + math.pi / 36
        rays.append(f"M 320,220 L {320 + 700 * math.cos(a):.0f},{220 + 700 * math.sin(a):.0f} "
                    f"L {320 + 700 * math.cos(b):.0f},{220 + 700 * math.sin(b):.0f} Z")
    out.append(path(" ".join(rays), fill="#ffc2d4"))
    look = {"face": {"eyes": "squeeze", "mouth": "teeth", "brows": "angry", "blush": 1.0, "lines": True,
                     "extras": ["anger"]}, "arms": "surprise", "tilt": -8}
    out.append(pemi(doc, 320, 244, 1.45, look, wear="coat"))
    out.append(g(path("M 0,-60 L 14,-14 L 60,-20 L 22,8 L 40,52 L 0,24 L -40,52 L -22,8 L -60,-20 L -14,-14 Z",
                      fill="#fff27a", stroke="#e8a020", stroke_width=3),
                 text(0, 14, "啪!", font_family=CJK, font_size=30, fill="#e8404a", text_anchor="middle"),
                 transform="translate(120 110) rotate(-12)"))
    return g(*out)
