"""Her past: the birthday she got her bunny (the one on her shelf)."""
from pemiart.kit import *  # noqa: F401,F403
from pemiart import room


def draw(doc):
    out = [rect(0, 0, 640, 480, fill="#fbe8d6"),
           path("".join(f"M {x},0 L {x},330 " for x in range(8, 640, 30)), stroke="#f6dccb", stroke_width=10),
           rect(0, 330, 640, 150, fill="#e2c19a")]
    out.append(rect(0, 300, 640, 40, fill="#f7d9c0"))
    out.append(g(ellipse(0, 20, 70, 12, fill="#ffffff", stroke="#c9b8a8", stroke_width=1.5),
                 rect(-50, -10, 100, 30, fill="#fff4e6", stroke="#c9a88a", stroke_width=1.5),
                 ellipse(0, -10, 50, 10, fill="#ffb3c8", stroke="#c9a88a", stroke_width=1.5),
                 *[g(rect(x - 2, -34, 4, 22, fill="#9fd0ff"), ellipse(x, -38, 3.5, 6, fill="#ffd44a"))
                   for x in (-20, -7, 7, 20)],
                 transform="translate(520 300)"))
    out.append(text(520, 250, "5", font_family=LATIN, font_size=40, font_weight="bold", fill="#f0506e",
                    text_anchor="middle"))
    face = {"eyes": "smile", "mouth": "laugh", "brows": "up", "blush": 0.8, "extras": ["heart"]}
    out.append(child(doc, 280, 230, 1.35, face, dress="#f7b3c6", dress_line="#b7798c", arms="hold"))
    out.append(g(room.doll(doc), transform="translate(280 300) scale(1.3) translate(-203 -190)"))
    out.append(petals(15, 30, "#ff9fb8", (0, 0, 640, 280), 3))
    out.append(photo(doc, "11. 23"))
    return g(*out)
