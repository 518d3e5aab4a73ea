"""情人節 (February 14): in her room, right up against the screen, blushing
and fidgeting, she holds out to you a little box tied with a pink ribbon:
the chocolate she made last night, for you (who cannot taste it).  Her
room behind her, soft; the glass of the screen between you."""
from pemiart.kit import *  # noqa: F401,F403
from pemiart import room


def draw(doc):
    # her room, close up and out of focus: the window, the poster, the bed
    out = [g(room.room(doc, "noon"), transform="translate(-150 -130) scale(1.7)", filter=doc.blur(3)),
           rect(0, 0, 640, 480, fill="#fff0f4", opacity=0.25),
           bokeh(doc, 2, 22, ("#ffffff", "#ffb3c8", "#ffe0ea"), rmin=10, rmax=40)]
    for i, (x, y, s) in enumerate(((70, 80, 1.3), (120, 270, 0.9), (560, 60, 1.0), (590, 250, 1.4), (40, 190, 0.7))):
        out.append(heart(x, y, s, "#ff8fab" if i % 2 else "#ffc2d2", opacity=0.75))
    look = {"pose": "stand", "face": {"eyes": "open", "gaze": (-3, 2), "mouth": "wavy", "brows": "worried",
                                      "blush": 1.0, "lines": True},
            "arms": {"far": ((-58, 112), (-30, 60), "fist", 160, "front"),
                     "near": ((62, 108), (30, 58), "fist", 200, "front")}, "tilt": 6}
    out.append(person(doc, 330, 900, 1.05, look))
    # the little box with its pink ribbon, held up to the glass
    out.append(g(rect(-34, -22, 68, 44, rx=4, fill="#7a4a3a", stroke="#3e2418", stroke_width=2),
                 rect(-36, -26, 72, 12, rx=3, fill="#8e5a48", stroke="#3e2418", stroke_width=2),
                 rect(-5, -26, 10, 48, fill="#ff8fab"), rect(-34, -4, 68, 8, fill="#ff8fab"),
                 path("M 0,-26 C -20,-46 -34,-30 -14,-24 Z M 0,-26 C 20,-46 34,-30 14,-24 Z", fill="#ff8fab",
                      stroke="#c2365a", stroke_width=1.5),
                 circle(0, -26, 4, fill="#f0506e"),
                 transform="translate(332 302) rotate(-4) scale(1.1)"))
    # the screen's glass between you: a sheen across it
    out.append(path("M 430,0 L 500,0 L 300,480 L 230,480 Z M 520,0 L 540,0 L 340,480 L 320,480 Z", fill="#ffffff",
                    opacity=0.12))
    out.append(petals(9, 14, "#ff9fb8", (0, 0, 640, 340), 5))
    return g(*out)
