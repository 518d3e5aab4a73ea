"""秋 (a November Saturday): silver grass on the hills, wind in her hair at sunset."""
from pemiart.kit import *  # noqa: F401,F403


def draw(doc):
    out = [sky(doc, [(0, "#6f88c8"), (0.5, "#f3b48a"), (1, "#ffe2a8")]),
           circle(520, 250, 50, fill=doc.rad(520, 250, 50, [(0, "#fff4c8"), (0.5, "#ffd080", 0.8), (1, "#ffd080", 0)]))]
    out.append(cloud(140, 90, 1.2, "#ffd6c8", 0.8))
    out.append(hills(doc, 280, "#c79a7a", "#a87a64", 11))
    rnd = random.Random(5)
    grass = []
    for _ in range(160):
        x = rnd.uniform(-20, 660)
        y = rnd.uniform(300, 480)
        h = rnd.uniform(40, 110)
        grass.append(path(f"M {x:.0f},{y + 10:.0f} Q {x + 10:.0f},{y - h / 2:.0f} {x + 26:.0f},{y - h:.0f}",
                          stroke="#b8946a", stroke_width=1.6, fill="none"))
        grass.append(ellipse(x + 26, y - h, 4, 12, fill="#fff1dc", opacity=0.85,
                             transform=f"rotate(40 {x + 26:.0f} {y - h:.0f})"))
    out.append(g(*grass[:160]))
    look = {"face": {"eyes": "open", "gaze": (-2, 0), "mouth": "smile", "brows": "normal", "blush": 0.45},
            "arms": "hair", "tilt": -6}
    out.append(pemi(doc, 330, 236, 1.4, look, wear="autumn"))
    out.append(g(*grass[160:]))
    out.append(petals(6, 16, "#fff1dc", (0, 100, 640, 360), 4))
    return g(*out)
