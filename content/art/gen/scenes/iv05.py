"""母親節 (a May weekend): making a Mother's Day card.  The table is covered
in coloured paper, sequins and pens; she holds up the folded card with its
carnation, a paper leaf over the spot that tore."""
from pemiart.kit import *  # noqa: F401,F403
from pemiart import room


def card():
    return g(rect(-70, -52, 140, 104, rx=3, fill="#fff6e8", stroke="#c9a88a", stroke_width=2),
             path("M 0,-52 L 0,52", stroke="#e8d4bc", stroke_width=1.5),
             # the carnation
             path("M 30,40 C 28,20 30,0 34,-10", fill="none", stroke="#5aa04a", stroke_width=3),
             *[circle(34 + 10 * math.cos(k * 1.05), -22 + 8 * math.sin(k * 1.05), 8, fill="#f0506e",
                      stroke="#a02040", stroke_width=1.2) for k in range(6)],
             circle(34, -22, 6, fill="#ff8fab"),
             path("M 10,6 C 16,0 24,2 30,10", fill="#8fd09a", stroke="#4a8a4a", stroke_width=1.2),
             # the paper leaf stuck over the tear
             path("M 38,10 C 50,0 64,6 62,18 C 52,24 42,20 38,10 Z", fill="#7fc46a", stroke="#3f7a3a", stroke_width=1.5),
             path("M 40,11 L 60,16", stroke="#3f7a3a", stroke_width=1),
             text(-36, -20, "媽媽", font_family=CJK, font_size=16, fill="#c2365a", text_anchor="middle"),
             text(-36, 4, "謝謝您", font_family=CJK, font_size=14, fill="#c2365a", text_anchor="middle"),
             *[circle(x, y, 2.5, fill=c) for x, y, c in ((-56, 30, "#f7c948"), (-30, 36, "#9fd0ff"),
                                                            (-8, 28, "#ff8fab"))])


def draw(doc):
    out = [rect(0, 0, 640, 480, fill=room.WALL),
           path("".join(f"M {x},0 L {x},300 " for x in range(8, 640, 24)), stroke=room.WALL_STRIPE, stroke_width=7)]
    # the window with May sunshine
    out.append(rect(440, 30, 170, 190, fill=doc.lin(0, 30, 0, 220, room.SKIES["noon"]), stroke="#fffaf3",
                    stroke_width=10))
    out.append(path("M 525,30 L 525,220 M 440,125 L 610,125", stroke="#fffaf3", stroke_width=6))
    out.append(path("M 440,220 L 610,220 L 560,480 L 300,480 Z", fill="#fff6d0", opacity=0.25))
    look = {"pose": "chair", "face": {"eyes": "smile", "mouth": "open", "brows": "up", "blush": 0.6},
            "arms": {"far": ((-60, 108), (-50, 44), "fist", 170, "front"),
                     "near": ((66, 104), (52, 40), "fist", 190, "front")}, "tilt": -4}
    out.append(person(doc, 300, 672, 1.0, look))
    out.append(g(card(), transform="translate(300 296) rotate(-3) scale(0.85)"))
    # the table, covered in coloured paper, sequins and pens
    out.append(path("M -20,330 L 660,330 L 660,480 L -20,480 Z", fill="#f5dcb8"))
    out.append(rect(0, 326, 640, 8, fill="#e6c59c"))
    rnd = random.Random(5)
    for _ in range(9):
        x, y, a = rnd.uniform(20, 600), rnd.uniform(340, 450), rnd.uniform(-30, 30)
        c = rnd.choice(("#ffb3c6", "#9fd0ff", "#fff2a8", "#b5dfbe", "#d2b6ee", "#ffd1a0"))
        out.append(rect(x - 34, y - 24, 68, 48, fill=c, stroke=mix(c, "#000000", 0.25), stroke_width=1,
                        transform=f"rotate({a:.0f} {x:.0f} {y:.0f})"))
    for _ in range(60):
        x, y = rnd.uniform(0, 640), rnd.uniform(336, 480)
        out.append(circle(x, y, 2.2, fill=rnd.choice(("#f7c948", "#ff8fab", "#9fd0ff", "#ffffff"))))
    for x, c in ((110, "#f0506e"), (150, "#3f7fc8"), (500, "#5aa04a"), (540, "#f7a040")):
        out.append(g(rect(-6, -40, 12, 80, rx=5, fill=c, stroke=mix(c, "#000000", 0.4), stroke_width=1.2),
                     rect(-6, -40, 12, 20, rx=5, fill="#ffffff", stroke=mix(c, "#000000", 0.4), stroke_width=1.2),
                     transform=f"translate({x} 380) rotate({(x % 7) * 9 - 30})"))
    return g(*out)
