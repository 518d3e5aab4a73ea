"""Prologue 2: at home, the laptop dried with a towel and switched on.  In
the screen a soaked girl; the towel goes over the screen, and 啪! -- a slap
from inside, and she glares out, red in the face, arms round herself."""
from pemiart.kit import *  # noqa: F401,F403
from scenes._yours import your_room


def draw(doc):
    out = your_room(doc, (560, 60, 520, 0.55), (24, 30, 120, 170), 352, 2, 40)
    rnd = random.Random(2)
    # the laptop: keyboard, the lid and the lit screen
    out.append(path("M 130,372 L 510,372 L 560,410 L 80,410 Z", fill="#9aa0a8", stroke="#4a4e56", stroke_width=2))
    out.append(path(" ".join(f"M {120 + i * 26},{384 + (i % 2)} l 18,0" for i in range(15)), stroke="#5a5e66",
                    stroke_width=5))
    out.append(rect(150, 60, 340, 316, rx=10, fill="#8a9098", stroke="#3e424a", stroke_width=2.5))
    sx, sy, sw, sh = 166, 76, 308, 270
    screen = doc.clip(rect(sx, sy, sw, sh))
    inside = [rect(sx, sy, sw, sh, fill=doc.lin(0, sy, 0, sy + sh, [(0, "#cfe0f4"), (1, "#eef2fb")])),
              path(" ".join(f"M {sx},{y} L {sx + sw},{y}" for y in range(sy + 8, sy + sh, 12)), stroke="#ffffff",
                   stroke_width=3, opacity=0.4)]
    look = {"face": {"eyes": "angry", "mouth": "teeth", "brows": "angry", "blush": 1.0, "lines": True,
                     "extras": ["wet", "anger"]}, "arms": "cross"}
    inside.append(pemi(doc, 330, 250, 0.92, look))
    # her hand print on the glass from inside, and drops on the screen
    inside.append(g(path("M 0,0 C -4,-14 2,-20 6,-8 L 8,-24 C 10,-30 16,-30 16,-22 L 16,-8 L 22,-26 C 24,-32 30,-30 "
                         "28,-22 L 24,-6 L 32,-20 C 35,-25 40,-22 37,-16 L 28,4 C 24,16 4,18 0,0 Z",
                         fill="#ffb0b0", opacity=0.5),
                    transform="translate(222 140) rotate(-12)"))
    for _ in range(16):
        x, y = rnd.uniform(sx + 6, sx + sw - 6), rnd.uniform(sy + 6, sy + sh - 6)
        inside.append(circle(x, y, rnd.uniform(1.5, 3.2), fill="#ffffff", opacity=0.55))
    out.append(g(*inside, clip_path=screen))
    out.append(path(f"M {sx},{sy} L {sx + 90},{sy} L {sx},{sy + 140} Z", fill="#ffffff", opacity=0.12))
    # your hand with the towel, pulled back from the screen
    out.append(g(path("M 0,0 C 30,-40 90,-50 140,-30 C 170,-18 190,10 186,40 C 150,60 100,70 60,60 "
                      "C 30,52 8,30 0,0 Z", fill="#f4f1ea", stroke="#a8a090", stroke_width=2),
                 path("M 20,8 C 60,-10 110,-14 160,2 M 34,34 C 70,24 120,22 170,34", fill="none", stroke="#d8d0c0",
                      stroke_width=3),
                 path("M 150,-24 C 176,-30 196,-10 194,14", fill="none", stroke="#8fb7e8", stroke_width=6),
                 path("M 120,58 C 130,80 150,96 180,100 L 200,70 C 186,62 176,50 170,40 Z", fill=P.SKIN,
                      stroke=P.SKIN_LINE, stroke_width=1.5),
                 transform="translate(440 270) rotate(-8)"))
    # 啪!
    out.append(g(path("M 0,-50 L 12,-14 L 50,-20 L 20,6 L 36,44 L 0,20 L -36,44 L -20,6 L -50,-20 L -12,-14 Z",
                      fill="#fff27a", stroke="#e8a020", stroke_width=3),
                 text(0, 12, "啪!", font_family=CJK, font_size=28, fill="#e8404a", text_anchor="middle"),
                 transform="translate(500 96) rotate(12)"))
    for a in (-30, -10, 10, 30):
        out.append(path("M 0,-70 L 0,-96", stroke="#fff27a", stroke_width=4, stroke_linecap="round",
                        transform=f"translate(500 96) rotate({a + 12})"))
    return g(*out)
