"""暑假 (an August weekend): the sea!  Under a glaring blue sky the white
waves run up the sand; she sits in the sand beside the castle for two she
is building, a spade in her hand."""
from pemiart.kit import *  # noqa: F401,F403


def castle(doc):
    S = dict(fill="#f2d49a", stroke="#b08a4a", stroke_width=2)
    out = [ellipse(0, 40, 110, 18, fill="#e0bd80"),
           rect(-90, -10, 180, 50, **S),
           *[rect(x, -20, 16, 12, **S) for x in range(-90, 90, 28)],
           rect(-70, -80, 50, 74, **S), rect(20, -70, 50, 64, **S),
           path("M -76,-80 L -45,-126 L -14,-80 Z", **S), path("M 14,-70 L 45,-110 L 76,-70 Z", **S),
           rect(-12, 10, 24, 30, rx=12, fill="#c09a60"),
           path("M -45,-126 L -45,-150 L -24,-142 L -45,-136", fill="#ff6f91", stroke="#c2365a", stroke_width=1.5),
           path("M 45,-110 L 45,-132 L 64,-124 L 45,-118", fill="#6fb0e8", stroke="#3a6a9a", stroke_width=1.5)]
    for x, y in ((-60, 20), (40, 24), (-30, -50), (50, -40)):
        out.append(circle(x, y, 3, fill="#ffffff", stroke="#d8c0d0", stroke_width=1))
    return g(*out)


def draw(doc):
    out = [sky(doc, [(0, "#3fa2e6"), (1, "#bfe6fb")], 220), cloud(130, 70, 1.3), cloud(430, 40, 0.9),
           circle(570, 60, 42, fill=doc.rad(570, 60, 42, [(0, "#fffbe0"), (0.6, "#fff3a0", 0.8), (1, "#fff3a0", 0)]))]
    out.append(rect(0, 190, 640, 110, fill=doc.lin(0, 190, 0, 300, [(0, "#2f8fd6"), (1, "#7fd0ec")])))
    for y in (210, 236, 264):
        out.append(path(f"M 0,{y} " + " ".join("q 20,-6 40,0" for _ in range(16)), stroke="#ffffff",
                        stroke_width=2, fill="none", opacity=0.6))
    # the sand, and the wave running up it
    out.append(path("M 0,290 C 200,280 420,298 640,286 L 640,480 L 0,480 Z", fill="#f7e2b2"))
    out.append(path("M 0,292 C 120,300 200,314 330,306 C 450,300 540,296 640,300 L 640,286 C 420,298 200,280 0,290 Z",
                    fill="#ffffff", opacity=0.9))
    out.append(path("M 0,314 C 140,322 260,330 380,320", fill="none", stroke="#e8cc98", stroke_width=3))
    # the parasol behind
    out.append(path("M 580,420 L 560,170", stroke="#c9a064", stroke_width=5))
    out.append(path("M 460,196 Q 560,86 660,196 Q 643,186 627,196 Q 610,186 593,196 Q 577,186 560,196 "
                    "Q 543,186 527,196 Q 510,186 493,196 Q 477,186 460,196 Z", fill="#ff8fab", stroke="#c2365a",
                    stroke_width=2))
    out.append(path("M 560,120 L 527,196 M 560,120 L 593,196", stroke="#ffffff", stroke_width=8, opacity=0.7))
    out.append(g(castle(doc), transform="translate(450 350) scale(0.95)"))
    look = {"pose": "ground", "face": {"eyes": "smile", "mouth": "laugh", "brows": "up", "blush": 0.6},
            "arms": {"far": ((-92, 70), (-96, -16), "open", 172, "over"),
                     "near": ((62, 104), (96, 150), "fist", -40, "front")}, "tilt": -4}
    out.append(person(doc, 220, 410, 0.95, look, wear="summer", hat="straw"))
    # the spade and the bucket
    out.append(g(path("M 0,0 L 30,-40", stroke="#f0506e", stroke_width=5, stroke_linecap="round"),
                 path("M 26,-36 L 50,-58 L 58,-44 L 36,-30 Z", fill="#f0506e", stroke="#8c2040", stroke_width=1.5),
                 transform="translate(300 352)"))
    out.append(g(path("M -24,-20 L 24,-20 L 18,20 L -18,20 Z", fill="#6fb0e8", stroke="#3a6a9a", stroke_width=2),
                 path("M -22,-20 C -22,-46 22,-46 22,-20", fill="none", stroke="#3a6a9a", stroke_width=2),
                 transform="translate(360 380)"))
    for x, y, c in ((80, 440, "#ffb3c8"), (140, 460, "#ffffff"), (600, 450, "#e6d6ff")):
        out.append(path(f"M {x},{y} l -10,-12 c 2,-8 18,-8 20,0 Z", fill=c, stroke=mix(c, "#000000", 0.35),
                        stroke_width=1.2))
    return g(*out)
