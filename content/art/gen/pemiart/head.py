"""Pemi's head in its own frame: origin between the eyes at eye height,
x to her left on the picture's right, about 100 units from cheek to cheek.

head_back() draws the hair behind her, head_front() the face, the front hair
and the ribbon.  Face parameters (a dict, every key optional):
  eyes:  open | wide | half | sleepy | closed | smile | squeeze | wink |
         sad | angry | fury | glare | teary | dot | sparkle | down | side
  gaze:  (dx, dy) iris offset in units
  brows: normal | up | angry | worried | flat | down | one_up
  mouth: smile | open | grin | laugh | o | small_o | flat | frown | pout |
         wavy | cat | teeth | shout | sad_open | tiny | yawn | bite | none
  blush: 0 .. 1 (cheek colour), lines: cheek hatching
  extras: list of sweat | anger | tears | tear_l | sparkles | gloom | zzz |
          question | heart | note | shine | dots | drop | fume | wet
"""
from .svg import path, ellipse, circle, g, mix, el
from . import palette as P

EYE_CX = 29      # eye geometry is drawn at (+-29, 7) ...
EYE_CY = 7
# ... and placed for the three-quarter view (her face turned a little to the
# picture's left): (centre x, horizontal scale) of the far and the near eye.
FAR_EYE = (-32.0, 0.84)
NEAR_EYE = (18.0, 1.0)
MOUTH_X = -9.0
NOSE_X = -17.0


def _place(side):
    cx, sx = FAR_EYE if side < 0 else NEAR_EYE
    return f"translate({cx} 0) scale({sx} 1) translate({-side * EYE_CX} 0)"


def _mirror_d(d, side):
    """Path data is written for the left eye (negative x); mirror for the right."""
    if side < 0:
        return d
    out = []
    for tok in d.replace(",", " ").split():
        out.append(tok)
    # x coordinates are every first number of a pair after a command letter
    res, i, pair = [], 0, 0
    for tok in out:
        if tok.isalpha():
            res.append(tok)
            pair = 0
            continue
        v = float(tok)
        if pair % 2 == 0:
            v = -v
        res.append(f"{v:g}")
        pair += 1
    return " ".join(res)


def _eye_white_d(top=-13.0, bottom=24.0):
    # outer corner (-47, 5), inner corner (-11, 0)
    return (f"M -47,5 C -45,{top + 2} -25,{top - 3} -11,{top + 8} "
            f"C -9,6 -11,{bottom - 7} -19,{bottom} "
            f"C -28,{bottom + 3} -42,{bottom - 3} -47,5 Z")


def _lid_d(top=-13.0):
    return f"M -49,7 C -46,{top + 1} -26,{top - 4} -10,{top + 7}"


