"""春夜 (an April night): fireflies by a mountain stream.  Dark, only the
sound of the water; walking along the path she stops: little green lights
rise out of the grass, more and more, and she reaches out to one."""
from pemiart.kit import *  # noqa: F401,F403


def glow(doc, x, y, r=10, a=0.9):
    return g(circle(x, y, r, fill=doc.rad(x, y, r, [(0, "#eaff9a", a), (0.35, "#b8f060", a * 0.45), (1, "#b8f060", 0)])),
             circle(x, y, 1.6, fill="#fbffd8"))


def draw(doc):
    out = [sky(doc, [(0, "#060a1c"), (0.6, "#0e1838"), (1, "#16244a")]), stars(4, 80, 200)]
    # the wooded slopes, the far bank
    out.append(path("M 0,200 C 80,150 160,140 240,170 C 320,130 420,120 520,160 C 580,150 620,160 640,170 L 640,330 "
                    "L 0,330 Z", fill="#0c1a2a"))
    for x, s in ((40, 1.2), (150, 1.0), (540, 1.3), (620, 1.0)):
        out.append(g(path(f"M {x},{90 + 40 / s} L {x - 40 * s},{250} L {x + 40 * s},{250} Z", fill="#081420"),
                     path(f"M {x},{140} L {x - 50 * s},{300} L {x + 50 * s},{300} Z", fill="#0a1824")))
    # the stream, catching the starlight, and the stones in it
    out.append(path("M 640,270 C 560,300 470,300 420,330 C 360,366 380,420 300,480 L 640,480 Z", fill="#16305a"))
    for d in ("M 600,294 C 560,306 520,310 490,318", "M 470,336 C 440,352 430,380 410,400",
              "M 400,430 C 380,450 360,466 340,478"):
        out.append(path(d, fill="none", stroke="#6a88c8", stroke_width=2, opacity=0.6))
    for x, y, r in ((520, 340, 22), (450, 420, 26), (600, 380, 18)):
        out.append(ellipse(x, y, r, r * 0.5, fill="#1c2436", stroke="#2e3a54", stroke_width=2))
    # the near bank, grass
    out.append(path("M 0,330 C 120,318 260,326 400,336 C 380,380 340,430 300,480 L 0,480 Z", fill="#0e2018"))
    rnd = random.Random(4)
    grass = "".join(f"M {x:.0f},{y:.0f} q 4,-14 {rnd.uniform(-6, 10):.0f},-{rnd.uniform(18, 34):.0f} "
                    for x, y in ((rnd.uniform(0, 380), rnd.uniform(330, 480)) for _ in range(120)))
    out.append(path(grass, fill="none", stroke="#1e3a28", stroke_width=2))
    # walking along the path by the water, she stops mid-step and reaches out
    look = {"pose": "walk", "face": {"eyes": "sparkle", "gaze": (-3, -3), "mouth": "open", "brows": "up",
                                     "blush": 0.5},
            "arms": {"far": ((-94, 70), (-150, 10), "open", 140, "over"),
                     "near": ((64, 118), (84, 200), "rest", None, "back")}, "tilt": -6}
    pic = person(doc, 300, 466, 0.58, look, wear="coat")
    # the night over her: only the fireflies light her
    out.append(g(pic, rect(0, 0, 640, 480, fill="#0c1636", opacity=0.42)))
    out.append(circle(220, 190, 140, fill=doc.rad(220, 190, 140, [(0, "#c8f080", 0.16), (1, "#c8f080", 0)])))
    # the fireflies: a few close, many more drifting up from the grass
    for _ in range(46):
        x, y = rnd.uniform(10, 630), rnd.uniform(60, 440)
        out.append(glow(doc, x, y, rnd.uniform(5, 11), rnd.uniform(0.5, 0.95)))
    out.append(glow(doc, 196, 176, 16, 1.0))
    return g(*out)
