"""萬聖節 (October 30): the lights in her room go out -- 不給糖，就搗蛋！
In a black cloak and a pointed hat, a broom in her hand, the witch from the
depths of the computer, lit by a pumpkin lantern."""
from pemiart.kit import *  # noqa: F401,F403
from pemiart import room


def pumpkin(doc, x, y, s):
    return g(circle(x, y, 70 * s, fill=doc.rad(x, y, 70 * s, [(0, "#ffb040", 0.45), (1, "#ffb040", 0)])),
             ellipse(x - 16 * s, y, 20 * s, 24 * s, fill="#f0923a", stroke="#9a4a10", stroke_width=1.5),
             ellipse(x + 16 * s, y, 20 * s, 24 * s, fill="#f0923a", stroke="#9a4a10", stroke_width=1.5),
             ellipse(x, y, 22 * s, 26 * s, fill="#f7a54a", stroke="#9a4a10", stroke_width=1.5),
             path(f"M {x - 14 * s},{y - 6 * s} l {6 * s},{-8 * s} l {6 * s},{8 * s} Z "
                  f"M {x + 2 * s},{y - 6 * s} l {6 * s},{-8 * s} l {6 * s},{8 * s} Z "
                  f"M {x - 16 * s},{y + 8 * s} q {16 * s},{12 * s} {32 * s},0 l {-6 * s},{4 * s} l {-5 * s},{-4 * s} "
                  f"l {-5 * s},{4 * s} l {-5 * s},{-4 * s} l {-5 * s},{4 * s} Z", fill="#fff27a"),
             path(f"M {x},{y - 26 * s} q 2,-10 8,-12", stroke="#5d7a2e", stroke_width=4 * s, fill="none"))


def draw(doc):
    # her room, the lights out: the wall, the window with the moon
    out = [rect(0, 0, 640, 480, fill=room.WALL),
           path("".join(f"M {x},0 L {x},320 " for x in range(8, 640, 24)), stroke=room.WALL_STRIPE, stroke_width=7),
           rect(0, 320, 640, 160, fill=room.FLOOR)]
    out.append(rect(420, 30, 170, 190, fill=doc.lin(0, 30, 0, 220, room.SKIES["night"]), stroke="#fffaf3",
                    stroke_width=10))
    out.append(moon(doc, 540, 90, 30))
    out.append(path("M 505,30 L 505,220 M 420,125 L 590,125", stroke="#fffaf3", stroke_width=6))
    out.append(rect(0, 0, 640, 480, fill="#1a1236", opacity=0.62))
    look = {"pose": "stand", "face": {"eyes": "wink", "mouth": "grin", "brows": "up", "blush": 0.6},
            "arms": {"far": ((-98, 60), (-110, -30), "open", 160, "over"),
                     "near": ((84, 104), (74, 36), "fist", 180, "front")}, "tilt": 5}
    out.append(person(doc, 300, 880, 1.0, look, wear="witch", hat="witch"))
    # the broom in her near hand
    out.append(g(path("M 0,-44 L 0,90", stroke="#8a5a3a", stroke_width=8, stroke_linecap="round"),
                 path("M -26,90 L 26,90 L 40,170 L -40,170 Z", fill="#d9b45a", stroke="#7a5a22", stroke_width=2),
                 path("M -20,100 L -30,168 M 0,100 L 0,170 M 20,100 L 30,168", stroke="#a8843a", stroke_width=2),
                 transform="translate(378 300) rotate(4)"))
    # the pumpkin lantern lights her from below, sweets scattered
    out.append(pumpkin(doc, 120, 330, 1.7))
    out.append(rect(0, 0, 640, 480, fill=doc.rad(140, 340, 420, [(0, "#ffa040", 0.18), (1, "#ffa040", 0)])))
    for k, (x, y, c) in enumerate(((180, 420, "#ff8fab"), (520, 400, "#9fd0ff"), (560, 440, "#f7c948"),
                                   (80, 440, "#b5dfbe"))):
        out.append(g(rect(-8, -6, 16, 12, rx=3, fill=c), path("M -8,0 L -16,-6 L -16,6 Z M 8,0 L 16,-6 L 16,6 Z",
                                                              fill=c), transform=f"translate({x} {y}) rotate({k * 30})"))
    for x, y in ((60, 80), (600, 260), (40, 240)):
        out.append(path(f"M {x},{y} q 6,-8 12,0 q 4,-4 6,0 q 2,-4 6,0 q 6,-8 12,0 q -10,4 -18,10 q -8,-6 -18,-10 Z",
                        fill="#2a1a40"))
    return g(*out)