def eye(doc, side, st, gaze=(0, 0)):
    """One eye; side -1 = picture left, +1 = picture right."""
    M = lambda d: _mirror_d(d, side)
    cx = side * EYE_CX
    gx, gy = gaze
    parts = []
    line = P.EYE_LINE
    if st in ("closed", "smile", "squeeze", "down"):
        if st == "smile":       # happy arcs  ^ ^
            parts.append(path(M("M -46,12 C -39,-2 -19,-2 -11,10"), fill="none", stroke=line,
                              stroke_width=3.2, stroke_linecap="round"))
            parts.append(path(M("M -47,12 L -51,14"), stroke=line, stroke_width=2, stroke_linecap="round"))
        elif st == "squeeze":   # > <
            parts.append(path(M("M -45,-1 L -18,9 L -43,19"), fill="none", stroke=line,
                              stroke_width=3.2, stroke_linecap="round", stroke_linejoin="round"))
        elif st == "down":      # looking down, lids nearly closed
            parts.append(path(M("M -47,11 C -38,16 -20,16 -11,10"), fill="none", stroke=line,
                              stroke_width=3.4, stroke_linecap="round"))
            parts.append(path(M("M -47,11 L -51,9"), stroke=line, stroke_width=2, stroke_linecap="round"))
            for k in (-40, -34, -27, -20):
                parts.append(path(M(f"M {k},{15} L {k - 1},{19}"), stroke=line, stroke_width=1.2,
                                  stroke_linecap="round"))
        else:                   # gently closed, lashes down
            parts.append(path(M("M -47,10 C -38,20 -20,20 -11,11"), fill="none", stroke=line,
                              stroke_width=3.2, stroke_linecap="round"))
            parts.append(path(M("M -47,10 L -51,7"), stroke=line, stroke_width=2, stroke_linecap="round"))
            parts.append(path(M("M -42,15.5 L -44,20 M -35,18 L -36,22.5"), stroke=line,
                              stroke_width=1.3, stroke_linecap="round"))
        return g(*parts)

    top, bottom = -13.0, 24.0
    iris_rx, iris_ry, pupil = 12.8, 16.0, 1.0
    lid_cut = None          # a line that hides the upper part of the eye
    if st == "wide":
        top, bottom = -17.0, 26.0
        iris_rx, iris_ry, pupil = 10.0, 12.5, 0.55
    elif st in ("half", "sleepy", "glare"):
        lid_cut = {"half": 2.0, "sleepy": 6.0, "glare": 0.0}[st]
    elif st == "angry":
        lid_cut = "angry"
    elif st == "fury":
        lid_cut = "angry"
        iris_rx, iris_ry, pupil = 8.5, 11.0, 0.55
    elif st == "sad":
        lid_cut = "sad"
    elif st == "dot":
        top, bottom = -14.0, 24.0
    if st == "side":
        gx += side * -5 if not gaze[0] else 0

    white_d = M(_eye_white_d(top, bottom))
    clip = doc.clip(path(white_d))
    icx, icy = cx + gx, EYE_CY + 3 + gy
    grad = doc.lin(0, icy - iris_ry, 0, icy + iris_ry,
                   [(0, P.IRIS_TOP), (0.45, P.IRIS_MID), (1, P.IRIS_LOW)])
    inner = [path(white_d, fill=P.EYE_WHITE)]
    inner.append(path(M(f"M -50,{top - 4} C -32,{top - 8} -16,{top - 4} -6,{top + 2} "
                        f"L -6,{top + 10} C -20,{top + 3} -36,{top + 5} -50,{top + 10} Z"),
                      fill=P.EYE_WHITE_SHADE))
    if st == "dot":
        inner.append(ellipse(icx, icy - 1, 3.2, 4.2, fill=P.PUPIL))
    else:
        inner.append(ellipse(icx, icy, iris_rx, iris_ry, fill=grad, stroke=P.IRIS_TOP, stroke_width=1.2))
        inner.append(ellipse(icx, icy - 1.5, 5.2 * pupil + 0.6, 7.5 * pupil + 0.5, fill=P.PUPIL, opacity=0.9))
        # shade of the upper lid over the iris
        inner.append(ellipse(icx, icy - iris_ry * 0.95, iris_rx * 1.1, iris_ry * 0.45,
                             fill=P.IRIS_TOP, opacity=0.55))
        # a ring of light low in the iris
        inner.append(path(f"M {icx - iris_rx * 0.7},{icy + iris_ry * 0.45} "
                          f"Q {icx},{icy + iris_ry * 1.05} {icx + iris_rx * 0.7},{icy + iris_ry * 0.45}",
                          fill="none", stroke="#ffd9a0", stroke_width=1.6, opacity=0.7))
        hx = -4.5 if side < 0 else -4.5
        inner.append(ellipse(icx + hx, icy - 6, 4.3 * (1 if st != "wide" else 0.9),
                             5.4 * (1 if st != "wide" else 0.9), fill="#ffffff",
                             transform=f"rotate(-20 {icx + hx} {icy - 6})"))
        inner.append(circle(icx + 5, icy + 7, 2.1, fill="#ffffff", opacity=0.95))
        if st in ("teary", "sparkle"):
            inner.append(circle(icx - 1, icy + 3, 2.0, fill="#ffffff"))
            inner.append(circle(icx + 6, icy - 3, 1.5, fill="#ffffff"))
            inner.append(path(f"M {icx - iris_rx},{icy + 6} Q {icx},{icy + 13} {icx + iris_rx},{icy + 6} "
                              f"L {icx + iris_rx},{icy + 16} L {icx - iris_rx},{icy + 16} Z",
                              fill="#cfefff", opacity=0.55))
        if st == "sparkle":
            inner.append(_star(icx - 3, icy - 5, 4.5, "#ffffff"))
    parts.append(g(*inner, clip_path=clip))
    # lids and lashes
    if lid_cut is not None:
        if lid_cut == "angry":
            d = "M -54,-22 L -4,-22 L -7,4 L -49,-5 Z"
            lid = "M -49,-4 L -8,4"
        elif lid_cut == "sad":
            d = "M -54,-22 L -4,-22 L -9,-9 L -49,3 Z"
            lid = "M -49,3 C -36,-3 -21,-9 -9,-9"
        else:
            d = f"M -54,-22 L -4,-22 L -4,{lid_cut} L -54,{lid_cut} Z"
            lid = f"M -49,{lid_cut + 4} C -38,{lid_cut - 1} -22,{lid_cut - 1} -9,{lid_cut + 1}"
        parts.append(g(path(M(d), fill=P.SKIN), clip_path=clip))
        parts.append(path(M(lid), fill="none", stroke=line, stroke_width=3.4, stroke_linecap="round"))
        parts.append(path(M(f"M -49,{(lid_cut if isinstance(lid_cut, float) else -2) + 4} L -53,1"),
                          stroke=line, stroke_width=2.0, stroke_linecap="round"))
    else:
        parts.append(path(M(_lid_d(top)), fill="none", stroke=line, stroke_width=3.6,
                          stroke_linecap="round"))
        parts.append(path(M(f"M -48,6 L -53,{top + 12} M -46,{top + 7} L -51,{top + 5}"),
                          stroke=line, stroke_width=2.0, stroke_linecap="round"))
        parts.append(path(M(f"M -41,{top - 5} C -32,{top - 9} -22,{top - 8} -15,{top - 3}"),
                          fill="none", stroke=P.SKIN_LINE, stroke_width=1.1, opacity=0.55,
                          stroke_linecap="round"))
    parts.append(path(M(f"M -42,{bottom - 2} C -35,{bottom + 1} -25,{bottom + 1} -18,{bottom - 1}"),
                      fill="none", stroke="#8a4a36", stroke_width=1.2, opacity=0.75,
                      stroke_linecap="round"))
    if st == "wink":
        pass
    return g(*parts)


