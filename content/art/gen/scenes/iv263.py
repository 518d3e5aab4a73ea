"""Bath time, third picture (22:00): in her pyjamas, towel round her neck, a bottle of milk."""
from pemiart.kit import *  # noqa: F401,F403


def draw(doc):
    out = [rect(0, 0, 640, 480, fill="#f6e6ee"),
           bokeh(doc, 263, 24, ("#ffffff", "#ffe0ec", "#e6e0ff"), rmin=14, rmax=50)]
    rnd = random.Random(6)
    for _ in range(12):
        x, y = rnd.uniform(40, 600), rnd.uniform(40, 300)
        out.append(path(f"M {x:.0f},{y:.0f} c -8,-10 8,-16 0,-26 c -8,-10 8,-16 0,-26", fill="none",
                        stroke="#ffffff", stroke_width=5, stroke_linecap="round", opacity=0.7))
    look = {"face": {"eyes": "smile", "mouth": "cat", "brows": "normal", "blush": 0.8}, "arms": "chest", "tilt": 6,
            "props": ["towel"]}
    out.append(pemi(doc, 320, 240, 1.45, look, wear="pajamas"))
    out.append(g(rect(-10, -40, 20, 56, rx=7, fill="#ffffff", stroke="#a9b8d6", stroke_width=2),
                 rect(-9, -14, 18, 18, fill="#9fd0ff"), rect(-8, -48, 16, 10, rx=2, fill="#8fb7e8"),
                 text(0, 0, "牛奶", font_family=CJK, font_size=7, fill="#ffffff", text_anchor="middle"),
                 transform="translate(292 300) rotate(-12)"))
    return g(*out)
