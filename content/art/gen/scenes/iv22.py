"""Her past: the last good night.  外婆's hand rests lightly on the keyboard
under the line she typed with one finger; in the corner, boxes half packed
for her move."""
from pemiart.kit import *  # noqa: F401,F403


def old_hand():
    """外婆's right hand, fingers resting on the keys, a jade bangle at the wrist."""
    with outfit("granny", "waipo"):
        S = dict(fill=P.SKIN, stroke=P.SKIN_LINE, stroke_width=2, stroke_linejoin="round")
        out = [path("M 500,560 C 450,440 420,380 400,350 L 470,330 C 510,370 570,440 640,560 Z", fill=P.CARDIGAN,
                    stroke=P.CARDIGAN_LINE, stroke_width=2),
               path("M 404,352 C 380,330 350,318 320,318 C 296,318 276,326 262,340 C 256,350 262,356 272,352 "
                    "C 280,348 290,346 300,348 C 290,356 280,366 276,378 C 274,386 282,390 290,384 "
                    "C 298,374 306,368 316,366 C 312,376 310,388 312,396 C 314,404 324,404 326,396 "
                    "C 328,386 332,378 338,372 C 340,382 344,390 350,394 C 356,398 364,394 362,386 "
                    "C 360,376 362,368 370,364 L 440,356 Z", **S),
               path("M 300,348 C 310,346 318,346 326,348 M 316,366 C 324,364 332,366 338,372",
                    fill="none", stroke=P.SKIN_LINE, stroke_width=1.2, opacity=0.6),
               path("M 360,330 C 376,326 392,330 400,336 M 356,340 C 370,338 384,342 394,348", fill="none",
                    stroke=P.SKIN_SHADE, stroke_width=2),
               # the bangle
               path("M 396,340 C 404,326 430,318 446,328 C 454,344 446,364 432,370 C 414,376 396,360 396,340 Z",
                    fill="none", stroke="#7fc4a0", stroke_width=8),
               path("M 404,334 C 412,326 426,322 436,326", fill="none", stroke="#c8f0d8", stroke_width=2)]
    return g(*out)


def draw(doc):
    out = [rect(0, 0, 640, 480, fill="#3a2e38"),
           rect(0, 0, 640, 480, fill=doc.rad(260, 120, 420, [(0, "#ffd9a0", 0.45), (1, "#ffd9a0", 0)]))]
    # the boxes in the corner, half packed
    for x, y, w, h, label in ((440, 40, 150, 110, "衣服"), (500, 130, 130, 96, "相簿")):
        out.append(g(rect(x, y, w, h, fill="#d9a86e", stroke="#8a5e30", stroke_width=2),
                     path(f"M {x},{y} L {x - 20},{y - 26} L {x + w - 30},{y - 26} L {x + w},{y} Z", fill="#e8ba80",
                          stroke="#8a5e30", stroke_width=2),
                     rect(x + 20, y + 30, 60, 24, fill="#fffdf0", opacity=0.9),
                     text(x + 50, y + 47, label, font_family=CJK, font_size=14, fill="#5a3a1a", text_anchor="middle")))
    out.append(g(rect(474, 24, 40, 30, fill="#f3ead8", stroke="#a08a68", stroke_width=1.5),
                 rect(520, 18, 44, 36, fill="#9a4a5a", stroke="#4a1a26", stroke_width=1.5)))
    # the laptop's screen: the line she typed
    out.append(path("M 40,40 L 420,30 L 430,250 L 30,262 Z", fill="#8a9098", stroke="#3e424a", stroke_width=2))
    scr = "M 54,52 L 408,44 L 416,238 L 46,248 Z"
    out.append(path(scr, fill="#eef2f8"))
    look = {"face": {"eyes": "closed", "mouth": "smile", "brows": "worried", "blush": 0.5}, "arms": "clasp"}
    out.append(g(pemi(doc, 350, 190, 0.5, look), clip_path=doc.clip(path(scr))))
    out.append(g(rect(0, 0, 250, 70, rx=6, fill="#ffffff", stroke="#9aa6c8", stroke_width=1.5),
                 text(14, 30, "乖孫，晚安。", font_family=CJK, font_size=20, fill="#3a3a4a"),
                 text(14, 58, "要找到好人家喔。", font_family=CJK, font_size=20, fill="#3a3a4a"),
                 rect(176, 44, 2, 18, fill="#3a3a4a"),
                 transform="translate(66 100) rotate(-1.5)"))
    # the keyboard, and her hand on it
    out.append(path("M 30,262 L 430,250 L 560,480 L -60,480 Z", fill="#9aa0a8", stroke="#4a4e56", stroke_width=2))
    for r in range(5):
        y0 = 276 + r * 38
        for c in range(11):
            x = 40 + c * 38 - r * 9 + (r * r) * 0.8
            w = 30 + r * 2.5
            out.append(rect(x, y0, w, 28 + r * 2, rx=4, fill="#e8eaee", stroke="#6a6e76", stroke_width=1.2))
    out.append(g(old_hand(), transform="translate(-10 -62)"))
    out.append(photo(doc, "10.21"))
    return g(*out)
