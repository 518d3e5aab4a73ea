"""Her past: the night before 小遙's big exam.  Past eleven, 小遙 asleep on
the keyboard, a pile of reference books beside her; on the screen Pemi calls
and calls, but the speakers are off."""
from pemiart.kit import *  # noqa: F401,F403


def sleeper(doc):
    """小遙 asleep, her head on her folded arms."""
    face = {"eyes": "closed", "mouth": "small_o", "brows": "down", "blush": 0.5}
    out = []
    with outfit("tee", "xiaoyao"):
        # her back and shoulder rising behind her arms
        out.append(path("M 300,300 C 320,230 400,200 470,214 C 520,226 540,270 540,320 L 300,320 Z", fill=P.CARDIGAN,
                        stroke=P.CARDIGAN_LINE, stroke_width=2))
        out.append(path("M 460,220 C 500,236 520,270 524,320 L 540,320 C 540,270 520,226 470,214 Z",
                        fill=P.CARDIGAN_SHADE))
        hd = g(head.head_back(doc), head.face_shape(doc), head.cheeks(doc, face), head.nose(), head.mouth(doc, face),
               head.eyes(doc, face), head.front_hair(doc), head.brows(face),
               transform="translate(372 262) rotate(-72) scale(0.78)")
        out.append(hd)
        # her arms folded on the keyboard, the head on them
        for y, x0, x1 in ((318, 250, 470), (330, 290, 520)):
            out.append(path(f"M {x0},{y - 14} L {x1},{y - 16} C {x1 + 14},{y - 14} {x1 + 14},{y + 12} {x1},{y + 12} "
                            f"L {x0},{y + 14} C {x0 - 12},{y + 12} {x0 - 12},{y - 12} {x0},{y - 14} Z", fill=P.SKIN,
                            stroke=P.SKIN_LINE, stroke_width=1.5))
        # the short sleeves of her T-shirt
        for y, x1 in ((318, 470), (330, 520)):
            out.append(path(f"M {x1 - 34},{y - 18} L {x1 + 6},{y - 20} C {x1 + 22},{y - 16} {x1 + 22},{y + 14} "
                            f"{x1 + 6},{y + 16} L {x1 - 34},{y + 18} C {x1 - 40},{y + 8} {x1 - 40},{y - 8} {x1 - 34},{y - 18} Z",
                            fill=P.CARDIGAN, stroke=P.CARDIGAN_LINE, stroke_width=1.5))
    return g(*out)


def draw(doc):
    out = [rect(0, 0, 640, 480, fill="#262b4a"),
           rect(0, 0, 640, 480, fill=doc.rad(560, 150, 380, [(0, "#ffd98a", 0.7), (0.5, "#ffc870", 0.25),
                                                          (1, "#ffc870", 0)]))]
    # the night window and the clock: 11 o'clock
    out.append(rect(40, 40, 130, 150, fill="#101636", stroke="#8a7a98", stroke_width=6))
    out.append(moon(doc, 110, 96, 16))
    out.append(g(circle(0, 0, 26, fill="#ffffff", stroke="#c98a6a", stroke_width=4),
                 path("M 0,0 L 0,-18 M 0,0 L -8,-5", stroke="#3a2a2a", stroke_width=2.5, stroke_linecap="round"),
                 transform="translate(250 80)"))
    # the lamp
    out.append(path("M 600,300 L 610,150 L 560,110", fill="none", stroke="#eeeeee", stroke_width=6))
    out.append(path("M 510,96 C 520,76 570,72 582,92 L 576,120 C 550,126 526,124 510,116 Z", fill="#ffe9a0",
                    stroke="#c9a064", stroke_width=1.5))
    # the desk
    out.append(rect(0, 300, 640, 180, fill="#a87a52"))
    out.append(rect(0, 296, 640, 10, fill="#c99a6a"))
    # the laptop, its screen turned a little to us: Pemi calling
    out.append(path("M 60,300 L 250,300 L 270,330 L 40,330 Z", fill="#9aa0a8", stroke="#4a4e56", stroke_width=2))
    out.append(path("M 70,300 L 240,300 L 250,160 L 80,170 Z", fill="#8a9098", stroke="#3e424a", stroke_width=2))
    out.append(path("M 80,292 L 232,292 L 240,172 L 90,180 Z", fill="#dfe9f6"))
    look = {"face": {"eyes": "squeeze", "mouth": "laugh", "brows": "worried", "blush": 0.7, "extras": ["sweat"]},
            "arms": "cheeks"}
    out.append(g(pemi(doc, 160, 250, 0.42, look), clip_path=doc.clip(path("M 80,292 L 232,292 L 240,172 L 90,180 Z"))))
    out.append(g(rect(-40, -14, 80, 24, rx=10, fill="#ffffff", stroke="#f0506e", stroke_width=1.5),
                 text(0, 3, "小遙，起來！", font_family=CJK, font_size=11, fill="#f0506e", text_anchor="middle"),
                 transform="translate(168 196) rotate(-3)"))
    out.append(g(rect(-9, -8, 18, 16, rx=2, fill="#f0506e"), path("M -4,-4 L 4,4 M 4,-4 L -4,4", stroke="#ffffff",
                                                                   stroke_width=2),
                 transform="translate(222 282)"))
    # the keyboard she fell asleep on
    out.append(path("M 230,312 L 560,306 L 574,340 L 220,348 Z", fill="#e8eaee", stroke="#6a6e76", stroke_width=2))
    out.append(path(" ".join(f"M {236 + i * 22},{334 - i * 0.2} l 14,0" for i in range(15)), stroke="#9aa0a8",
                    stroke_width=6))
    out.append(sleeper(doc))
    # the pile of reference books, a pencil, a cup
    y = 300
    for k, (c, h, w) in enumerate((("#f4a6b8", 22, 120), ("#a8c8f0", 18, 112), ("#f7d98c", 24, 124),
                                    ("#b5dfc0", 16, 110), ("#d2b6ee", 20, 118))):
        y -= h
        out.append(rect(520 - w / 2 + (k % 2) * 6, y, w, h, rx=2, fill=c, stroke=mix(c, "#000000", 0.35),
                        stroke_width=1.2))
        out.append(rect(520 - w / 2 + (k % 2) * 6 + 8, y + h / 2 - 2, 30, 4, fill="#ffffff", opacity=0.7))
    out.append(text(524, 258, "數學", font_family=CJK, font_size=12, fill="#7a5a2a", text_anchor="middle"))
    out.append(path("M 330,350 L 420,340", stroke="#f7c948", stroke_width=6, stroke_linecap="round"))
    out.append(path("M 420,340 L 430,339", stroke="#3a2a2a", stroke_width=3, stroke_linecap="round"))
    for i, (x, y, s) in enumerate(((400, 220, 10), (418, 198, 13), (440, 172, 16))):
        out.append(path(f"M {x},{y} L {x + s},{y} L {x},{y + s} L {x + s},{y + s}", fill="none", stroke="#c9d4ff",
                        stroke_width=2.4, stroke_linejoin="round"))
    out.append(photo(doc, " 5.19"))
    return g(*out)