def _star(x, y, r, col, **a):
    d = (f"M {x},{y - r} Q {x + r * 0.18},{y - r * 0.18} {x + r},{y} "
         f"Q {x + r * 0.18},{y + r * 0.18} {x},{y + r} Q {x - r * 0.18},{y + r * 0.18} {x - r},{y} "
         f"Q {x - r * 0.18},{y - r * 0.18} {x},{y - r} Z")
    return path(d, fill=col, **a)


def eyes(doc, f):
    st = f.get("eyes", "open")
    gaze = f.get("gaze", (0, 0))
    gaze = (gaze[0] + 2.5, gaze[1])     # she looks at you, not where her face points
    far, near = st, st
    if st == "wink":
        far, near = "open", "smile"
    elif st == "wink_l":
        far, near = "smile", "open"
    return g(g(eye(doc, -1, far, gaze), transform=_place(-1)),
             g(eye(doc, 1, near, gaze), transform=_place(1)))


BROWS = {
    "normal": ("M -45,-20 C -37,-26 -25,-27 -15,-23", 0),
    "up": ("M -45,-27 C -37,-34 -25,-35 -15,-30", 0),
    "angry": ("M -46,-27 C -35,-26 -23,-22 -12,-15", 0),
    "furious": ("M -47,-31 C -36,-29 -24,-23 -11,-13", 0),
    "worried": ("M -46,-17 C -35,-18 -23,-23 -13,-29", 0),
    "flat": ("M -45,-21 C -35,-23 -25,-23 -15,-21", 0),
    "down": ("M -45,-17 C -37,-20 -25,-20 -15,-17", 0),
}


def brows(f):
    st = f.get("brows", "normal")
    out = []
    for side in (-1, 1):
        s = st
        if st == "one_up":
            s = "up" if side > 0 else "normal"
        d = _mirror_d(BROWS[s][0], side)
        out.append(path(d, fill="none", stroke=P.BROW, stroke_width=3.6 if s == "furious" else 2.6,
                        stroke_linecap="round", opacity=0.92, transform=_place(side)))
    return g(*out)


def mouth(doc, f):
    m = _mouth(doc, f)
    return g(m, transform=f"translate({MOUTH_X} 0) scale(0.92 1)") if m else ""


def _mouth(doc, f):
    st = f.get("mouth", "smile")
    L, W = P.MOUTH_LINE, 1.9
    if st == "none":
        return ""
    if st == "smile":
        return path("M -9,43 Q 0,50 9,43", fill="none", stroke=L, stroke_width=W, stroke_linecap="round")
    if st == "tiny":
        return path("M -5,45 Q 0,48 5,45", fill="none", stroke=L, stroke_width=W, stroke_linecap="round")
    if st == "flat":
        return path("M -7,46 L 7,46", fill="none", stroke=L, stroke_width=W, stroke_linecap="round")
    if st == "frown":
        return path("M -8,48 Q 0,42 8,48", fill="none", stroke=L, stroke_width=W, stroke_linecap="round")
    if st == "pout":
        return g(path("M -6,47 Q -3,43 0,46 Q 3,43 6,47", fill="none", stroke=L, stroke_width=W,
                      stroke_linecap="round", stroke_linejoin="round"))
    if st == "cat":
        return path("M -10,43 Q -5,49 0,44 Q 5,49 10,43", fill="none", stroke=L, stroke_width=W,
                    stroke_linecap="round")
    if st == "wavy":
        return path("M -11,46 Q -7,42 -3,46 Q 1,50 5,46 Q 8,43 11,46", fill="none", stroke=L,
                    stroke_width=W, stroke_linecap="round")
    if st == "bite":
        return g(path("M -9,44 Q 0,48 9,44", fill="none", stroke=L, stroke_width=W, stroke_linecap="round"),
                 path("M -3,45.5 L -2,49 L 0,46", fill="#ffffff", stroke=L, stroke_width=0.8))
    shapes = {
        "open": ("M -10,42 Q 0,45 10,42 Q 8,55 0,56 Q -8,55 -10,42 Z", 52),
        "grin": ("M -13,41 Q 0,45 13,41 Q 10,56 0,57 Q -10,56 -13,41 Z", 53),
        "laugh": ("M -14,39 Q 0,43 14,39 Q 12,60 0,61 Q -12,60 -14,39 Z", 56),
        "o": ("M 0,41 C 7,41 8,54 0,55 C -8,54 -7,41 0,41 Z", 52),
        "small_o": ("M 0,44 C 4,44 5,51 0,51 C -5,51 -4,44 0,44 Z", 50),
        "sad_open": ("M -8,50 Q 0,40 8,50 Q 0,53 -8,50 Z", 52),
        "teeth": ("M -11,43 L 11,43 Q 9,52 0,52 Q -9,52 -11,43 Z", 50),
        "shout": ("M -15,49 C -9,40 9,40 15,49 L 12,52 C 8,60 -8,60 -12,52 Z", 57),
        "yawn": ("M 0,40 C 9,40 10,58 0,59 C -10,58 -9,40 0,40 Z", 56),
    }
    d, ty = shapes[st]
    clip = doc.clip(path(d))
    inner = [path(d, fill=P.MOUTH_IN)]
    if st == "shout":
        inner.append(path("M -14,40 L 14,40 L 12,47 C 4,45 -4,45 -12,47 Z", fill="#ffffff"))
        inner.append(ellipse(0, 61, 8, 4, fill=P.TONGUE))
    elif st == "teeth":
        inner.append(path("M -12,42 L 12,42 L 12,46.5 L -12,46.5 Z", fill="#ffffff"))
        inner.append(path("M -12,49.5 L 12,49.5 L 12,54 L -12,54 Z", fill="#ffffff"))
    else:
        inner.append(ellipse(0, ty + 2, 8, 5, fill=P.TONGUE))
    if st in ("grin", "laugh"):
        inner.append(path("M -12,40 L 12,40 L 11,44 L -11,44 Z", fill="#ffffff"))
    return g(g(*inner, clip_path=clip),
             path(d, fill="none", stroke=L, stroke_width=1.7, stroke_linejoin="round"))


