"""Her past: the Lantern Festival, a rabbit lantern in her hand."""
from pemiart.kit import *  # noqa: F401,F403


def draw(doc):
    out = [sky(doc, [(0, "#141a40"), (1, "#3a2e60")]), stars(18, 40, 200)]
    for row, y in enumerate((60, 130)):
        for i in range(8):
            x = 30 + i * 84 + row * 40
            out.append(lantern(x, y + (i % 2) * 10, 0.8, ("#e8404a", "#ff9f5a", "#f7c948")[(i + row) % 3], doc=doc))
    out.append(path("M 0,330 C 200,320 440,336 640,324 L 640,480 L 0,480 Z", fill="#2a2448"))
    face = {"eyes": "sparkle", "mouth": "open", "brows": "up", "blush": 0.6}
    out.append(child(doc, 290, 250, 1.3, face, dress="#e8505a", dress_line="#7d1c2a", arms="hold"))
    # rabbit lantern on a stick
    out.append(path("M 300,316 L 380,250", stroke="#8a5a3a", stroke_width=4))
    out.append(g(circle(0, 0, 60, fill=doc.rad(0, 0, 60, [(0, "#fff0c0", 0.6), (1, "#fff0c0", 0)])),
                 ellipse(0, 12, 34, 24, fill="#fff4f6", stroke="#c77b8f", stroke_width=2),
                 ellipse(-10, -22, 7, 20, fill="#fff4f6", stroke="#c77b8f", stroke_width=2, transform="rotate(-12 -10 -22)"),
                 ellipse(8, -22, 7, 20, fill="#fff4f6", stroke="#c77b8f", stroke_width=2, transform="rotate(12 8 -22)"),
                 circle(-12, 8, 3, fill="#e8404a"), circle(12, 8, 3, fill="#e8404a"),
                 path("M -30,30 L 30,30", stroke="#e8404a", stroke_width=3),
                 transform="translate(400 260)"))
    out.append(photo(doc, "2. 12"))
    return g(*out)
