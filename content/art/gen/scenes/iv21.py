"""Her past: the rainy season.  Rain on the window; the hospital's
appointment slip held by a magnet beside the screen; 外婆 in her chair by
the window, a whole afternoon long."""
from pemiart.kit import *  # noqa: F401,F403
from scenes.iv19 import rattan_chair, grille_window


def draw(doc):
    out = [rect(0, 0, 640, 480, fill="#cfc6bc"),
           path("".join(f"M {x},0 L {x},320 " for x in range(20, 640, 60)), stroke="#c2b8ac", stroke_width=3)]
    # the window: grey sky and rain
    out.append(grille_window(doc, 300, 30, 300, 250, [(0, "#8e98a8"), (1, "#b8c0ca")], "#8a7a62", bars=26))
    rnd = random.Random(21)
    out.append(path("".join(f"M {rnd.uniform(300, 600):.0f},{rnd.uniform(30, 280):.0f} l -4,14 " for _ in range(90)),
                    stroke="#ffffff", stroke_width=1.3, opacity=0.7))
    for _ in range(14):
        x, y = rnd.uniform(310, 590), rnd.uniform(40, 270)
        out.append(path(f"M {x:.0f},{y:.0f} c 2,6 3,12 1,{rnd.uniform(14, 30):.0f}", fill="none", stroke="#dfe6ee",
                        stroke_width=2.2, opacity=0.8))
    out.append(rect(0, 330, 640, 150, fill="#a89078"))
    # 外婆 in her chair by the window, looking out at the rain
    out.append(g(rattan_chair(doc), transform="translate(330 160) scale(0.6)"))
    look = {"pose": "chair", "face": {"eyes": "half", "gaze": (6, -2), "mouth": "tiny", "brows": "worried",
                                      "blush": 0.2}, "arms": "lap", "turn": -1, "tilt": 4}
    out.append(person(doc, 510, 470, 0.58, look, wear="granny", who="waipo"))
    # the desk in front, the laptop with the slip held by a magnet beside its screen
    out.append(rect(0, 300, 300, 180, fill="#8a6448"))
    out.append(rect(0, 294, 300, 10, fill="#a87a58"))
    out.append(path("M 30,300 L 230,300 L 250,322 L 10,322 Z", fill="#9aa0a8", stroke="#4a4e56", stroke_width=2))
    out.append(path("M 40,300 L 220,300 L 226,150 L 46,156 Z", fill="#8a9098", stroke="#3e424a", stroke_width=2))
    out.append(path("M 52,292 L 214,292 L 218,164 L 56,170 Z", fill="#dfe6ee"))
    look = {"face": {"eyes": "sad", "mouth": "frown", "brows": "worried", "blush": 0.3}, "arms": "chest"}
    out.append(g(pemi(doc, 140, 252, 0.42, look), clip_path=doc.clip(path("M 52,292 L 214,292 L 218,164 L 56,170 Z"))))
    out.append(g(rect(-40, -50, 80, 100, fill="#ffffff", stroke="#b8b0a0", stroke_width=1.5),
                 rect(-40, -50, 80, 18, fill="#6fb0a0"),
                 text(0, -37, "回診預約單", font_family=CJK, font_size=10, fill="#ffffff", text_anchor="middle"),
                 text(0, -14, "6月10日", font_family=CJK, font_size=12, fill="#3a3a3a", text_anchor="middle"),
                 text(0, 4, "上午 9:30", font_family=CJK, font_size=11, fill="#3a3a3a", text_anchor="middle"),
                 path("M -30,18 L 30,18 M -30,28 L 20,28 M -30,38 L 26,38", stroke="#c9c2b4", stroke_width=2),
                 circle(0, -50, 9, fill="#f0506e", stroke="#8c2040", stroke_width=1.5),
                 circle(-3, -53, 3, fill="#ffffff", opacity=0.7),
                 transform="translate(268 150) rotate(6)"))
    # her medicine and a glass of water
    out.append(g(rect(236, 262, 40, 30, rx=3, fill="#ffffff", stroke="#b8b0a0", stroke_width=1.5),
                 text(256, 282, "藥", font_family=CJK, font_size=14, fill="#3f8a5a", text_anchor="middle"),
                 rect(250, 230, 22, 34, rx=3, fill="#dff0fb", stroke="#8fb7d8", stroke_width=1.5, opacity=0.9)))
    out.append(rect(0, 0, 640, 480, fill="#6a7890", opacity=0.12))
    out.append(photo(doc, " 6. 3"))
    return g(*out)
