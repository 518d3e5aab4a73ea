"""Bath time, third picture (22:00): in her pyjamas, fresh from the bath, she
sits on the edge of her bed by the lamp and dries her hair herself, the
towel she had wrapped round it beside her; the warm air makes her sleepy.
You keep her company from your side of the screen: nobody else is there."""
from pemiart.kit import *  # noqa: F401,F403
from pemiart import room


def dryer():
    """The hair dryer, its nozzle at (0, 0) facing left, its grip at about (108, 70)."""
    return g(path("M 0,0 C 0,-30 30,-40 70,-36 L 130,-30 C 140,-20 140,0 130,10 L 70,16 C 30,20 0,20 0,0 Z",
                  fill="#ffd1df", stroke="#b8607a", stroke_width=2),
             ellipse(4, -8, 10, 22, fill="#f4b3c7", stroke="#b8607a", stroke_width=2),
             path("M 80,10 L 96,80 L 120,80 L 112,8 Z", fill="#ffd1df", stroke="#b8607a", stroke_width=2),
             circle(110, -14, 5, fill="#ffffff", stroke="#b8607a", stroke_width=1.2))


def draw(doc):
    out = [rect(0, 0, 640, 480, fill=room.WALL),
           path("".join(f"M {x},0 L {x},320 " for x in range(8, 640, 24)), stroke=room.WALL_STRIPE, stroke_width=7),
           rect(0, 400, 640, 80, fill=room.FLOOR), rect(0, 392, 640, 10, fill=room.BASEBOARD),
           rect(0, 0, 640, 480, fill="#1b2a66", opacity=0.3),
           rect(0, 0, 640, 480, fill=doc.rad(110, 120, 400, [(0, "#ffd98a", 0.5), (1, "#ffd98a", 0)]))]
    # the bedside lamp
    out.append(g(rect(60, 300, 80, 100, fill=room.WHITE_WOOD, stroke=room.WHITE_LINE, stroke_width=1.5),
                 path("M 100,300 L 100,240", stroke="#d8c0a0", stroke_width=4),
                 path("M 70,240 L 130,240 L 116,200 L 84,200 Z", fill="#fff0c4", stroke="#c9a064", stroke_width=1.5)))
    # the bed she sits on
    out.append(rect(160, 250, 14, 160, rx=5, fill=room.WHITE_WOOD, stroke=room.WHITE_LINE, stroke_width=1.5))
    out.append(rect(170, 330, 480, 40, rx=8, fill="#fffdf8", stroke="#d8cbbb", stroke_width=1.5))
    out.append(path("M 170,342 C 300,330 500,330 650,338 L 650,400 L 170,400 Z", fill=room.BLANKET,
                    stroke=room.BLANKET_LINE, stroke_width=1.5))
    out.append(rect(170, 396, 480, 30, fill=room.WHITE_WOOD, stroke=room.WHITE_LINE, stroke_width=1.5))
    out.append(path("M 180,322 C 178,306 190,298 216,298 C 236,298 242,306 238,320 Z", fill="#ffffff",
                    stroke="#cfc3d8", stroke_width=1.3))
    out.append(g(room.doll(doc), transform="translate(570 282) scale(0.9) translate(-203 -190)"))
    # the towel she took off her hair, on the bed beside her
    out.append(path("M 400,346 C 412,330 440,334 452,326 C 470,318 500,326 512,336 C 520,346 514,360 496,362 "
                    "C 470,366 430,364 404,360 Z", fill="#ffffff", stroke="#c9bccb", stroke_width=1.5))
    out.append(path("M 410,340 C 414,348 414,354 410,360 M 500,330 C 508,340 508,350 502,360", fill="none",
                    stroke="#ffb3c8", stroke_width=4))
    out.append(path("M 440,338 C 456,346 476,346 490,340 M 430,352 C 450,356 470,356 486,352", fill="none",
                    stroke="#ddd0dc", stroke_width=1.5))
    # she holds the dryer up to her hair; its warm air
    look = {"pose": "chair", "face": {"eyes": "closed", "mouth": "cat", "brows": "normal", "blush": 0.8},
            "arms": {"far": pose.ARMS["lap"]["far"], "near": ((122, 64), (148, -36), "fist", 200, "front")},
            "tilt": -6}
    out.append(person(doc, 300, 560, 0.74, look, wear="pajamas"))
    out.append(g(dryer(), transform="translate(354 160) scale(0.55)"))
    for k in range(3):
        out.append(path(f"M 350,{152 + k * 8} C 338,{146 + k * 8} 328,{158 + k * 8} 316,{150 + k * 10}",
                        fill="none", stroke="#ffb070", stroke_width=2.5, opacity=0.7, stroke_linecap="round"))
    return g(*out)
