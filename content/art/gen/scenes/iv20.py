"""Her past: graduation under the flame trees, diploma in hand."""
from pemiart.kit import *  # noqa: F401,F403


def draw(doc):
    out = [sky(doc, [(0, "#79bdf0"), (1, "#e6f5ff")], 300), cloud(320, 60, 1.3)]
    for x, s in ((70, 1.6), (580, 1.7)):
        out.append(tree(x, 260, s, leaf="#6fb072", shade="#4f9056", blossom="#ff5a3a", seed=int(x)))
    out.append(rect(0, 300, 640, 180, fill="#d9cbb4"))
    look = {"face": {"eyes": "smile", "mouth": "laugh", "brows": "up", "blush": 0.5}, "arms": "clasp", "tilt": -5}
    out.append(pemi(doc, 320, 236, 1.4, look, wear="uniform"))
    out.append(g(rect(-60, -9, 120, 18, rx=9, fill="#f2e6cc", stroke="#9a7a4a", stroke_width=2),
                 rect(-8, -10, 16, 20, fill="#e8404a"), transform="translate(314 322) rotate(-20)"))
    out.append(petals(20, 40, "#ff5a3a", (0, 0, 640, 360), 5))
    out.append(photo(doc, "6. 18"))
    return g(*out)
