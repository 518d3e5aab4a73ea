"""Her past: the first day at primary school, a school bag bigger than her."""
from pemiart.kit import *  # noqa: F401,F403


def draw(doc):
    out = [sky(doc, [(0, "#a9d8f6"), (1, "#f0f9ff")], 280)]
    out.append(rect(0, 100, 640, 200, fill="#f6e6d0", stroke="#c9a88a", stroke_width=2))
    for x in range(30, 640, 90):
        out.append(rect(x, 130, 56, 46, fill="#bfe3f7", stroke="#c9a88a", stroke_width=3))
        out.append(rect(x, 200, 56, 46, fill="#bfe3f7", stroke="#c9a88a", stroke_width=3))
    out.append(rect(0, 280, 640, 200, fill="#d9cbb4"))
    out.append(rect(250, 180, 140, 120, fill="#8a6a4a"))
    out.append(text(320, 120, "國民小學", font_family=CJK, font_size=22, fill="#5a3a2a", text_anchor="middle"))
    for x in (90, 550):
        out.append(tree(x, 300, 1.1, leaf="#9fd39a", blossom="#ffb3c8", seed=x))
    face = {"eyes": "open", "mouth": "smile", "brows": "worried", "blush": 0.6}
    out.append(g(rect(-46, -10, 92, 100, rx=14, fill="#e8505a", stroke="#7d1c2a", stroke_width=2),
                 rect(-40, 0, 80, 20, rx=6, fill="#f7818a"), transform="translate(330 240)"))
    out.append(child(doc, 320, 250, 1.3, face, dress="#ffffff", dress_line="#7d86a8", arms="hold"))
    out.append(photo(doc, "9. 1"))
    return g(*out)
