"""Bath time, second picture (21:00): she fell asleep in the bath.  The
bathroom door seen close, shut; only a thin steam left at its edges (the
water has gone cool), the drip of the tap inside.  Your knock, 叩、叩, and
from behind the door, woken at last: 哈啾！  Nobody is seen: the door is
drawn close, 200 cm tall at 3.6 pixels a centimetre."""
from pemiart.kit import *  # noqa: F401,F403
from scenes._bath import steam

PX = 3.6                  # pixels per centimetre at the door
TOP = 40                  # the door's top edge


def draw(doc):
    out = [rect(0, 0, 640, 480, fill="#e9e0f0"),
           path("".join(f"M {x},0 L {x},480 " for x in range(14, 640, 34)), stroke="#e1d6ea", stroke_width=12)]
    x0, w = 190, 80 * PX
    # the frame and the closed door, the warm light of the bathroom only at its edge
    out.append(rect(x0 - 14, TOP - 14, w + 28, 480, fill="#d8c6b4", stroke="#8a6e56", stroke_width=2))
    out.append(rect(x0 + w - 2, TOP, 4, 460, fill="#ffe9b8", opacity=0.9))
    out.append(rect(x0, TOP, w, 460, fill="#fbf2ee", stroke="#b8a090", stroke_width=2))
    out.append(rect(x0 + 24, TOP + 40, w - 48, 150, rx=10, fill="none", stroke="#ead8d2", stroke_width=4))
    out.append(rect(x0 + 24, TOP + 220, w - 48, 220, rx=10, fill="none", stroke="#ead8d2", stroke_width=4))
    out.append(g(rect(x0 + 84, TOP + 70, 120, 40, rx=6, fill="#ffffff", stroke="#c9a8c8", stroke_width=2),
                 text(x0 + 144, TOP + 98, "使用中", font_family=CJK, font_size=22, fill="#c2365a", text_anchor="middle")))
    # the handle, a little over 100 cm up
    out.append(g(rect(-8, -30, 16, 60, rx=8, fill="#d8c0a0", stroke="#8a6e56", stroke_width=1.5),
                 transform=f"translate({x0 + w - 34} {TOP + 100 * PX})"))
    # only a little steam left at the edges: the water has gone cool
    out.append(steam(doc, 3, 5, (x0 + w - 30, 20, x0 + w + 40, 300)))
    # your knock
    for k, (x, y, a) in enumerate(((x0 + 70, 250, -10), (x0 + 112, 276, 8))):
        out.append(g(text(0, 0, "叩", font_family=CJK, font_size=30, fill="#8a6e56", text_anchor="middle"),
                     path("M -22,-30 l -8,-8 M -26,-14 l -12,-2 M 22,-30 l 8,-8", stroke="#8a6e56", stroke_width=2,
                          stroke_linecap="round"),
                     transform=f"translate({x} {y}) rotate({a})"))
    # the tap dripping inside
    out.append(g(path("M 0,-10 C 5,-2 8,4 8,8 C 8,13 4,16 0,16 C -4,16 -8,13 -8,8 C -8,4 -5,-2 0,-10 Z",
                      fill="#cfe6fa", stroke="#6a9ac8", stroke_width=1.5),
                 text(16, 14, "滴答", font_family=CJK, font_size=14, fill="#6a9ac8"),
                 transform=f"translate({x0 + w + 40} 150)", opacity=0.8))
    # and at last, woken, from behind the door
    out.append(g(path("M -62,-26 L -40,-40 L -30,-58 L -6,-44 L 20,-60 L 30,-40 L 58,-40 L 46,-18 L 64,4 "
                      "L 38,10 L 34,34 L 8,22 L -14,40 L -24,16 L -56,18 L -44,-4 Z",
                      fill="#ffffff", stroke="#6a8ac8", stroke_width=2),
                 text(0, 2, "哈啾！", font_family=CJK, font_size=30, fill="#4a6aa8", text_anchor="middle"),
                 transform=f"translate({x0 + w + 66} 250) rotate(8)"))
    return g(*out)
