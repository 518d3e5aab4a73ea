"""中秋 (a September weekend): the full moon, a barbecue, and a pomelo-peel hat."""
from pemiart.kit import *  # noqa: F401,F403


def draw(doc):
    out = [sky(doc, [(0, "#101a44"), (0.7, "#2e3a78"), (1, "#5a4f8e")]), stars(9, 50, 260),
           moon(doc, 470, 100, 52)]
    out.append(path("M 0,300 C 160,280 300,296 640,286 L 640,480 L 0,480 Z", fill="#2b2f5a"))
    # strings of lanterns along the balcony rail
    out.append(path("M -10,150 Q 200,200 400,150", stroke="#5a3a1a", stroke_width=1.5, fill="none"))
    for x, c in ((40, "#ff9f5a"), (120, "#f0506e"), (200, "#f7c948"), (280, "#ff9f5a"), (360, "#f0506e")):
        out.append(lantern(x, 160 + (1 - ((x - 200) / 200) ** 2) * 22, 0.8, c, doc=doc))
    # barbecue grill with smoke
    out.append(g(rect(480, 330, 140, 20, rx=4, fill="#55535e", stroke="#2a2830", stroke_width=2),
                 path("M 490,350 L 480,420 M 610,350 L 620,420", stroke="#55535e", stroke_width=5),
                 path("M 486,330 L 614,330", stroke="#ff7a3a", stroke_width=4),
                 ellipse(520, 324, 16, 6, fill="#b5652a"), ellipse(560, 324, 16, 6, fill="#c8763a"),
                 ellipse(596, 324, 12, 6, fill="#6fa84a"),
                 path("M 530,310 C 520,280 548,260 534,230 M 580,312 C 570,290 596,270 584,240", fill="none",
                      stroke="#ffffff", stroke_width=6, opacity=0.25, stroke_linecap="round")))
    look = {"face": {"eyes": "smile", "mouth": "laugh", "brows": "up", "blush": 0.6}, "arms": "clasp", "tilt": -4}
    out.append(pemi(doc, 290, 258, 1.4, look, hat="pomelo"))
    # a mooncake in her hands
    out.append(g(circle(0, 0, 26, fill="#e2a24a", stroke="#9a6a22", stroke_width=2),
                 circle(0, 0, 18, fill="none", stroke="#b57d2e", stroke_width=2),
                 text(0, 6, "圓", font_family=CJK, font_size=16, fill="#8a5a1c", text_anchor="middle"),
                 transform="translate(276 332)"))
    return g(*out)