def cheeks(doc, f):
    b = f.get("blush", 0.35)
    out = []
    spots = ((-36, 10, 0.8), (20, 13, 1.0))
    if b > 0:
        for x0, r, sx in spots:
            grad = doc.rad(x0, 30, r, [(0, P.BLUSH, min(1.0, 0.75 * b + 0.1)), (1, P.BLUSH, 0)])
            out.append(ellipse(x0, 30, r, r * 0.55, fill=grad))
        if f.get("lines") or b >= 0.8:
            for x0, r, sx in spots:
                for k in range(3):
                    x = x0 - 5 * sx + k * 5 * sx
                    out.append(path(f"M {x + 2},{25} L {x - 2},{32}", stroke="#f06a80",
                                    stroke_width=1.2, stroke_linecap="round", opacity=0.8))
    return g(*out)


def nose():
    x = NOSE_X
    return path(f"M {x + 1},25 Q {x - 2.5},30.5 {x - 1},32 Q {x + 1},32.6 {x + 3},31.6", fill="none",
                stroke="#d58f78", stroke_width=1.4, stroke_linecap="round", stroke_linejoin="round")


# ---------------------------------------------------------------- hair

def head_back(doc):
    """Hair behind the face and the shoulders."""
    if P.HAIR_STYLE != "pemi":
        return OTHER_BACK[P.HAIR_STYLE](doc)
    hair = doc.lin(0, -100, 0, 112, [(0, P.HAIR), (0.55, P.HAIR_SHADE), (1, P.HAIR_DEEP)])
    d = ("M -72,-40 C -90,-12 -94,26 -88,56 C -85,74 -90,92 -102,104 "
         "C -90,106 -80,100 -75,94 C -75,102 -71,110 -63,116 C -61,106 -57,98 -53,90 "
         "L 53,90 C 57,100 63,108 73,114 C 75,106 75,98 75,92 C 83,100 94,104 104,102 "
         "C 92,92 86,76 89,56 C 94,26 90,-12 72,-40 C 58,-100 -58,-100 -72,-40 Z")
    inner = doc.lin(0, 40, 0, 100, [(0, P.HAIR_DEEP, 0.0), (1, P.HAIR_DEEP, 0.55)])
    return g(path(d, fill=hair, stroke=P.HAIR_LINE, stroke_width=1.8, stroke_linejoin="round",
                  transform="translate(14 0) scale(1.1 1)"),
             path("M -50,50 L 70,50 L 70,88 L -50,88 Z", fill=inner),
             path("M -66,40 C -70,64 -76,86 -84,100 M 66,40 C 72,64 80,84 92,96 "
                  "M -76,10 C -80,40 -84,70 -94,100", fill="none", stroke=P.HAIR_DEEP,
                  stroke_width=1.2, opacity=0.6))


def face_shape(doc):
    d = ("M -48,-44 C -52,-14 -52,8 -47,24 C -42,40 -26,56 -12,64 "
         "C 4,62 28,52 42,36 C 50,26 54,10 54,-44 C 40,-74 -36,-74 -48,-44 Z")
    clip = doc.clip(path(d))
    shade = g(
        # shadow of the fringe on the forehead
        path("M -60,-70 L 60,-70 L 60,-22 C 48,-16 40,-26 30,-18 C 20,-26 10,-14 2,-14 "
             "C -8,-14 -16,-24 -26,-18 C -36,-26 -46,-16 -60,-20 Z", fill=P.SKIN_SHADE),
        # the far cheek in light shade
        path("M 44,-40 C 52,-10 54,20 44,38 C 34,50 20,58 6,62 L 60,72 L 62,-40 Z",
             fill=P.SKIN_SHADE, opacity=0.5),
        # under the jaw
        path("M -34,50 C -24,58 -16,62 -12,64 C 4,62 28,52 42,36 L 60,60 L 40,90 L -40,80 Z",
             fill=P.SKIN_SHADE, opacity=0.55),
        clip_path=clip)
    ears = g(
        path("M 52,2 C 64,-4 68,14 60,24 C 57,29 52,28 50,24 Z", fill=P.SKIN,
             stroke=P.SKIN_LINE, stroke_width=1.3),
        path("M 55,8 C 60,6 62,14 58,19", fill="none", stroke=P.SKIN_LINE, stroke_width=1.1))
    return g(ears, path(d, fill=P.SKIN), shade,
             path(d, fill="none", stroke=P.SKIN_LINE, stroke_width=1.6))


