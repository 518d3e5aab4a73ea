"""Her past: switched on again.  The first thing she saw, looking out from
inside the wet screen: a worried face, very close, and a towel coming
towards her."""
from pemiart.kit import *  # noqa: F401,F403


def draw(doc):
    out = [rect(0, 0, 640, 480, fill="#3a3048"),
           rect(0, 0, 640, 480, fill=doc.rad(520, 80, 420, [(0, "#ffd59a", 0.5), (1, "#ffd59a", 0)]))]
    # your room behind you: the window with rain, the lamp
    out.append(rect(40, 30, 130, 170, fill="#1e2744", stroke="#6a5a70", stroke_width=6))
    out.append(circle(540, 70, 40, fill=doc.rad(540, 70, 40, [(0, "#fff4c8", 0.9), (1, "#fff4c8", 0)])))
    # you, leaning in close, worried
    look = {"pose": "stand", "face": {"eyes": "open", "gaze": (-2, 2), "mouth": "small_o", "brows": "worried",
                                      "blush": 0.2, "extras": ["sweat"]},
            "arms": {"far": ((-120, 90), (-84, -40), "none", None, "front"),
                     "near": ((64, 118), (58, 204), "rest", None, "front")},
            "tilt": -8}
    # so close to the glass that the camera cannot quite focus
    out.append(g(person(doc, 390, 1330, 1.65, look, wear="hoodie", who="you"), filter=doc.blur(0.9)))
    # the towel in your hand, right up against the glass
    out.append(g(path("M -40,60 C -20,-30 60,-90 150,-80 C 200,-74 220,-30 210,20 C 196,90 130,150 60,170 "
                      "C 10,180 -50,140 -40,60 Z", fill="#f4f1ea", stroke="#a8a090", stroke_width=2),
                 path("M -20,40 C 20,-20 90,-50 160,-40 M -10,90 C 40,40 110,20 190,24 M 10,140 C 60,110 120,90 180,90",
                      fill="none", stroke="#ddd6c8", stroke_width=4),
                 path("M 150,-80 C 190,-90 214,-60 212,-20", fill="none", stroke="#8fb7e8", stroke_width=8),
                 transform="translate(40 170) rotate(-10)", filter=doc.blur(1.5)))
    # the wet screen: drops of rain on the glass, and its cold light
    rnd = random.Random(24)
    for _ in range(40):
        x, y, r = rnd.uniform(20, 620), rnd.uniform(20, 460), rnd.uniform(3, 9)
        out.append(g(circle(x, y, r, fill="#c9dcf4", opacity=0.35, stroke="#ffffff", stroke_width=1,
                            stroke_opacity=0.6),
                     circle(x - r * 0.35, y - r * 0.35, r * 0.3, fill="#ffffff", opacity=0.8)))
    for _ in range(10):
        x, y = rnd.uniform(20, 620), rnd.uniform(20, 300)
        out.append(path(f"M {x:.0f},{y:.0f} c 2,16 -2,30 1,{rnd.uniform(40, 90):.0f}", fill="none", stroke="#dfeaf8",
                        stroke_width=2.5, opacity=0.5))
    out.append(rect(0, 0, 640, 480, fill="#9fc0ff", opacity=0.08))
    # the inside of the screen's frame, all round
    out.append(path("M 0,0 L 640,0 L 640,480 L 0,480 Z M 18,18 L 18,462 L 622,462 L 622,18 Z", fill="#0c0e14",
                    fill_rule="evenodd"))
    out.append(photo(doc, "", tint=False))
    return g(*out)
