"""Bath time, second picture (21:00): she fell asleep in the bath.  Woken by
your knock, she peeks out through a crack of the door -- only her face, her
hair wrapped in a towel -- and sneezes: 哈啾！  The door is shown close, so she
is as big as a person at a door: her eyes at 150 cm of its 200."""
from pemiart.kit import *  # noqa: F401,F403
from scenes._bath import steam

PX = 3.6                  # pixels per centimetre at the door
FLOOR = 40 + 200 * PX     # the door's top edge is at y 40


def draw(doc):
    out = [rect(0, 0, 640, 480, fill="#e9e0f0"),
           path("".join(f"M {x},0 L {x},480 " for x in range(14, 640, 34)), stroke="#e1d6ea", stroke_width=12)]
    x0 = 170                          # the door's hinge edge ...
    gap = 18 * PX                      # ... open a crack of 18 cm at its handle side
    x1 = x0 + 80 * PX
    out.append(rect(x0 - 14, 26, 80 * PX + 28 + gap, 480, fill="#d8c6b4", stroke="#8a6e56", stroke_width=2))
    # the bright steamy bathroom in the crack, and her face in it
    crack = [rect(x1 - gap, 40, gap + 4, 460, fill=doc.lin(0, 40, 0, 480, [(0, "#fff8e4"), (1, "#ffe9c0")]))]
    eye_y = FLOOR - 150 * PX
    look = {"face": {"eyes": "squeeze", "mouth": "o", "brows": "worried", "blush": 1.0, "lines": True,
                     "extras": ["sweat"]}, "tilt": 12}
    # a head is about 24 cm from chin to crown: 86 pixels here
    crack.append(face(doc, x1 - gap / 2 + 4, eye_y, 0.62, look, hat="towel"))
    out.append(g(*crack, clip_path=doc.clip(rect(x1 - gap, 40, gap + 2, 460))))
    # the door itself, pulled nearly shut, her fingers on its edge
    out.append(rect(x0, 40, 80 * PX - gap, 460, fill="#fbf2ee", stroke="#b8a090", stroke_width=2))
    out.append(rect(x0 + 24, 80, 80 * PX - gap - 48, 150, rx=10, fill="none", stroke="#ead8d2", stroke_width=4))
    out.append(g(rect(x0 + 60, 110, 90, 32, rx=5, fill="#ffffff", stroke="#c9a8c8", stroke_width=2),
                 text(x0 + 105, 133, "使用中", font_family=CJK, font_size=19, fill="#c2365a", text_anchor="middle")))
    # her fingers round the door's edge
    for k in range(4):
        out.append(rect(x1 - gap - 12, eye_y + 58 + k * 11, 16, 10, rx=5, fill=P.SKIN, stroke=P.SKIN_LINE,
                        stroke_width=1.4))
    out.append(g(rect(-8, -30, 16, 60, rx=8, fill="#d8c0a0", stroke="#8a6e56", stroke_width=1.5),
                 transform=f"translate({x1 - gap - 30} {FLOOR - 100 * PX})"))
    out.append(steam(doc, 3, 10, (x1 - 80, 20, x1 + 160, 360)))
    out.append(g(text(0, 0, "哈啾！", font_family=CJK, font_size=30, fill="#6a8ac8", text_anchor="middle"),
                 transform=f"translate({x1 + 120} {eye_y - 70}) rotate(8)"))
    return g(*out)
