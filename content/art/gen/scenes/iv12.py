"""聖誕節 (December 24-25): a little Christmas tree in the corner of her
room, lights blinking, a paper star a bit crooked on top; she holds out her
present, a scarf she knitted herself, the stitches a little uneven."""
from pemiart.kit import *  # noqa: F401,F403
from pemiart import room


def scarf():
    out = []
    d = "M -90,-20 C -40,-30 40,-30 90,-20 L 96,20 C 40,10 -40,10 -96,20 Z"
    out.append(path(d, fill="#e8f0f8", stroke="#7a8ab0", stroke_width=2))
    for k in range(-80, 90, 32):
        out.append(path(f"M {k},-24 C {k + 2},-6 {k - 2},6 {k + 1},16", fill="none", stroke="#d64553", stroke_width=12))
    out.append(path(" ".join(f"M {x},-18 l 3,4 l 3,-4" for x in range(-84, 90, 7)), fill="none", stroke="#ffffff",
                    stroke_width=1, opacity=0.6))
    for x in (-96, 96):
        out.append(path(f"M {x},20 l -4,18 M {x + 6 * (1 if x < 0 else -1)},20 l 0,20 M {x + 12 * (1 if x < 0 else -1)},18 l 4,18",
                        stroke="#d64553", stroke_width=3, stroke_linecap="round"))
    return g(*out)


def draw(doc):
    out = [rect(0, 0, 640, 480, fill=room.WALL),
           path("".join(f"M {x},0 L {x},320 " for x in range(8, 640, 24)), stroke=room.WALL_STRIPE, stroke_width=7),
           rect(0, 320, 640, 160, fill=room.FLOOR), rect(0, 312, 640, 10, fill=room.BASEBOARD),
           rect(0, 0, 640, 480, fill="#2a2050", opacity=0.35),
           rect(0, 0, 640, 480, fill=doc.rad(470, 220, 360, [(0, "#ffcf8a", 0.45), (1, "#ffcf8a", 0)]))]
    # the window with falling snow
    out.append(rect(40, 40, 150, 180, fill="#1a2450", stroke="#fff7ee", stroke_width=8))
    out.append(snow(1, 50, (44, 44, 186, 216)))
    out.append(path("M 115,40 L 115,220 M 40,130 L 190,130", stroke="#fff7ee", stroke_width=6))
    # the little tree in the corner, a crooked paper star
    tree_ = []
    for y, w in ((100, 60), (160, 96), (230, 130)):
        tree_.append(path(f"M 500,{y - 66} L {500 + w},{y + 20} L {500 - w},{y + 20} Z", fill="#3f9e62",
                          stroke="#1f6a3a", stroke_width=2))
    tree_.append(rect(488, 250, 24, 30, fill="#8a5a3a"))
    tree_.append(rect(470, 276, 60, 40, rx=4, fill="#c9503a", stroke="#6a2418", stroke_width=2))
    tree_.append(head._star(506, 34, 20, "#ffe27a", stroke="#c9a020", stroke_width=1.5, transform="rotate(14 506 34)"))
    rnd = random.Random(12)
    for _ in range(34):
        y = rnd.uniform(50, 246)
        half = (y - 34) * 0.6
        x = rnd.uniform(500 - half, 500 + half)
        c = rnd.choice(("#ff6f6f", "#f7c948", "#9fd0ff", "#ffffff", "#ff9fd8"))
        tree_.append(circle(x, y, 6, fill=doc.rad(x, y, 6, [(0, c), (0.5, c, 0.8), (1, c, 0)])))
    out.append(g(*tree_, transform="translate(500 316) scale(0.8) translate(-500 -316)"))
    look = {"pose": "stand", "face": {"eyes": "open", "gaze": (1, 1), "mouth": "open", "brows": "up", "blush": 0.8},
            "arms": {"far": ((-60, 100), (-46, 62), "fist", 150, "front"),
                     "near": ((64, 98), (48, 60), "fist", 210, "front")}, "tilt": 5}
    out.append(person(doc, 260, 880, 1.0, look, wear="xmas"))
    out.append(g(scarf(), transform="translate(258 322) rotate(-4)"))
    for x, w, c in ((400, 56, "#f0506e"), (596, 50, "#8fb7e8")):
        out.append(g(rect(x - w / 2, 300, w, 40, fill=c, stroke=mix(c, "#000000", 0.35), stroke_width=1.5),
                     rect(x - 4, 300, 8, 40, fill="#ffffff"), rect(x - w / 2, 314, w, 8, fill="#ffffff")))
    return g(*out)