# fringe clumps: (root left, root right, tip x, tip y, sweep), drawn outer first
FRINGE = [(-78, -48, -70, -4, -4), (46, 78, 66, -6, 4), (-64, -32, -53, -20, -3),
          (30, 60, 45, -22, 3), (-48, -16, -35, -27, -2), (12, 42, 26, -27, 2),
          (-28, 4, -13, -29, -1), (-8, 22, 6, -19, 1)]


def _clump_d(xl, xr, tx, ty, sw):
    top = -74
    return (f"M {xl},{top} C {xl - 3},{top + 30} {tx - 8 + sw},{ty - 14} {tx},{ty} "
            f"C {tx + 5 + sw},{ty - 18} {xr + 2},{top + 30} {xr},{top} Z")


def front_hair(doc):
    if P.HAIR_STYLE != "pemi":
        return OTHER_FRONT[P.HAIR_STYLE](doc)
    hair = doc.lin(0, -104, 0, -4, [(0, P.HAIR), (0.6, P.HAIR), (1, P.HAIR_SHADE)])
    crown = "M -78,-8 C -86,-66 -46,-102 0,-102 C 46,-102 86,-66 78,-8 C 60,-40 -60,-40 -78,-8 Z"
    # side locks in front of the ears, down past the chin
    left = ("M -54,-50 C -66,-24 -68,10 -66,42 C -65,60 -64,74 -68,88 "
            "C -60,82 -56,74 -53,64 C -51,72 -48,78 -42,82 C -46,66 -48,48 -48,28 "
            "C -48,2 -48,-26 -42,-44 Z")
    right = _mirror_d(left, 1)
    light = doc.lin(0, -90, 0, -56, [(0, P.HAIR_LIGHT, 0.0), (0.5, P.HAIR_LIGHT, 0.95), (1, P.HAIR_LIGHT, 0.0)])
    shine = path("M -62,-66 C -46,-80 -22,-84 0,-84 C 24,-84 48,-78 64,-64 "
                 "L 59,-58 C 50,-66 36,-70 24,-68 L 18,-73 L 10,-69 C -10,-73 -30,-70 -42,-63 "
                 "L -48,-69 L -54,-60 Z", fill=light)
    strands = path("M -22,-98 C -28,-84 -30,-74 -31,-64 M 16,-99 C 20,-86 22,-76 23,-64 "
                   "M -46,-88 C -54,-76 -56,-66 -58,-52 M 48,-88 C 54,-76 58,-64 60,-52",
                   fill="none", stroke=P.HAIR_SHADE, stroke_width=1.3, opacity=0.7,
                   stroke_linecap="round")
    lock_fill = doc.lin(0, -40, 0, 88, [(0, P.HAIR), (1, P.HAIR_SHADE)])
    S = dict(stroke=P.HAIR_LINE, stroke_width=1.6, stroke_linejoin="round")
    dome = doc.clip(path("M -80,4 C -88,-66 -46,-103 0,-103 C 46,-103 88,-66 80,4 L 80,60 L -80,60 Z"))
    clumps = []
    for c in FRINGE:
        d = _clump_d(*c)
        clumps.append(path(d, fill=hair, **S))
        xl, xr, tx, ty, sw = c
        clumps.append(path(f"M {(xl + tx) / 2 + 2},{-50} C {(xl + tx) / 2 + 3},{ty - 16} {tx + 1},{ty - 8} {tx + 1},{ty - 4}",
                           fill="none", stroke=P.HAIR_SHADE, stroke_width=1.1, opacity=0.7,
                           stroke_linecap="round"))
    return g(
        path(left, fill=lock_fill, **S),
        g(path(right, fill=lock_fill, **S), transform="translate(12 0)"),
        path("M -58,-14 C -60,20 -60,52 -62,78 M 70,-14 C 72,20 72,52 74,78", fill="none",
             stroke=P.HAIR_SHADE, stroke_width=1.2, opacity=0.7),
        g(path(crown, fill=hair, **S),
          g(*clumps, clip_path=dome),
          path("M -78,-8 C -86,-66 -46,-102 0,-102 C 46,-102 86,-66 78,-8", fill="none", **S),
          shine, strands, transform="translate(5 0)"))


def ribbon(doc, x=80, y=-62, angle=30, scale=1.12):
    t = f"translate({x} {y}) rotate({angle}) scale({scale})"
    loop_l = "M 0,0 C -10,-22 -34,-26 -38,-12 C -40,0 -30,10 0,2 Z"
    loop_r = "M 0,0 C 10,-22 34,-26 38,-12 C 40,0 30,10 0,2 Z"
    tail_l = "M -3,2 C -8,14 -14,26 -20,34 L -10,32 L -8,40 C -4,28 0,14 2,4 Z"
    tail_r = "M 3,2 C 8,14 12,24 20,32 L 10,32 L 12,40 C 6,28 2,14 -1,4 Z"
    S = dict(stroke=P.HAIR_RIBBON_LINE, stroke_width=1.5, stroke_linejoin="round")
    return g(
        path(tail_l, fill=P.HAIR_RIBBON_SHADE, **S), path(tail_r, fill=P.HAIR_RIBBON_SHADE, **S),
        path(loop_l, fill=P.HAIR_RIBBON, **S), path(loop_r, fill=P.HAIR_RIBBON, **S),
        path("M -6,-2 C -14,-12 -26,-16 -32,-12 C -24,-10 -16,-6 -8,2 Z", fill=P.HAIR_RIBBON_SHADE, opacity=0.7),
        path("M 6,-2 C 14,-12 26,-16 32,-12 C 24,-10 16,-6 8,2 Z", fill=P.HAIR_RIBBON_SHADE, opacity=0.7),
        path("M -30,-17 C -26,-20 -20,-19 -16,-16", fill="none", stroke=P.HAIR_RIBBON_LIGHT,
             stroke_width=2.2, stroke_linecap="round"),
        ellipse(0, 0, 7, 8, fill=P.HAIR_RIBBON, **S),
        ellipse(-2, -2, 2.5, 3, fill=P.HAIR_RIBBON_LIGHT),
        transform=t)


