"""新年 (January 1-3): a New Year's visit to the temple, red lanterns at dusk."""
from pemiart.kit import *  # noqa: F401,F403


def draw(doc):
    out = [sky(doc, [(0, "#3a3570"), (0.5, "#a0587a"), (1, "#f2a46e")])]
    out.append(stars(1, 30, 120))
    # temple roof with swallow-tail ridges
    out.append(rect(0, 250, 640, 230, fill="#7a2f2f"))
    out.append(path("M -20,250 L 40,170 L 600,170 L 660,250 Z", fill="#3f6b5a"))
    out.append(path("M 20,178 C 120,150 520,150 620,178 L 640,150 L 600,160 C 500,140 140,140 40,160 L 0,150 Z",
                    fill="#2f5648", stroke="#f7c948", stroke_width=2))
    out.append(path("M -20,250 L 660,250", stroke="#f7c948", stroke_width=5))
    for x in range(40, 640, 80):
        out.append(rect(x, 250, 16, 230, fill="#b23a3a", stroke="#5a1a1a", stroke_width=1.5))
    out.append(rect(220, 196, 200, 40, fill="#2a1a1a", stroke="#f7c948", stroke_width=3))
    out.append(text(320, 226, "福 滿 門", font_family=CJK, font_size=26, fill="#f7c948", text_anchor="middle"))
    # strings of lanterns
    for row, (y, n) in enumerate(((70, 7), (120, 6))):
        out.append(path(f"M -10,{y - 20} Q 320,{y + 10} 650,{y - 20}", stroke="#5a3a1a", stroke_width=1.5, fill="none"))
        for i in range(n):
            x = 40 + i * (560 / (n - 1)) + row * 30
            out.append(lantern(x, y + (1 - ((x - 320) / 320) ** 2) * 14 - 6, 0.9, doc=doc))
    # incense smoke
    for x in (120, 540):
        out.append(path(f"M {x},480 C {x - 20},420 {x + 20},380 {x},330 C {x - 20},290 {x + 10},260 {x - 6},220",
                        fill="none", stroke="#ffffff", stroke_width=6, opacity=0.25, stroke_linecap="round"))
    look = {"face": {"eyes": "smile", "mouth": "open", "brows": "up", "blush": 0.6}, "arms": "clasp", "tilt": -4}
    out.append(pemi(doc, 320, 262, 1.45, look, wear="newyear"))
    # a red envelope in her hands
    out.append(g(rect(-18, -26, 36, 50, rx=3, fill="#e8303a", stroke="#7d1c2a", stroke_width=1.5),
                 circle(0, -4, 9, fill="#f7c948"), text(0, 1, "福", font_family=CJK, font_size=11, fill="#c2362a",
                                                       text_anchor="middle"),
                 transform="translate(306 330) rotate(-10)"))
    out.append(petals(3, 18, "#f7c948", (0, 0, 640, 300), 3))
    return g(*out)
