"""Prologue 3: she has moved into your computer.  On your screen, in a
little room with her moving boxes, she beams: 請多多指教！  The old laptop
rests beside it, the note now stuck to your screen's frame."""
from pemiart.kit import *  # noqa: F401,F403
from pemiart import room
from scenes._yours import your_room


def draw(doc):
    # the rain easing off outside
    out = your_room(doc, (120, 120, 460, 0.45), (500, 24, 120, 160), 372, 3, 16)
    # your screen
    out.append(rect(292, 330, 56, 46, fill="#5a5e66"))
    out.append(rect(250, 370, 140, 10, rx=4, fill="#5a5e66"))
    out.append(rect(110, 40, 420, 296, rx=8, fill="#2e3038", stroke="#16181e", stroke_width=2))
    sx, sy, sw, sh = 124, 54, 392, 266
    inside = [rect(sx, sy, sw, sh, fill=room.WALL),
              path("".join(f"M {x},{sy} L {x},{sy + 190} " for x in range(sx + 6, sx + sw, 20)),
                   stroke=room.WALL_STRIPE, stroke_width=6),
              rect(sx, sy + 190, sw, 80, fill=doc.lin(0, sy + 190, 0, sy + sh, [(0, "#dcb68a"), (1, "#efd3ae")])),
              rect(sx, sy + 184, sw, 8, fill=room.BASEBOARD)]
    # her moving boxes
    for x, y, w, h in ((138, 218, 70, 50), (190, 236, 60, 44), (430, 226, 70, 50)):
        inside.append(g(rect(x, y, w, h, fill="#e4b27c", stroke="#a0703f", stroke_width=1.5),
                        rect(x + w / 2 - 5, y, 10, h, fill="#d6c49a", opacity=0.8)))
    look = {"pose": "stand", "face": {"eyes": "smile", "mouth": "laugh", "brows": "up", "blush": 0.8,
                                      "extras": ["sparkles"]}, "arms": "clasp", "tilt": -6}
    inside.append(person(doc, 322, 560, 0.62, look))
    inside.append(petals(33, 26, "#ffb3c8", (sx, sy, sx + sw, sy + 150), 3))
    out.append(g(*inside, clip_path=doc.clip(rect(sx, sy, sw, sh))))
    out.append(path(f"M {sx},{sy} L {sx + 120},{sy} L {sx},{sy + 120} Z", fill="#ffffff", opacity=0.08))
    # the note from the laptop, now on your screen's frame
    out.append(g(rect(-24, -20, 48, 40, fill="#fff07a", stroke="#c9b040", stroke_width=1),
                 text(0, -3, "請帶她", font_family=CJK, font_size=10, fill="#3a4a8a", text_anchor="middle"),
                 text(0, 12, "回家", font_family=CJK, font_size=10, fill="#3a4a8a", text_anchor="middle"),
                 transform="translate(500 60) rotate(8)"))
    # the old laptop, closed, with its cable to your computer
    out.append(g(path("M 20,352 L 96,346 L 104,372 L 14,378 Z", fill="#8a9098", stroke="#3e424a", stroke_width=2),
                 path("M 14,378 L 104,372 L 104,380 L 14,386 Z", fill="#6a7078"),
                 path("M 104,366 C 140,370 170,386 250,378", fill="none", stroke="#2a2c34", stroke_width=3)))
    return g(*out)
