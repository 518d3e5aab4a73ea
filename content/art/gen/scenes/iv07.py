"""七夕 (July 7, at night): stars from the balcony, the light switched off.
The Milky Way, 織女星 bright on one side, 牛郎星 across the river of stars;
she points them out, her elbows on the railing."""
from pemiart.kit import *  # noqa: F401,F403


def draw(doc):
    out = [sky(doc, [(0, "#0a1030"), (0.6, "#1e2a62"), (1, "#3a4680")])]
    out.append(path("M -40,380 C 120,240 320,160 680,-20 L 680,90 C 340,240 160,300 -40,470 Z",
                    fill=doc.lin(0, 480, 640, 0, [(0, "#9fb6ff", 0.0), (0.5, "#d8e0ff", 0.35), (1, "#9fb6ff", 0.0)])))
    out.append(stars(7, 180, 330))
    out.append(petals(17, 60, "#dfe6ff", (60, 20, 640, 300), 1.4))
    # 織女星 and 牛郎星 either side of the river of stars
    for x, y in ((400, 56), (572, 214)):
        out.append(circle(x, y, 22, fill=doc.rad(x, y, 22, [(0, "#fff8dc", 0.7), (1, "#fff8dc", 0)])))
        out.append(head._star(x, y, 11, "#fffbe8"))
    # the town's lights far below
    out.append(path("M 0,330 C 120,320 260,328 400,316 C 500,308 580,316 640,312 L 640,480 L 0,480 Z", fill="#141a3c"))
    rnd = random.Random(7)
    for _ in range(50):
        out.append(rect(rnd.uniform(0, 640), rnd.uniform(324, 380), 3, 3, fill=rnd.choice(("#ffd27a", "#fff4c8",
                                                                                            "#ffb0c0"))))
    look = {"pose": "stand", "face": {"eyes": "open", "gaze": (3, -5), "mouth": "open", "brows": "up", "blush": 0.55},
            "arms": {"far": ((-62, 118), (-30, 170), "rest", None, "front"),
                     "near": ((112, 34), (146, -80), "point", 194, "over")}, "tilt": 4}
    out.append(person(doc, 220, 900, 1.0, look, wear="summer"))
    # the balcony: railing, a potted plant, her sandals' shadow lost in the dark
    out.append(rect(0, 372, 640, 108, fill="#2a2e4a"))
    out.append(rect(0, 350, 640, 14, rx=4, fill="#c9c5d6", stroke="#6e6a7a", stroke_width=2))
    out.append(path("".join(f"M {x},364 L {x},480 " for x in range(20, 640, 34)), stroke="#8e8a9e", stroke_width=5))
    out.append(g(path("M 520,480 L 528,420 L 600,420 L 608,480 Z", fill="#c0715d", stroke="#6a3a2a", stroke_width=2),
                 circle(550, 400, 26, fill="#3f6a4a"), circle(580, 392, 22, fill="#4a7a54")))
    out.append(rect(0, 0, 640, 480, fill="#0c1636", opacity=0.12))
    return g(*out)
