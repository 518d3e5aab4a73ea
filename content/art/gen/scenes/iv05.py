"""五月雪 (a May weekend): tung blossoms falling like snow on a forest path."""
from pemiart.kit import *  # noqa: F401,F403


def draw(doc):
    out = [sky(doc, [(0, "#cfe8d2"), (1, "#f2f8ec")])]
    for x, s, sd in ((40, 1.8, 1), (180, 1.3, 2), (470, 1.4, 3), (610, 1.9, 4)):
        out.append(tree(x, 230, s, leaf="#8cc78e", shade="#6faa72", blossom="#ffffff", seed=sd))
    out.append(path("M 240,480 C 280,400 300,330 320,280 C 340,330 360,400 420,480 Z", fill="#e8dcc0"))
    out.append(rect(0, 280, 640, 200, fill="#9ccf8e", opacity=0.0))
    out.append(path("M 0,300 C 120,280 200,290 300,282 L 300,480 L 0,480 Z M 340,282 C 460,288 540,278 640,296 L 640,480 L 360,480 Z",
                    fill="#9ccf8e"))
    # the path strewn with white blossoms
    out.append(petals(31, 120, "#ffffff", (200, 300, 460, 480), 4))
    look = {"face": {"eyes": "open", "gaze": (-1, -2), "mouth": "open", "brows": "up", "blush": 0.45}, "arms": "chest",
            "tilt": -5}
    out.append(pemi(doc, 330, 236, 1.4, look, wear="summer"))
    out.append(g(*(circle(6 * math.cos(k * 1.256), 6 * math.sin(k * 1.256), 5.5, fill="#ffffff", stroke="#d8d0c0",
                          stroke_width=0.8) for k in range(5)), circle(0, 0, 3, fill="#f7a8b8"),
                 transform="translate(306 290) scale(1.3)"))
    out.append(petals(41, 60, "#ffffff", (0, 0, 640, 480), 5))
    return g(*out)
