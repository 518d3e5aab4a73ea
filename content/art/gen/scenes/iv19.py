"""Her past: 外婆's house.  The living room of an old house full of
afternoon sun; in the rattan chair 外婆 in her reading glasses makes a
slightly stiff V at the camera."""
from pemiart.kit import *  # noqa: F401,F403

RATTAN = "#d9a85e"
RATTAN_LINE = "#8a5a22"


def grille_window(doc, x, y, w, h, sky, frame, bars=24):
    """A window with the iron grille of an old house."""
    return g(rect(x, y, w, h, fill=doc.lin(0, y, 0, y + h, sky), stroke=frame, stroke_width=6),
             path("".join(f"M {bx},{y} L {bx},{y + h} " for bx in range(x + 20, x + w, bars)) +
                  f"M {x},{y + h / 2} L {x + w},{y + h / 2}", stroke="#6a6a6a", stroke_width=2.5))


def rattan_chair(doc):
    back = "M 150,130 C 140,40 220,-10 300,-10 C 380,-10 460,40 450,130 C 446,200 430,250 420,280 L 180,280 C 170,250 154,200 150,130 Z"
    weave = doc.clip(path(back))
    lines = "".join(f"M {x},-20 L {x + 80},300 M {x + 80},-20 L {x},300 " for x in range(100, 520, 16))
    return g(path(back, fill=RATTAN, stroke=RATTAN_LINE, stroke_width=3),
             g(path(lines, stroke="#b8863e", stroke_width=2, opacity=0.7), clip_path=weave),
             path(back, fill="none", stroke="#c0904a", stroke_width=10, opacity=0.8),
             path(back, fill="none", stroke=RATTAN_LINE, stroke_width=2),
             # the seat and the armrests
             path("M 130,270 C 180,256 420,256 470,270 L 460,310 C 400,300 200,300 140,310 Z", fill="#c9964e",
                  stroke=RATTAN_LINE, stroke_width=2),
             path("M 130,200 C 110,220 110,280 130,300 M 470,200 C 490,220 490,280 470,300", fill="none",
                  stroke="#c0904a", stroke_width=14, stroke_linecap="round"),
             path("M 136,300 L 130,420 M 464,300 L 470,420", stroke=RATTAN_LINE, stroke_width=8))


def draw(doc):
    out = [rect(0, 0, 640, 480, fill="#f1dcc0"),
           path("".join(f"M {x},0 L {x},300 " for x in range(20, 640, 60)), stroke="#ead0ae", stroke_width=3)]
    # the window with its iron grille, the balcony's plants and the sun pouring in
    out.append(grille_window(doc, 380, 30, 230, 190, [(0, "#bfe3f7"), (1, "#fff0c8")], "#9a7a52"))
    for x in (410, 470, 560):
        out.append(g(path(f"M {x - 16},220 L {x - 12},196 L {x + 12},196 L {x + 16},220 Z", fill="#c0715d"),
                     circle(x, 186, 16, fill="#7fbf80"), circle(x - 8, 178, 6, fill="#ff8fab"),
                     circle(x + 6, 176, 5, fill="#ffd14a")))
    out.append(path("M 380,220 L 610,220 L 520,480 L 200,480 Z", fill="#fff2c8", opacity=0.35))
    # a tear-off calendar, a wooden cabinet with a thermos and a radio
    out.append(g(rect(60, 40, 70, 96, fill="#ffffff", stroke="#c9b8a0", stroke_width=2),
                 rect(60, 40, 70, 18, fill="#e8404a"),
                 text(95, 110, "1", font_family=LATIN, font_size=44, font_weight="bold", fill="#e8404a",
                      text_anchor="middle"),
                 text(95, 54, "九月", font_family=CJK, font_size=11, fill="#ffffff", text_anchor="middle")))
    out.append(rect(20, 200, 150, 150, fill="#8a5a3a", stroke="#5a3a22", stroke_width=2))
    out.append(path("M 20,270 L 170,270 M 95,200 L 95,350", stroke="#5a3a22", stroke_width=2))
    out.append(g(rect(40, 150, 34, 52, rx=8, fill="#e8505a", stroke="#8c2030", stroke_width=2),
                 rect(44, 146, 26, 8, rx=3, fill="#f3d1a0"),
                 rect(96, 170, 60, 32, rx=4, fill="#a0a0a8", stroke="#5a5a62", stroke_width=2),
                 circle(110, 186, 9, fill="#5a5a62"), rect(124, 178, 26, 4, fill="#5a5a62")))
    out.append(rect(0, 330, 640, 150, fill="#c9a47a"))
    out.append(path("".join(f"M {x},330 L {x - 40},480 " for x in range(0, 700, 80)), stroke="#b89064",
                    stroke_width=2))
    out.append(g(rattan_chair(doc), transform="translate(40 170) scale(0.8)"))
    look = {"pose": "chair", "face": {"eyes": "smile", "mouth": "smile", "brows": "normal", "blush": 0.4},
            "arms": "peace", "tilt": -3}
    out.append(person(doc, 300, 580, 0.78, look, wear="granny", who="waipo"))
    # a knitted blanket over her knees
    out.append(g(path("M 222,330 C 260,320 330,318 372,330 L 380,420 C 330,430 260,430 214,420 Z", fill="#f3c6a0",
                      stroke="#b07a52", stroke_width=2),
                 path("".join(f"M {x},326 L {x - 4},426 " for x in range(232, 380, 18)), stroke="#e8a880",
                      stroke_width=5, opacity=0.8), transform="translate(-14 96)"))
    out.append(photo(doc, " 9. 1"))
    return g(*out)
