"""Her past: her piano recital, a bow after the last note."""
from pemiart.kit import *  # noqa: F401,F403


def draw(doc):
    out = [rect(0, 0, 640, 480, fill="#4a2a3a"),
           path("M 0,0 L 120,0 C 90,120 110,260 60,480 L 0,480 Z M 640,0 L 520,0 C 550,120 530,260 580,480 L 640,480 Z",
                fill="#b02a44", stroke="#6a1424", stroke_width=2),
           path("M 200,0 L 440,0 L 560,480 L 80,480 Z", fill="#fff2c8", opacity=0.18),
           rect(0, 360, 640, 120, fill="#8a5a3a")]
    # the grand piano
    out.append(path("M 360,260 L 600,250 C 620,290 600,330 560,336 L 360,336 Z", fill="#1a1420", stroke="#000000",
                    stroke_width=2))
    out.append(path("M 380,250 L 560,160 L 580,172 L 400,260 Z", fill="#2a2030", stroke="#000000", stroke_width=2))
    out.append(rect(360, 300, 130, 12, fill="#ffffff"))
    out.append(path(" ".join(f"M {x},300 L {x},310" for x in range(366, 490, 8)), stroke="#1a1420", stroke_width=3))
    out.append(path("M 380,336 L 380,420 M 560,336 L 560,420", stroke="#1a1420", stroke_width=8))
    face = {"eyes": "closed", "mouth": "smile", "brows": "normal", "blush": 0.6}
    out.append(child(doc, 230, 236, 1.35, face, dress="#c9b3ff", dress_line="#6a4fa0", arms="down"))
    out.append(g(*(circle(x, 60 + (x % 50), 3, fill="#ffe27a", opacity=0.8) for x in range(160, 500, 36))))
    out.append(photo(doc, "12. 20"))
    return g(*out)
