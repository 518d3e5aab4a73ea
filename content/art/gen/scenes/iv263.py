"""Bath time, third picture (22:00): in her pyjamas, a towel wrapped round
her hair, she sits on the edge of the bed; your hand holds the hair dryer
and its warm air, and she nearly falls asleep."""
from pemiart.kit import *  # noqa: F401,F403
from pemiart import room


def dryer():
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
    look = {"pose": "chair", "face": {"eyes": "closed", "mouth": "cat", "brows": "normal", "blush": 0.8},
            "arms": "lap", "tilt": 8}
    out.append(person(doc, 330, 560, 0.74, look, wear="pajamas", hat="towel"))
    # warm air from the dryer in your hand
    for k in range(4):
        out.append(path(f"M {470 - k * 6},{150 + k * 12} C {440 - k * 6},{140 + k * 12} {420 - k * 6},{160 + k * 12} "
                        f"{396 - k * 6},{150 + k * 12}", fill="none", stroke="#ffb070", stroke_width=2.5, opacity=0.7,
                        stroke_linecap="round"))
    out.append(g(dryer(), transform="translate(480 150)"))
    out.append(path("M 584,232 C 600,250 630,262 660,262 L 660,220 C 640,220 616,214 600,206 Z", fill="#ffe7d6",
                    stroke="#b0654f", stroke_width=1.5))
    return g(*out)
