"""Her past: late nights at her desk before the big exams."""
from pemiart.kit import *  # noqa: F401,F403


def draw(doc):
    out = [rect(0, 0, 640, 480, fill="#2a2f55"),
           rect(0, 0, 640, 480, fill=doc.rad(470, 170, 330, [(0, "#ffd98a", 0.7), (0.5, "#ffc870", 0.25), (1, "#ffc870", 0)]))]
    out.append(rect(40, 40, 140, 160, fill="#101636", stroke="#c9b8d8", stroke_width=6))
    out.append(moon(doc, 110, 100, 18))
    look = {"face": {"eyes": "sleepy", "mouth": "small_o", "brows": "worried", "blush": 0.3, "extras": ["drop"]},
            "arms": "chin", "tilt": -8}
    out.append(pemi(doc, 300, 240, 1.4, look, wear="uniform"))
    # desk, books, lamp and a cup
    out.append(rect(0, 330, 640, 150, fill="#a87a52"))
    out.append(rect(0, 330, 640, 12, fill="#c99a6a"))
    for k, (c, h) in enumerate((("#f4a6b8", 20), ("#a8c8f0", 16), ("#f7d98c", 22), ("#b5dfc0", 14))):
        out.append(rect(80 - k * 4, 316 - sum(x for _, x in [("", 20), ("", 16), ("", 22), ("", 14)][:k]) - h + 14,
                        120, h, rx=2, fill=c, stroke=mix(c, "#000000", 0.35), stroke_width=1))
    out.append(path("M 540,330 L 560,200 L 520,150", fill="none", stroke="#eeeeee", stroke_width=6))
    out.append(path("M 480,136 C 490,116 540,112 552,132 L 546,160 C 520,166 496,164 480,156 Z", fill="#ffe9a0",
                    stroke="#c9a064", stroke_width=1.5))
    out.append(g(rect(400, 300, 30, 32, rx=4, fill="#ffffff", stroke="#c9b8a8", stroke_width=1.5),
                 path("M 430,308 C 442,308 442,324 430,324", fill="none", stroke="#c9b8a8", stroke_width=3),
                 path("M 410,296 c -6,-8 6,-12 0,-20 M 420,296 c -6,-8 6,-12 0,-20", fill="none", stroke="#ffffff",
                      stroke_width=2, opacity=0.6)))
    out.append(photo(doc, "1. 10"))
    return g(*out)