def extras(doc, f):
    out = []
    for e in f.get("extras", ()):
        if e == "sweat":
            out.append(path("M 62,-34 C 70,-22 72,-14 66,-10 C 60,-8 56,-14 58,-20 C 59,-24 61,-28 62,-34 Z",
                            fill=P.SWEAT, stroke="#5a9ccc", stroke_width=1.3))
            out.append(ellipse(63, -17, 1.6, 2.6, fill="#ffffff"))
        elif e == "fume":
            # puffs of steam from her head
            for x, y, s_ in ((-100, -70, 1.0), (104, -76, 0.9)):
                puff = g(circle(0, 0, 8, fill="#ffffff"), circle(9, -5, 7, fill="#ffffff"), circle(-8, -6, 6, fill="#ffffff"),
                         circle(2, -12, 7, fill="#ffffff"),
                         path("M -14,-2 C -12,-14 -4,-20 6,-19 C 14,-16 18,-8 14,2 C 8,8 -8,8 -14,-2 Z", fill="none",
                              stroke="#a9a2bc", stroke_width=1.4),
                         transform=f"translate({x} {y}) scale({s_})")
                out.append(puff)
                sgn = 1 if x > 0 else -1
                out.append(path(f"M {x - sgn * 16},{y + 10} L {x - sgn * 26},{y + 20} M {x - sgn * 8},{y + 14} "
                                f"L {x - sgn * 14},{y + 26}", stroke="#a9a2bc", stroke_width=2, stroke_linecap="round"))
        elif e == "wet":
            # rain-soaked hair stuck to her cheeks, and drops
            for d in ("M -50,-10 C -46,8 -44,24 -36,38", "M -44,-14 C -38,4 -36,18 -30,30",
                      "M 50,-12 C 48,6 46,20 40,32"):
                out.append(path(d, fill="none", stroke=P.HAIR_LINE, stroke_width=3.2, stroke_linecap="round"))
                out.append(path(d, fill="none", stroke=P.HAIR, stroke_width=1.8, stroke_linecap="round"))
            for x, y in ((-62, 30), (58, 40), (-20, -30), (30, -40)):
                out.append(path(f"M {x},{y - 6} C {x + 4},{y} {x + 4},{y + 5} {x},{y + 5} C {x - 4},{y + 5} "
                                f"{x - 4},{y} {x},{y - 6} Z", fill=P.TEAR, stroke="#5a9ccc", stroke_width=0.8))
        elif e == "drop":
            out.append(path("M -60,-30 C -54,-20 -53,-14 -58,-11 C -63,-9 -66,-14 -64,-19 Z",
                            fill=P.SWEAT, stroke="#5a9ccc", stroke_width=1.2))
        elif e == "anger":
            out.append(g(*(path(d, fill="none", stroke=P.ANGER, stroke_width=3.2, stroke_linecap="round")
                           for d in ("M -6,-16 Q -2,-4 -14,-2", "M 6,-16 Q 2,-4 14,-2",
                                     "M -6,16 Q -2,4 -14,2", "M 6,16 Q 2,4 14,2")),
                         transform="translate(-66 -70) scale(0.9)"))
        elif e == "tears":
            for side in (-1, 1):
                x = side * 22
                out.append(path(f"M {x},20 C {x + side * 2},34 {x - side},52 {x + side * 3},70",
                                fill="none", stroke=P.TEAR, stroke_width=4, stroke_linecap="round",
                                opacity=0.85))
        elif e == "tear_l":
            out.append(path("M -20,22 C -23,28 -24,32 -20,34 C -16,32 -17,28 -20,22 Z",
                            fill=P.TEAR, stroke="#5a9ccc", stroke_width=1))
        elif e == "sparkles":
            out.append(_star(-78, -40, 9, "#fff3a8", stroke="#f0b040", stroke_width=1))
            out.append(_star(82, 20, 7, "#fff3a8", stroke="#f0b040", stroke_width=1))
            out.append(_star(-86, 10, 5, "#ffffff", stroke="#f0b040", stroke_width=0.8))
        elif e == "gloom":
            for k, x in enumerate((-30, -18, -6, 6, 18, 30)):
                out.append(path(f"M {x},-40 L {x},{-22 - (k % 2) * 6}", stroke="#6a5a9a",
                                stroke_width=1.6, opacity=0.6, stroke_linecap="round"))
        elif e == "zzz":
            for i, (x, y, s) in enumerate(((70, -50, 12), (88, -72, 15), (108, -98, 19))):
                out.append(path(f"M {x},{y} L {x + s},{y} L {x},{y + s} L {x + s},{y + s}", fill="none",
                                stroke="#7d8fd0", stroke_width=2.4, stroke_linejoin="round",
                                stroke_linecap="round"))
        elif e == "question":
            out.append(g(path("M -6,-8 C -6,-18 8,-18 8,-8 C 8,0 0,0 0,8", fill="none", stroke="#f0506e",
                              stroke_width=3.4, stroke_linecap="round"),
                         circle(0, 15, 2.4, fill="#f0506e"), transform="translate(78 -52) rotate(12)"))
        elif e == "heart":
            out.append(path("M 0,6 C -14,-4 -10,-16 0,-9 C 10,-16 14,-4 0,6 Z", fill="#ff6f91",
                            stroke="#c2365a", stroke_width=1.2, transform="translate(-80 -38) scale(1.2)"))
        elif e == "note":
            out.append(g(ellipse(0, 10, 5, 3.8, fill="#f0506e", transform="rotate(-20 0 10)"),
                         path("M 4,9 L 4,-10 Q 10,-6 12,-2", fill="none", stroke="#f0506e", stroke_width=2),
                         transform="translate(-84 -30)"))
        elif e == "shine":
            for a in (-60, -30, 0, 30):
                out.append(path("M 0,-72 L 0,-84", stroke="#ffd85a", stroke_width=3, stroke_linecap="round",
                                transform=f"rotate({a} 0 0) translate(0 -20)"))
        elif e == "dots":
            for k, x in enumerate((64, 74, 84)):
                out.append(circle(x, -30 - k * 2, 2.4, fill="#7a6a6a"))
    return g(*out)


