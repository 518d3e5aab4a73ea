"""白色情人節 (March 14, evening): your return gift was a little ribbon hair
clip.  By the dark window, her reflection in the glass, she tries to clip it
into her hair."""
from pemiart.kit import *  # noqa: F401,F403
from pemiart import room


def clip_(x, y, s=1.0, a=0):
    return g(path("M 0,0 C -10,-12 -24,-10 -22,0 C -24,10 -10,12 0,0 Z M 0,0 C 10,-12 24,-10 22,0 C 24,10 10,12 0,0 Z",
                  fill="#ffffff", stroke="#7a9ac8", stroke_width=1.6),
             circle(0, 0, 4, fill="#9fc0ec", stroke="#5a7ab0", stroke_width=1.2),
             path("M -16,-2 C -12,-6 -8,-6 -5,-3", fill="none", stroke="#cfe0f6", stroke_width=2),
             transform=f"translate({x} {y}) rotate({a}) scale({s})")


def draw(doc):
    out = [rect(0, 0, 640, 480, fill=room.WALL),
           path("".join(f"M {x},0 L {x},480 " for x in range(8, 640, 24)), stroke=room.WALL_STRIPE, stroke_width=7),
           rect(0, 0, 640, 480, fill=doc.rad(120, 80, 520, [(0, "#ffd9a0", 0.35), (1, "#2a2a50", 0.35)]))]
    # the window at night, city lights, and her reflection in the glass
    wx, wy, ww, wh = 360, 40, 240, 300
    glass = [rect(wx, wy, ww, wh, fill=doc.lin(0, wy, 0, wy + wh, [(0, "#141c44"), (1, "#2c3670")])),
             stars(3, 20, 140, wx, wx + ww)]
    rnd = random.Random(3)
    for _ in range(30):
        x, y = rnd.uniform(wx, wx + ww), rnd.uniform(wy + 200, wy + wh)
        glass.append(rect(x, y, 3, 3, fill=rnd.choice(("#ffd27a", "#fff4c8", "#ffb0c0"))))
    ghost = {"pose": "stand", "face": {"eyes": "sparkle", "mouth": "open", "brows": "up", "blush": 0.8},
             "arms": "hair", "turn": -1}
    glass.append(g(person(doc, 480, 740, 0.72, ghost), opacity=0.25))
    out.append(g(*glass, clip_path=doc.clip(rect(wx, wy, ww, wh))))
    out.append(rect(wx, wy, ww, wh, fill="none", stroke="#fffaf3", stroke_width=10))
    out.append(path(f"M {wx + ww / 2},{wy} L {wx + ww / 2},{wy + wh}", stroke="#fffaf3", stroke_width=6))
    out.append(rect(wx - 16, wy + wh + 4, ww + 32, 12, rx=3, fill="#fffaf3", stroke="#c7b4a0", stroke_width=1.5))
    # the gift box, open on the sill
    out.append(g(rect(-26, -14, 52, 28, rx=3, fill="#ffffff", stroke="#a9b8d6", stroke_width=1.5),
                 path("M -28,-14 L -20,-34 L 32,-34 L 28,-14", fill="#f6f9ff", stroke="#a9b8d6", stroke_width=1.5),
                 rect(-5, -14, 10, 28, fill="#8fb7e8"),
                 transform=f"translate({wx + 60} {wy + wh - 12})"))
    look = {"pose": "stand", "face": {"eyes": "sparkle", "gaze": (3, 0), "mouth": "open", "brows": "up",
                                      "blush": 0.8},
            "arms": {"far": ((-84, 80), (-60, -34), "open", 170, "over"),
                     "near": ((64, 118), (58, 204), "rest", None, "front")}}
    out.append(person(doc, 230, 900, 1.0, look))
    out.append(clip_(182, 204, 0.9, -24))
    out.append(petals(13, 16, "#ffffff", (0, 0, 640, 330), 3))
    return g(*out)
