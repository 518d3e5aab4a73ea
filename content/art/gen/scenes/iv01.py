"""新年 (January 1-3, by day): the New Year's visit to the temple.  Red
lanterns, incense, the crowd; she holds up the lot she drew: 上上籤!"""
from pemiart.kit import *  # noqa: F401,F403


def temple(doc):
    out = [rect(0, 150, 640, 220, fill="#b8423a")]
    # the swallow-tail roof with its ridge
    out.append(path("M -30,160 L 50,96 L 590,96 L 670,160 Z", fill="#3f6b5a", stroke="#1f3a30", stroke_width=2))
    out.append(path("M 30,104 C 140,78 500,78 610,104 L 650,58 L 600,86 C 480,62 160,62 40,86 L -10,58 Z",
                    fill="#2f5648", stroke="#f7c948", stroke_width=2.5))
    out.append(path("M 250,72 C 280,56 360,56 390,72", fill="none", stroke="#f7c948", stroke_width=4))
    out.append(path("M -30,160 L 670,160", stroke="#f7c948", stroke_width=5))
    for x in range(30, 640, 96):
        out.append(rect(x, 160, 18, 210, fill="#c8403a", stroke="#5a1a1a", stroke_width=1.5))
    out.append(rect(250, 190, 140, 180, fill="#5a1e1a"))
    out.append(path("M 320,190 L 320,370", stroke="#f7c948", stroke_width=2))
    out.append(g(rect(230, 116, 180, 36, fill="#2a1a1a", stroke="#f7c948", stroke_width=3),
                 text(320, 142, "福 德 宮", font_family=CJK, font_size=24, fill="#f7c948", text_anchor="middle")))
    return g(*out)


def crowd():
    out = []
    rnd = random.Random(11)
    for i in range(14):
        x = 20 + i * 46 + rnd.uniform(-10, 10)
        if 220 < x < 430:
            continue
        h = rnd.uniform(80, 110)
        c = rnd.choice(("#6a5a7a", "#8a6a5a", "#5a6a8a", "#7a4a4a", "#4a5a5a"))
        out.append(g(path(f"M {x - 26},{372} C {x - 26},{370 - h + 18} {x + 26},{370 - h + 18} {x + 26},{372} Z", fill=c),
                     circle(x, 370 - h, 15, fill="#3a2e2e")))
    return g(*out, opacity=0.85)


def draw(doc):
    out = [sky(doc, [(0, "#7fb6e8"), (1, "#d6ecfa")], 200), cloud(520, 40, 1.0)]
    out.append(temple(doc))
    out.append(crowd())
    out.append(rect(0, 370, 640, 110, fill="#cfc2b0"))
    # strings of lanterns
    for row, (y, n) in enumerate(((40, 7), (100, 6))):
        out.append(path(f"M -10,{y - 20} Q 320,{y + 10} 650,{y - 20}", stroke="#5a3a1a", stroke_width=1.5, fill="none"))
        for i in range(n):
            x = 40 + i * (560 / (n - 1)) + row * 30
            out.append(lantern(x, y + (1 - ((x - 320) / 320) ** 2) * 14 - 6, 0.85, doc=doc))
    # the incense burner and its smoke
    out.append(g(path("M 460,330 L 580,330 L 566,370 L 474,370 Z", fill="#8a6a3a", stroke="#4a3a1a", stroke_width=2),
                 rect(452, 320, 136, 14, rx=4, fill="#a88a4a", stroke="#4a3a1a", stroke_width=2)))
    for x in (490, 520, 550):
        out.append(path(f"M {x},320 C {x - 16},280 {x + 16},240 {x},200 C {x - 16},170 {x + 10},140 {x - 6},110",
                        fill="none", stroke="#ffffff", stroke_width=6, opacity=0.3, stroke_linecap="round"))
    look = {"pose": "stand", "face": {"eyes": "sparkle", "mouth": "open", "brows": "up", "blush": 0.7},
            "arms": {"far": ((-90, 60), (-94, -24), "fist", 180, "over"),
                     "near": ((62, 116), (30, 168), "fist", 215, "front")}}
    out.append(person(doc, 270, 860, 1.0, look, wear="newyear"))
    # the lot she drew, held up, and the bamboo tube of lots
    out.append(g(rect(-5, -70, 10, 90, rx=3, fill="#e8c88a", stroke="#8a6a3a", stroke_width=1.5),
                 rect(-8, -66, 16, 30, fill="#e8303a"),
                 text(0, -54, "上", font_family=CJK, font_size=11, fill="#ffffff", text_anchor="middle"),
                 text(0, -41, "上", font_family=CJK, font_size=11, fill="#ffffff", text_anchor="middle"),
                 transform="translate(172 250) rotate(-8)"))
    out.append(g(rect(-22, -10, 44, 70, rx=6, fill="#c8803a", stroke="#6a3a1a", stroke_width=2),
                 path("M -16,0 L -16,56 M 0,0 L 0,56 M 16,0 L 16,56", stroke="#a86a2a", stroke_width=2),
                 *[rect(x, -30, 4, 26, fill="#e8c88a", stroke="#8a6a3a", stroke_width=0.8) for x in (-14, -6, 2, 10)],
                 transform="translate(318 336)"))
    out.append(petals(3, 18, "#f7c948", (0, 0, 640, 300), 3))
    return g(*out)
