"""Her past: 小遙's graduation.  In front of the school hall under the
flame trees, 小遙 in her uniform holds a big bunch of flowers, her eyes red."""
from pemiart.kit import *  # noqa: F401,F403


def bouquet(doc):
    out = [path("M -20,40 L 0,130 L 20,40 Z", fill="#bfe0c8", stroke="#5d9a63", stroke_width=1.5),
           path("M -44,-10 L -24,60 L 26,60 L 46,-10 Z", fill="#ffffff", stroke="#c9b8d8", stroke_width=1.5)]
    rnd = random.Random(18)
    for _ in range(16):
        x, y = rnd.uniform(-40, 40), rnd.uniform(-40, 10)
        c = rnd.choice(("#ff8fab", "#ffd14a", "#ffffff", "#f06a7a", "#c9b3ff"))
        out.append(g(*(circle(x + 5 * math.cos(k * 1.256), y + 5 * math.sin(k * 1.256), 5, fill=c,
                              stroke=mix(c, "#000000", 0.3), stroke_width=0.6) for k in range(5)),
                     circle(x, y, 3, fill="#f7c948")))
    out.append(path("M -6,56 C -20,70 -30,66 -24,58 M 6,56 C 20,70 30,66 24,58", fill="#f0506e", stroke="#8c2040",
                    stroke_width=1.2))
    return g(*out)


def draw(doc):
    out = [sky(doc, [(0, "#79bdf0"), (1, "#e6f5ff")], 300), cloud(480, 60, 1.1)]
    # the school hall
    out.append(rect(120, 80, 420, 260, fill="#efe2cc", stroke="#b8a080", stroke_width=2))
    out.append(path("M 100,84 L 330,30 L 560,84 Z", fill="#c0564a", stroke="#7a2a22", stroke_width=2))
    out.append(g(rect(170, 96, 120, 30, rx=3, fill="#7a2a22"),
                 text(230, 118, "禮　堂", font_family=CJK, font_size=18, fill="#ffe8c0", text_anchor="middle")))
    for x in (160, 300, 430, 510):
        out.append(rect(x - 18, 150, 36, 60, fill="#9fc8ec", stroke="#b8a080", stroke_width=3))
    out.append(g(rect(150, 136, 160, 34, fill="#e8404a"),
                 text(230, 160, "畢業典禮", font_family=CJK, font_size=20, fill="#ffffff", text_anchor="middle")))
    # the flame trees
    for x, s in ((40, 1.7), (610, 1.8)):
        out.append(tree(x, 250, s, leaf="#6fb072", shade="#4f9056", blossom="#ff5a3a", seed=int(x)))
    out.append(rect(0, 330, 640, 150, fill="#d9cbb4"))
    look = {"pose": "stand", "face": {"eyes": "teary", "mouth": "smile", "brows": "worried", "blush": 0.8,
                                      "extras": ["tear_l"]}, "arms": "bouquet", "tilt": 4}
    out.append(person(doc, 420, 950, 1.1, look, wear="school", who="xiaoyao"))
    out.append(g(bouquet(doc), transform="translate(418 380) scale(1.3)"))
    out.append(petals(20, 40, "#ff5a3a", (0, 0, 640, 360), 5))
    out.append(photo(doc, " 6. 9"))
    return g(*out)
