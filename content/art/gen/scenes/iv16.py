"""Her past: the summer sea at 七星潭, seen through a shaking webcam.  A
photo bleached by the sun: half of it blue sea and round pebbles, the other
half 小遙's finger over the lens."""
from pemiart.kit import *  # noqa: F401,F403


def draw(doc):
    sea = [sky(doc, [(0, "#9fd3f5"), (1, "#e6f6ff")], 200),
           # the mountains along the coast to the north
           path("M 0,176 L 40,150 L 90,160 L 140,132 L 200,170 L 240,186 L 0,190 Z", fill="#8fb4c8"),
           rect(0, 186, 640, 150, fill=doc.lin(0, 186, 0, 336, [(0, "#2f8fcf"), (1, "#7fd0ec")]))]
    for y in (206, 230, 262, 300):
        sea.append(path(f"M 0,{y} " + " ".join("q 20,-5 40,0" for _ in range(16)), stroke="#ffffff",
                        stroke_width=2.5, fill="none", opacity=0.7))
    # the surf running up the pebbles
    sea.append(path("M 0,330 C 120,314 240,338 360,322 C 460,310 560,330 640,318 L 640,350 L 0,350 Z",
                    fill="#ffffff", opacity=0.9))
    sea.append(rect(0, 344, 640, 140, fill="#b9b2aa"))
    rnd = random.Random(16)
    for i in range(220):
        x, y = rnd.uniform(-10, 650), rnd.uniform(344, 480)
        s = 0.6 + (y - 344) / 120
        c = rnd.choice(("#d9d2c8", "#9d968e", "#c2b8ac", "#7d7670", "#e8e2d8", "#b0a8a0"))
        sea.append(ellipse(x, y, 9 * s, 6 * s, fill=c, stroke="#6e6860", stroke_width=0.8))
    out = [g(*sea, filter=doc.blur("5 1.2"))]
    # 小遙's finger over half of the lens, out of focus
    finger = g(path("M 330,-40 C 360,60 372,200 360,330 C 352,420 380,520 420,560 L 700,560 L 700,-40 Z",
                    fill="#f3b8a0"),
               path("M 372,-40 C 396,80 406,220 396,340 C 390,430 410,500 440,560", fill="none", stroke="#ffd8c8",
                    stroke_width=40, opacity=0.6),
               path("M 560,-40 C 540,120 536,300 560,560 L 700,560 L 700,-40 Z", fill="#e49a86", opacity=0.6),
               path("M 452,300 C 480,286 520,288 540,304", fill="none", stroke="#d08a76", stroke_width=6, opacity=0.5),
               filter=doc.blur(14))
    out.append(finger)
    # bleached by the summer sun
    out.append(rect(0, 0, 640, 480, fill=doc.rad(200, 120, 520, [(0, "#ffffff", 0.55), (1, "#ffffff", 0.15)])))
    out.append(photo(doc, " 7.28"))
    return g(*out)