# ---------------------------------------------------------------- other people
# 小遙 (a high ponytail, black hair), 外婆 (grey hair in a bun, glasses,
# the lines of her years) and a plain short cut; chosen by P.HAIR_STYLE.

def _hair_fill(doc):
    return doc.lin(0, -104, 0, 40, [(0, P.HAIR_LIGHT), (0.25, P.HAIR), (1, P.HAIR_SHADE)])


def _ponytail_back(doc):
    S = dict(stroke=P.HAIR_LINE, stroke_width=1.8, stroke_linejoin="round")
    tail = ("M 44,-92 C 96,-112 130,-64 122,-4 C 118,36 108,76 92,112 C 88,92 84,70 80,52 "
            "C 76,72 70,88 62,100 C 66,60 68,20 66,-10 C 64,-50 56,-76 44,-92 Z")
    nape = "M -62,-40 C -72,-6 -70,30 -56,52 L 58,52 C 70,28 72,-6 62,-40 C 46,-96 -46,-96 -62,-40 Z"
    return g(path(tail, fill=_hair_fill(doc), **S),
             path("M 70,-60 C 96,-40 102,0 96,50 M 60,-40 C 76,-10 80,30 74,80", fill="none", stroke=P.HAIR_SHADE,
                  stroke_width=1.4, opacity=0.7),
             path(nape, fill=P.HAIR_SHADE, **S),
             # the scrunchie
             g(ellipse(0, 0, 11, 15, fill=P.SCRUNCHIE, stroke=P.SCRUNCHIE_LINE, stroke_width=1.5),
               path("M -6,-10 C -2,-2 -2,4 -6,12 M 4,-12 C 8,-4 8,4 4,12", fill="none", stroke=P.SCRUNCHIE_LINE,
                    stroke_width=1),
               transform="translate(56 -90) rotate(-30)"))


def _ponytail_front(doc):
    S = dict(stroke=P.HAIR_LINE, stroke_width=1.6, stroke_linejoin="round")
    hair = _hair_fill(doc)
    crown = "M -66,-12 C -78,-70 -40,-102 2,-102 C 46,-102 80,-70 70,-12 C 54,-44 -50,-44 -66,-12 Z"
    # bangs swept to her left (the picture's right), short locks before the ears
    bangs = ("M -58,-60 C -56,-40 -52,-26 -50,-14 C -44,-30 -34,-40 -24,-44 C -22,-34 -18,-26 -12,-20 "
             "C -6,-34 2,-44 12,-48 C 14,-38 18,-30 26,-24 C 30,-40 40,-50 54,-54 C 60,-44 62,-30 60,-16 "
             "C 70,-36 72,-60 60,-78 C 30,-96 -30,-96 -58,-60 Z")
    lock_l = "M -56,-44 C -62,-20 -62,10 -58,34 C -54,26 -52,12 -50,0 C -50,-16 -50,-30 -46,-40 Z"
    lock_r = "M 56,-44 C 62,-20 62,6 58,26 C 54,18 52,6 50,-4 C 50,-18 50,-30 46,-40 Z"
    return g(path(lock_l, fill=hair, **S), path(lock_r, fill=hair, **S),
             path(crown, fill=hair, **S), path(bangs, fill=hair, **S),
             path("M -30,-88 C -10,-94 20,-94 40,-86", fill="none", stroke=P.HAIR_LIGHT, stroke_width=5,
                  stroke_linecap="round", opacity=0.8),
             path("M -30,-66 C -26,-52 -22,-44 -18,-36 M 14,-70 C 20,-60 24,-50 28,-40", fill="none",
                  stroke=P.HAIR_SHADE, stroke_width=1.3, opacity=0.8))


