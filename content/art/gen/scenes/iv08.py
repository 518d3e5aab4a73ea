"""暑假 (an August weekend): the beach, a parasol and a shaved ice."""
from pemiart.kit import *  # noqa: F401,F403


def draw(doc):
    out = [sky(doc, [(0, "#4fb0ec"), (1, "#bfe6fb")], 240), cloud(110, 80, 1.4), cloud(420, 40, 1.0),
           circle(560, 60, 40, fill=doc.rad(560, 60, 40, [(0, "#fffbe0"), (0.6, "#fff3a0", 0.8), (1, "#fff3a0", 0)]))]
    out.append(rect(0, 200, 640, 110, fill=doc.lin(0, 200, 0, 310, [(0, "#2f9bd6"), (1, "#7fd0ec")])))
    for y in (220, 246, 276):
        out.append(path(f"M 0,{y} " + " ".join(f"q 20,-6 40,0" for _ in range(16)), stroke="#ffffff",
                        stroke_width=2, fill="none", opacity=0.6))
    out.append(path("M 0,300 C 200,290 420,310 640,296 L 640,480 L 0,480 Z", fill="#f7e2b2"))
    out.append(path("M 0,300 C 200,290 420,310 640,296", stroke="#ffffff", stroke_width=6, fill="none", opacity=0.8))
    # parasol
    out.append(path("M 100,470 L 140,180", stroke="#c9a064", stroke_width=5))
    out.append(path("M 20,214 C 60,150 200,130 260,180 C 200,170 80,180 20,214 Z", fill="#ff8fab",
                    stroke="#c2365a", stroke_width=2))
    out.append(path("M 82,172 C 110,168 140,166 176,168 L 140,180 Z", fill="#ffffff", opacity=0.9))
    look = {"face": {"eyes": "smile", "mouth": "open", "brows": "up", "blush": 0.55}, "arms": "clasp", "tilt": 5}
    out.append(pemi(doc, 340, 244, 1.4, look, wear="summer", hat="straw"))
    # shaved ice with mango and a spoon
    out.append(g(path("M -26,0 L 26,0 L 16,34 L -16,34 Z", fill="#dff2ff", stroke="#6fa8cc", stroke_width=2),
                 path("M -30,0 C -30,-40 30,-40 30,0 Z", fill="#ffffff", stroke="#c9d4e6", stroke_width=1.5),
                 path("M -24,-12 C -10,-30 12,-32 24,-10", fill="none", stroke="#f7a93a", stroke_width=7,
                      stroke_linecap="round", opacity=0.9),
                 rect(-12, -30, 10, 10, fill="#f7c948", transform="rotate(20 -7 -25)"),
                 rect(4, -28, 10, 10, fill="#f7c948", transform="rotate(-15 9 -23)"),
                 path("M 14,-30 L 30,-60", stroke="#ff6f9a", stroke_width=3),
                 transform="translate(330 320)"))
    out.append(g(path("M 520,430 a 26,26 0 0 1 52,0 Z", fill="#ffb3c8", stroke="#c2365a", stroke_width=1.5),
                 path("M 546,404 L 546,430", stroke="#c2365a", stroke_width=1.5)))
    return g(*out)
