"""Your birthday: the door opens and her party popper goes off -- 砰!  Bunting,
balloons, a party hat, and on the table a little cake with its candles lit."""
from pemiart.kit import *  # noqa: F401,F403


def draw(doc):
    out = [rect(0, 0, 640, 480, fill="#fbe4d6"),
           path("".join(f"M {x},0 L {x},480 " for x in range(10, 640, 28)), stroke="#f7d6c6", stroke_width=9),
           rect(0, 0, 640, 480, fill=doc.rad(320, 240, 400, [(0, "#fff4d0", 0.5), (1, "#fff4d0", 0)]))]
    # bunting and a banner
    for row, y in enumerate((40, 96)):
        out.append(path(f"M -10,{y} Q 320,{y + 40} 650,{y}", stroke="#b07a5a", stroke_width=1.5, fill="none"))
        for i in range(12):
            x = i * 56 + row * 28
            yy = y + (1 - ((x - 320) / 330) ** 2) * 20
            c = ("#ff8fab", "#9fd0ff", "#f7c948", "#b5dfbe")[(i + row) % 4]
            out.append(poly([(x - 14, yy), (x + 14, yy), (x, yy + 26)], fill=c, stroke=mix(c, "#000000", 0.3),
                            stroke_width=1))
    for x, word in ((112, "Happy"), (530, "Birthday")):
        out.append(text(x, 186, word, font_family=LATIN, font_size=34, font_weight="bold", fill="#f0506e",
                        text_anchor="middle", stroke="#ffffff", stroke_width=1))
    for x, c in ((60, "#ff8fab"), (120, "#9fd0ff"), (530, "#f7c948"), (594, "#b5dfbe")):
        out.append(g(ellipse(x, 250, 26, 32, fill=c, stroke=mix(c, "#000000", 0.3), stroke_width=1.5),
                     path(f"M {x},282 C {x - 6},310 {x + 8},330 {x},360", stroke="#b07a5a", fill="none"),
                     ellipse(x - 8, 238, 6, 9, fill="#ffffff", opacity=0.6)))
    look = {"pose": "stand", "face": {"eyes": "smile", "mouth": "laugh", "brows": "up", "blush": 0.6},
            "arms": {"far": ((-96, 56), (-110, -30), "fist", 170, "over"),
                     "near": ((64, 112), (34, 164), "rest", None, "front")}, "tilt": -5}
    out.append(person(doc, 330, 820, 0.95, look, wear="dress", hat="party"))
    # the party popper, just gone off
    out.append(g(path("M 0,0 L -16,-46 L 16,-46 Z", fill="#f7c948", stroke="#b08c3a", stroke_width=1.5),
                 path("M -10,-20 L 10,-26 M -13,-34 L 13,-38", stroke="#f0506e", stroke_width=3),
                 transform="translate(222 206) rotate(-24)"))
    for k in range(14):
        a = -2.2 + k * 0.12
        x, y = 204 + 90 * math.cos(a), 150 + 90 * math.sin(a)
        out.append(path(f"M {204 + 30 * math.cos(a):.0f},{150 + 30 * math.sin(a):.0f} Q {x - 10:.0f},{y + 10:.0f} {x:.0f},{y:.0f}",
                        fill="none", stroke=("#ff8fab", "#9fd0ff", "#f7c948", "#b5dfbe")[k % 4], stroke_width=3))
    out.append(text(120, 86, "砰!", font_family=CJK, font_size=36, fill="#e8404a", text_anchor="middle",
                    stroke="#ffffff", stroke_width=3, paint_order="stroke"))
    out.append(rect(0, 356, 640, 124, fill="#f5dcb8"))
    out.append(rect(0, 350, 640, 10, fill="#e6c59c"))
    # the cake
    cake = g(ellipse(0, 40, 70, 14, fill="#ffffff", stroke="#c9b8a8", stroke_width=1.5),
             rect(-56, 0, 112, 40, fill="#fff4e6", stroke="#c9a88a", stroke_width=1.5),
             ellipse(0, 0, 56, 12, fill="#ffffff", stroke="#c9a88a", stroke_width=1.5),
             path("M -56,10 C -44,22 -36,8 -24,18 C -12,26 -4,10 8,18 C 20,26 30,10 42,18 C 50,22 54,14 56,10",
                  fill="none", stroke="#ff8fab", stroke_width=5),
             *[circle(x, -4, 5, fill="#ff4a6a") for x in (-36, -12, 14, 38)],
             *[g(rect(x - 2, -34, 4, 28, fill=c), ellipse(x, -40, 4, 7, fill="#ffd44a"),
                 circle(x, -40, 10, fill=doc.rad(x, -40, 10, [(0, "#fff4a0", 0.7), (1, "#fff4a0", 0)])))
               for x, c in ((-24, "#9fd0ff"), (0, "#ff9fb8"), (24, "#b5dfbe"))],
             transform="translate(430 330)")
    out.append(cake)
    out.append(petals(25, 60, "#ff8fab", (0, 0, 640, 360), 3))
    out.append(petals(26, 40, "#9fd0ff", (0, 0, 640, 360), 3))
    out.append(petals(27, 40, "#f7c948", (0, 0, 640, 360), 3))
    return g(*out)