def _bun_back(doc):
    S = dict(stroke=P.HAIR_LINE, stroke_width=1.8, stroke_linejoin="round")
    back = "M -62,-36 C -72,-4 -68,24 -54,38 L 56,38 C 70,22 72,-4 62,-36 C 46,-96 -46,-96 -62,-36 Z"
    return g(path(back, fill=P.HAIR_SHADE, **S),
             circle(58, -74, 27, fill=_hair_fill(doc), **S),
             path("M 40,-86 C 52,-94 70,-92 78,-80 M 38,-70 C 50,-60 68,-58 80,-66", fill="none",
                  stroke=P.HAIR_SHADE, stroke_width=1.4),
             path("M 70,-96 L 86,-106", stroke="#8a5a3a", stroke_width=3, stroke_linecap="round"))


def _bun_front(doc):
    S = dict(stroke=P.HAIR_LINE, stroke_width=1.6, stroke_linejoin="round")
    top = ("M -60,-10 C -70,-60 -40,-100 2,-100 C 46,-100 74,-64 64,-8 C 60,-30 54,-46 44,-56 "
           "C 20,-66 -10,-68 -30,-60 C -46,-50 -56,-34 -60,-10 Z")
    return g(path(top, fill=_hair_fill(doc), **S),
             path("M -40,-62 C -30,-80 -10,-92 14,-94 M -10,-64 C 6,-80 30,-88 50,-82 M 24,-62 C 40,-70 54,-70 62,-60",
                  fill="none", stroke=P.HAIR_SHADE, stroke_width=1.4, stroke_linecap="round"))


def _short_back(doc):
    S = dict(stroke=P.HAIR_LINE, stroke_width=1.8, stroke_linejoin="round")
    back = "M -64,-30 C -74,0 -70,28 -56,44 L 58,44 C 72,26 74,0 64,-30 C 48,-100 -48,-100 -64,-30 Z"
    return path(back, fill=P.HAIR_SHADE, **S)


def _short_front(doc):
    S = dict(stroke=P.HAIR_LINE, stroke_width=1.6, stroke_linejoin="round")
    top = ("M -64,-4 C -76,-66 -40,-104 4,-104 C 48,-104 80,-68 68,-2 C 62,-24 56,-34 50,-40 "
           "C 44,-28 36,-22 26,-18 C 28,-30 26,-40 20,-46 C 8,-30 -10,-22 -30,-20 C -20,-30 -16,-38 -14,-46 "
           "C -30,-36 -44,-30 -54,-28 C -58,-20 -62,-12 -64,-4 Z")
    return g(path(top, fill=_hair_fill(doc), **S),
             path("M -34,-88 C -10,-96 20,-96 40,-88", fill="none", stroke=P.HAIR_LIGHT, stroke_width=4,
                  stroke_linecap="round", opacity=0.7))


OTHER_BACK = {"ponytail": _ponytail_back, "bun": _bun_back, "short": _short_back}
OTHER_FRONT = {"ponytail": _ponytail_front, "bun": _bun_front, "short": _short_front}


def years(f):
    """The lines of an old face: crow's feet, the cheeks, the forehead."""
    L = dict(fill="none", stroke=P.SKIN_LINE, stroke_width=1.2, stroke_linecap="round", opacity=0.6)
    return g(path("M -66,8 L -74,4 M -66,14 L -74,16 M 46,10 L 54,6 M 46,16 L 54,18", **L),
             path("M -26,36 C -30,44 -30,50 -24,56 M 8,36 C 12,44 12,50 6,56", **L),
             path("M -30,-52 C -10,-56 10,-56 30,-52 M -24,-44 C -8,-47 8,-47 24,-44", **L),
             path("M -48,24 C -42,28 -34,28 -28,26 M 12,26 C 18,28 26,28 32,24", **L))


def glasses():
    """Round reading glasses over her eyes."""
    fx, nx = FAR_EYE[0], NEAR_EYE[0]
    S = dict(fill="#ffffff", fill_opacity=0.18, stroke=P.GLASSES, stroke_width=2.6)
    return g(ellipse(fx, 9, 25, 22, **S), ellipse(nx, 9, 28, 22, **S),
             path(f"M {fx + 24},4 C {fx + 30},-2 {nx - 32},-2 {nx - 27},4", fill="none", stroke=P.GLASSES,
                  stroke_width=2.4),
             path(f"M {nx + 28},6 L 58,2", stroke=P.GLASSES, stroke_width=2.4),
             path(f"M {fx - 14},-4 L {fx - 6},-10 M {nx - 10},-6 L {nx - 2},-12", stroke="#ffffff", stroke_width=2,
                  opacity=0.7))


def head_front(doc, f):
    """Face, features, front hair, ribbon and effects, in head units."""
    old = P.HAIR_STYLE == "bun"
    return g(face_shape(doc), cheeks(doc, f), years(f) if old else "", nose(), mouth(doc, f), eyes(doc, f),
             front_hair(doc), brows(f), ribbon(doc) if P.HAIR_STYLE == "pemi" else "",
             glasses() if P.GLASSES else "", extras(doc, f))
