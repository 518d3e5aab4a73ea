"""Her past: 外婆's eightieth birthday.  A screenshot of the video call she
arranged: on the left 外婆 with a little cake, in the small window on the
right 小遙, up in the middle of her night abroad, singing through her tears."""
from pemiart.kit import *  # noqa: F401,F403


def cake(doc):
    return g(ellipse(0, 30, 60, 10, fill="#ffffff", stroke="#c9b8a8", stroke_width=1.5),
             rect(-46, 0, 92, 30, fill="#fff4e6", stroke="#c9a88a", stroke_width=1.5),
             ellipse(0, 0, 46, 10, fill="#ffffff", stroke="#c9a88a", stroke_width=1.5),
             *[circle(x, -2, 4, fill="#ff4a6a") for x in (-30, -10, 10, 30)],
             text(-10, -8, "8", font_family=LATIN, font_size=26, font_weight="bold", fill="#f7c948", stroke="#b8901a",
                  stroke_width=1, text_anchor="middle"),
             text(12, -8, "0", font_family=LATIN, font_size=26, font_weight="bold", fill="#f7c948", stroke="#b8901a",
                  stroke_width=1, text_anchor="middle"),
             ellipse(-10, -40, 4, 7, fill="#ffd44a"), ellipse(12, -40, 4, 7, fill="#ffd44a"),
             circle(0, -40, 26, fill=doc.rad(0, -40, 26, [(0, "#fff4a0", 0.6), (1, "#fff4a0", 0)])))


def draw(doc):
    out = [rect(0, 0, 640, 480, fill="#1e2030")]
    # the call window
    out.append(rect(30, 30, 580, 420, rx=8, fill="#2a2c3c", stroke="#5a5e78", stroke_width=2))
    out.append(g(rect(30, 30, 580, 32, rx=8, fill="#3e4258"),
                 circle(52, 46, 6, fill="#5fd08a"),
                 text(66, 52, "視訊通話　01:12:45", font_family=CJK, font_size=14, fill="#e8eaf6")))
    # 外婆's side: her living room at dusk, the cake on the table
    vx, vy, vw, vh = 40, 70, 560, 330
    view = [rect(vx, vy, vw, vh, fill="#f1dcc0"),
            rect(vx, vy, vw, vh, fill=doc.rad(300, 200, 360, [(0, "#ffe2a8", 0.5), (1, "#ffe2a8", 0)])),
            rect(60, 90, 110, 80, fill="#f6e8cc", stroke="#9a7a52", stroke_width=4),
            path("M 70,100 L 160,160", stroke="#e8d0a8", stroke_width=3)]
    look = {"pose": "stand", "face": {"eyes": "teary", "mouth": "open", "brows": "worried", "blush": 0.6,
                                      "extras": ["tear_l"]},
            "arms": {"far": ((-88, 70), (-52, -6), "fist", 175, "over"),
                     "near": ((60, 110), (30, 150), "rest", None, "front")}}
    view.append(person(doc, 240, 930, 1.0, look, wear="granny", who="waipo"))
    view.append(rect(vx, 330, vw, 80, fill="#a87a52"))
    view.append(g(cake(doc), transform="translate(390 300)"))
    out.append(g(*view, clip_path=doc.clip(rect(vx, vy, vw, vh))))
    # 小遙's small window: night abroad, a lamp, her hoodie
    sx, sy, sw, sh = 440, 84, 150, 120
    small = [rect(sx, sy, sw, sh, fill="#1a2040"),
             rect(sx, sy, sw, sh, fill=doc.rad(sx + 30, sy + 20, 120, [(0, "#ffd98a", 0.45), (1, "#ffd98a", 0)])),
             rect(sx + 100, sy + 10, 40, 50, fill="#0e1230", stroke="#6a6a8a", stroke_width=2),
             circle(sx + 126, sy + 24, 5, fill="#fff6c8")]
    look = {"pose": "stand", "face": {"eyes": "teary", "mouth": "open", "brows": "worried", "blush": 0.7,
                                      "extras": ["tears", "note"]}, "arms": "down"}
    small.append(person(doc, sx + 76, sy + 470, 0.6, look, wear="hoodie", who="xiaoyao"))
    out.append(g(*small, clip_path=doc.clip(rect(sx, sy, sw, sh))))
    out.append(rect(sx, sy, sw, sh, fill="none", stroke="#ffffff", stroke_width=3))
    out.append(text(sx + 6, sy + sh - 6, "小遙", font_family=CJK, font_size=12, fill="#ffffff"))
    # the call's buttons
    for x, c in ((260, "#5a5e78"), (320, "#e8404a"), (380, "#5a5e78")):
        out.append(circle(x, 424, 16, fill=c, stroke="#ffffff", stroke_width=1.5))
    out.append(path("M 310,426 C 316,420 324,420 330,426", fill="none", stroke="#ffffff", stroke_width=3))
    out.append(photo(doc, " 3. 2"))
    return g(*out)
