"""Her past: leaving home, the train about to go."""
from pemiart.kit import *  # noqa: F401,F403


def draw(doc):
    out = [sky(doc, [(0, "#f3b48a"), (1, "#ffe6c0")], 300)]
    out.append(rect(0, 120, 640, 170, fill="#e8eef6", stroke="#8a94b8", stroke_width=2))
    for x in range(20, 640, 110):
        out.append(rect(x, 146, 84, 70, rx=8, fill="#9fc8ec", stroke="#5a6a9a", stroke_width=3))
    out.append(rect(0, 236, 640, 14, fill="#3f9e62"))
    out.append(rect(0, 290, 640, 190, fill="#c9c2b8"))
    out.append(rect(0, 290, 640, 10, fill="#f7c948"))
    out.append(g(rect(300, 40, 90, 34, rx=4, fill="#2a3a6a"),
                 text(345, 63, "月台 2", font_family=CJK, font_size=16, fill="#ffffff", text_anchor="middle")))
    look = {"face": {"eyes": "teary", "mouth": "smile", "brows": "worried", "blush": 0.5}, "arms": "wave", "tilt": 4}
    out.append(pemi(doc, 330, 246, 1.35, look, wear="coat"))
    out.append(g(rect(-40, -34, 80, 66, rx=8, fill="#f6b8cb", stroke="#a04868", stroke_width=2),
                 path("M -14,-34 L -14,-48 L 14,-48 L 14,-34", fill="none", stroke="#a04868", stroke_width=4),
                 rect(-40, -6, 80, 6, fill="#e48aa6"), transform="translate(470 360)"))
    out.append(photo(doc, "3. 30"))
    return g(*out)
