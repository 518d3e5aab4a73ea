"""Pemi's body, seated on her chair in front of the desk, turned towards the
viewer (three-quarter view, her front to the picture's left).  Everything is
in room coordinates (640 x 480); the head is placed by HEAD below.
"""
import math
from .svg import path, g, ellipse, circle, mix
from . import palette as P

# Where the head goes: head units -> room pixels.
HEAD = dict(x=474, y=108, angle=15, scale=0.84)
BODY_DX = 20         # the body (drawn at x - 20) is moved right by this

SHOULDER_FAR = (425, 190)     # her right shoulder joint, picture left
SHOULDER_NEAR = (489, 181)    # her left shoulder joint, picture right


def head_transform(dx=0, dy=0, dangle=0):
    h = HEAD
    return f"translate({h['x'] + dx} {h['y'] + dy}) rotate({h['angle'] + dangle}) scale({h['scale']})"


def head_point(p, dx=0, dy=0, dangle=0):
    """Room coordinates of a point given in head units."""
    h = HEAD
    a = math.radians(h["angle"] + dangle)
    x, y = p[0] * h["scale"], p[1] * h["scale"]
    return (h["x"] + dx + x * math.cos(a) - y * math.sin(a), h["y"] + dy + x * math.sin(a) + y * math.cos(a))


def neck(doc):
    d = "M 437,140 C 439,154 438,166 434,178 L 468,178 C 462,164 460,150 462,136 Z"
    return g(path(d, fill=P.SKIN, stroke=P.SKIN_LINE, stroke_width=1.4),
             path("M 437,146 C 446,160 456,162 462,150 L 466,178 L 436,178 Z", fill=P.SKIN_SHADE))


def shin(knee, ankle, wk, wa, calf=0.25):
    """Outline of a lower leg from the knee to the ankle (widths wk, wa),
    the calf bulging on the picture's right."""
    kx, ky = knee
    ax, ay = ankle
    ln = ay - ky
    return (f"M {kx - wk / 2:.1f},{ky:.1f} C {kx - wk / 2 - 1:.1f},{ky + ln * 0.35:.1f} {ax - wa / 2 - 1:.1f},{ay - ln * 0.3:.1f} "
            f"{ax - wa / 2:.1f},{ay:.1f} L {ax + wa / 2:.1f},{ay:.1f} "
            f"C {ax + wa / 2 + 1:.1f},{ay - ln * 0.35:.1f} {kx + wk / 2 + wk * calf:.1f},{ky + ln * 0.3:.1f} "
            f"{kx + wk / 2:.1f},{ky:.1f} Z")


def shoe(x, y, s=1.0, facing=-1):
    """A low-heeled pump, the ankle at (x, y), toes towards the picture's
    left (facing -1) or right (+1); s scales it."""
    f = facing
    X = lambda dx: x + dx * s * -f if f > 0 else x + dx * s
    d = (f"M {X(-7):.1f},{y - 2 * s:.1f} C {X(-14):.1f},{y + 2 * s:.1f} {X(-24):.1f},{y + 8 * s:.1f} {X(-27):.1f},{y + 13 * s:.1f} "
         f"C {X(-29):.1f},{y + 17 * s:.1f} {X(-24):.1f},{y + 18 * s:.1f} {X(-18):.1f},{y + 18 * s:.1f} "
         f"L {X(-2):.1f},{y + 16 * s:.1f} L {X(2):.1f},{y + 20 * s:.1f} L {X(7):.1f},{y + 20 * s:.1f} "
         f"L {X(9):.1f},{y + 10 * s:.1f} C {X(10):.1f},{y + 4 * s:.1f} {X(8):.1f},{y:.1f} {X(6):.1f},{y - 2 * s:.1f} Z")
    top = (f"M {X(-7):.1f},{y - 2 * s:.1f} C {X(-10):.1f},{y + 4 * s:.1f} {X(0):.1f},{y + 5 * s:.1f} {X(6):.1f},{y - 2 * s:.1f}")
    return g(path(d, fill=P.SHOE, stroke=P.SHOE_LINE, stroke_width=1.4, stroke_linejoin="round"),
             path(f"M {X(-26):.1f},{y + 15 * s:.1f} L {X(-3):.1f},{y + 14 * s:.1f}", stroke=P.SHOE_SHADE,
                  stroke_width=2.5 * s, stroke_linecap="round"),
             path(top, fill=P.SKIN, stroke=P.SKIN_LINE, stroke_width=1),
             path(f"M {X(-20):.1f},{y + 9 * s:.1f} C {X(-15):.1f},{y + 6 * s:.1f} {X(-9):.1f},{y + 5 * s:.1f} {X(-5):.1f},{y + 6 * s:.1f}",
                  fill="none", stroke=P.SHOE_LIGHT, stroke_width=1.6 * s, stroke_linecap="round"))


# Seated: knees and ankles of her two legs (drawn frame).
KNEES = ((402, 346), (430, 352))
ANKLES = ((408, 452), (438, 458))


def legs(doc):
    """Her shins below the skirt's hem, and her shoes on the floor."""
    out = []
    for knee, ankle in zip(KNEES, ANKLES):
        d = shin(knee, ankle, 23, 12)
        clip = doc.clip(path(d))
        out.append(path(d, fill=P.SKIN))
        out.append(g(path(f"M {knee[0] + 3},{knee[1]} C {knee[0] + 6},{knee[1] + 50} {ankle[0] + 2},{ankle[1] - 30} "
                          f"{ankle[0] + 2},{ankle[1]} L {ankle[0] + 20},{ankle[1]} L {knee[0] + 20},{knee[1]} Z",
                          fill=P.SKIN_SHADE), clip_path=clip))
        out.append(path(d, fill="none", stroke=P.SKIN_LINE, stroke_width=1.4))
        out.append(shoe(ankle[0], ankle[1], 1.0))
    return g(*out)


SKIRT_D = ("M 420,292 C 470,300 520,302 552,296 C 566,306 572,322 568,336 C 560,350 540,356 514,358 "
           "C 500,360 484,360 470,362 C 470,384 472,406 476,426 C 452,436 414,436 380,428 "
           "C 384,404 386,378 388,356 C 388,336 398,318 406,306 C 410,300 414,296 420,292 Z")


def skirt(doc):
    """A long flared skirt: over her lap, past her knees, to the middle of her shins."""
    clip = doc.clip(path(SKIRT_D))
    grad = doc.lin(0, 290, 0, 430, [(0, P.SKIRT_LIGHT), (0.45, P.SKIRT), (1, P.SKIRT)])
    folds = path("M 398,366 C 396,390 394,408 392,428 M 416,364 C 418,392 420,410 418,432 "
                 "M 440,362 C 444,390 446,412 448,432 M 460,364 C 462,390 464,410 466,428",
                 fill="none", stroke=P.SKIRT_SHADE, stroke_width=2.2, stroke_linecap="round", opacity=0.8)
    shade = g(
        # the side of her lap hanging over the chair, and the cloth turning away
        path("M 446,362 C 486,358 538,346 572,326 L 590,330 L 590,440 L 470,440 C 466,410 462,390 458,364 Z",
             fill=P.SKIRT_SHADE),
        path("M 420,300 C 440,306 470,312 500,312 C 470,318 440,316 414,310 Z", fill=P.SKIRT_LIGHT, opacity=0.6))
    hem = path("M 381,424 C 414,432 452,432 475,423", fill="none", stroke=P.SKIRT_SHADE, stroke_width=3,
               opacity=0.7)
    return g(path(SKIRT_D, fill=grad), g(shade, folds, hem, clip_path=clip),
             path(SKIRT_D, fill="none", stroke=P.SKIRT_LINE, stroke_width=1.6, stroke_linejoin="round"))


CARDIGAN_D = ("M 446,172 C 432,174 420,182 416,194 C 410,210 412,228 417,246 C 421,262 423,280 420,302 "
              "C 440,310 470,314 500,314 C 520,314 540,310 552,302 C 546,288 538,274 534,262 "
              "C 532,236 530,208 522,192 C 514,180 502,175 492,174 C 478,170 460,168 446,172 Z")


def torso(doc):
    """A blouse with an open collar and a thin necklace, tucked into the
    skirt, under a long open cardigan."""
    out = []
    card = CARDIGAN_D
    clip = doc.clip(path(card))
    grad = doc.lin(405, 0, 560, 0, [(0, P.CARDIGAN_LIGHT), (0.3, P.CARDIGAN), (1, P.CARDIGAN_SHADE)])
    out.append(path(card, fill=grad))
    # the blouse between the cardigan's front edges, and the skirt's waistband below it
    front = "M 432,174 C 438,200 440,230 442,262 L 440,300 L 470,306 L 472,262 C 470,230 468,200 472,172 Z"
    inner = [path(front, fill=P.BLOUSE),
             path("M 458,190 C 462,220 464,246 466,262 L 472,262 C 470,230 468,200 472,178 Z", fill=P.BLOUSE_SHADE),
             path("M 456,186 L 457,260", stroke=P.BLOUSE_LINE, stroke_width=1, opacity=0.8),
             circle(457, 214, 1.6, fill=P.BLOUSE_LINE), circle(457, 238, 1.6, fill=P.BLOUSE_LINE),
             # waistband and the top of the skirt
             path("M 436,260 C 450,264 462,265 474,263 L 474,272 C 462,274 450,273 436,269 Z", fill=P.SKIRT_SHADE,
                  stroke=P.SKIRT_LINE, stroke_width=1),
             path("M 436,269 C 450,273 462,274 474,272 L 474,310 L 436,310 Z", fill=P.SKIRT),
             path("M 448,274 L 446,308 M 462,274 L 464,308", stroke=P.SKIRT_SHADE, stroke_width=1.6)]
    out.append(g(*inner, clip_path=clip))
    # the blouse collar: two soft points either side of the open neck
    out.append(path("M 440,170 C 434,178 430,186 432,193 C 440,192 448,186 452,178 Z", fill=P.BLOUSE,
                    stroke=P.BLOUSE_LINE, stroke_width=1.1))
    out.append(path("M 462,168 C 470,176 474,184 472,191 C 464,191 456,184 452,178 Z", fill=P.BLOUSE,
                    stroke=P.BLOUSE_LINE, stroke_width=1.1))
    # a thin necklace with a small drop
    out.append(path("M 440,176 C 444,186 450,192 455,192 C 460,192 464,184 466,174", fill="none",
                    stroke=P.NECKLACE, stroke_width=1, opacity=0.9))
    out.append(path("M 455,192 L 452.5,196 L 455,200 L 457.5,196 Z", fill=P.NECKLACE_STONE, stroke=P.NECKLACE,
                    stroke_width=0.8))
    # cel shade: her side and back, under the chest
    out.append(g(path("M 504,180 C 516,196 520,222 522,250 C 528,270 540,290 552,302 L 600,300 L 600,170 Z",
                      fill=P.CARDIGAN_SHADE),
                 path("M 412,236 C 424,244 432,246 438,246 L 440,312 L 400,312 Z", fill=P.CARDIGAN_SHADE,
                      opacity=0.35),
                 path("M 446,172 C 460,170 476,171 490,174 L 486,180 C 472,178 458,178 448,180 Z",
                      fill=P.CARDIGAN_DEEP, opacity=0.5),
                 # ribbed hem
                 path("M 410,294 C 424,299 432,301 440,302 L 440,320 L 400,320 Z M 470,306 C 500,308 530,304 556,296 "
                      "L 570,320 L 470,320 Z", fill=P.CARDIGAN_DEEP, opacity=0.35),
                 clip_path=clip))
    # the cardigan's front edges (button band) either side of the blouse
    out.append(path("M 432,174 C 438,200 440,230 442,262 C 442,276 441,290 440,304", fill="none",
                    stroke=P.CARDIGAN_LINE, stroke_width=1.3))
    out.append(path("M 434,178 C 440,204 442,232 444,262 L 442,304", fill="none", stroke=P.CARDIGAN_LIGHT,
                    stroke_width=2.2, opacity=0.8))
    out.append(path("M 472,172 C 468,200 470,230 472,262 C 472,278 471,294 470,308", fill="none",
                    stroke=P.CARDIGAN_LINE, stroke_width=1.3))
    out.append(path(card, fill="none", stroke=P.CARDIGAN_LINE, stroke_width=1.7, stroke_linejoin="round"))
    return g(*out)


# ---------------------------------------------------------------- arms

def _seg(a, b, w, col, line):
    d = f"M {a[0]:.1f},{a[1]:.1f} L {b[0]:.1f},{b[1]:.1f}"
    return (path(d, stroke=line, stroke_width=w + 3, stroke_linecap="round", fill="none"),
            path(d, stroke=col, stroke_width=w, stroke_linecap="round", fill="none"))


# Hands, drawn with the wrist at the origin and the fingers along +y; the
# thumb is on the +x side (flip mirrors it).
_FINGERS_OPEN = ("M -7,0 L -7.4,11 C -7.6,15 -7.4,19 -6,20.8 C -4.8,22.2 -3.4,21.6 -3.4,20 "
                 "C -3.4,23 -2.4,24.6 -1.3,24.6 C -0.1,24.6 0.3,23.2 0.3,21 C 0.4,24 1.4,25.6 2.5,25.4 "
                 "C 3.7,25.2 4,23.6 3.9,21.4 C 4.2,23.2 5.2,23.8 6,23.4 C 7.2,22.8 7.4,20.6 7.2,17.6 "
                 "L 7.2,12 C 8.6,11.6 10.6,12.4 12,14.6 C 12.8,16 11.4,17.2 10,16.4 C 8.8,15.8 8,15 7.2,14.6 "
                 "L 7,0 Z")
_FIST = "M -7.5,0 C -9.5,4 -9.6,12 -7.6,15.6 C -5.6,18.6 5.6,18.6 7.6,15.6 C 9.6,12 9.5,4 7.5,0 Z"


def hand(kind, x, y, angle, flip=False, scale=1.22):
    """A hand at wrist (x, y); angle 0 points the fingers down."""
    sx = -scale if flip else scale
    t = f"translate({x:.1f} {y:.1f}) rotate({angle}) scale({sx} {scale})"
    S = dict(fill=P.SKIN, stroke=P.SKIN_LINE, stroke_width=1.1, stroke_linejoin="round")
    thin = dict(fill="none", stroke=P.SKIN_LINE, stroke_width=0.8, stroke_linecap="round")
    shade = dict(fill=P.SKIN_SHADE, stroke="none")
    if kind == "open":
        parts = [path(_FINGERS_OPEN, **S),
                 path("M -7,2 L -7.2,10 C -3,12 3,12 7,10 L 7,2 Z", **shade),
                 path("M -3.4,15.5 L -3.4,20 M 0.3,16 L 0.3,21 M 3.9,16 L 3.9,21.4", **thin),
                 path(_FINGERS_OPEN, fill="none", stroke=P.SKIN_LINE, stroke_width=1.1, stroke_linejoin="round")]
    elif kind in ("fist", "point", "peace"):
        parts = []
        if kind == "point":
            parts.append(path("M 2.4,12 L 2.6,27 C 2.7,29.6 6.3,29.6 6.4,27 L 6.6,12 Z", **S))
        if kind == "peace":
            parts.append(path("M 1.8,12 L -0.6,26.6 C -0.9,29 2.4,29.6 2.8,27.2 L 5.2,12.4 Z", **S))
            parts.append(path("M 4.4,12 L 7.4,25.4 C 8,27.8 11.2,27 10.8,24.6 L 8,11 Z", **S))
        parts += [path(_FIST, **S),
                  path("M -7.5,2 C -8.6,6 -8.4,9 -7.8,11 C -3,9 3,9 7.8,11 L 7.5,2 Z", **shade),
                  path("M -3.4,12.5 L -3.2,17 M 0.2,13 L 0.2,17.6" + ("" if kind != "fist" else " M 3.8,12.6 L 3.6,17"),
                       **thin),
                  # the thumb, folded over the curled fingers
                  path("M 7.6,4 C 10.8,6 10.6,10.6 6.8,12 C 4,12.8 1,12.4 -1.6,11.4", fill=P.SKIN,
                       stroke=P.SKIN_LINE, stroke_width=1, stroke_linecap="round")]
    else:                         # relaxed, fingers a little curled
        parts = [path("M -7,0 C -8.6,5 -8.6,12 -6.6,16.4 C -4.6,20 4.2,20.4 6.6,17 C 8.6,13.6 8.4,6 7,0 Z", **S),
                 path("M 7,4 C 10.6,6.4 11.2,11 8.6,13.6", fill=P.SKIN, stroke=P.SKIN_LINE, stroke_width=1),
                 path("M -3.4,13.6 L -3.2,18.2 M 0.2,14 L 0.2,19.2 M 3.6,13.6 L 3.4,18", **thin),
                 path("M -7,2 C -7.6,6 -7.6,8 -7.2,10 C -3,8.6 3,8.6 7.4,10 L 7,2 Z", **shade)]
    return g(*parts, transform=t)


def arm(shoulder, elbow, wrist, hand_kind="rest", hand_angle=None, flip=False, cuff=True, shade_side=1,
        w=1.0, sleeve=None, hand_scale=None):
    """A sleeve from shoulder to wrist and the hand.  sleeve: long (the
    cardigan's), short (bare forearm) or bare; w scales the arm's width."""
    sleeve = sleeve or P.SLEEVE
    hand_scale = hand_scale or 1.22 * w * w
    out = []

    def off(p, q, k):
        dx, dy = q[0] - p[0], q[1] - p[1]
        n = math.hypot(dx, dy) or 1
        return (p[0] - dy / n * k, p[1] + dx / n * k)

    def along(p, q, t):
        return (p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t)

    line = f"M {shoulder[0]:.1f},{shoulder[1]:.1f} L {elbow[0]:.1f},{elbow[1]:.1f} L {wrist[0]:.1f},{wrist[1]:.1f}"
    if sleeve == "long":
        out += _seg(shoulder, elbow, 21 * w, P.CARDIGAN, P.CARDIGAN_LINE)
        out += _seg(elbow, wrist, 18 * w, P.CARDIGAN, P.CARDIGAN_LINE)
        # redraw the joint so the two sleeves meet without a seam
        out.append(path(line, fill="none", stroke=P.CARDIGAN, stroke_width=17 * w, stroke_linecap="round",
                        stroke_linejoin="round"))
        # cel shade along one side of the sleeve
        k = 5.5 * shade_side * w
        a1, e2 = off(shoulder, elbow, k), off(elbow, wrist, k)
        out.append(path(f"M {a1[0]:.1f},{a1[1]:.1f} L {e2[0]:.1f},{e2[1]:.1f} "
                        f"L {e2[0] + (wrist[0] - elbow[0]) * 0.8:.1f},{e2[1] + (wrist[1] - elbow[1]) * 0.8:.1f}",
                        fill="none", stroke=P.CARDIGAN_SHADE, stroke_width=6 * w, stroke_linecap="round",
                        stroke_linejoin="round"))
        if cuff:
            dx, dy = wrist[0] - elbow[0], wrist[1] - elbow[1]
            n = math.hypot(dx, dy) or 1
            c0 = (wrist[0] - dx / n * 4 * w, wrist[1] - dy / n * 4 * w)
            out.append(path(f"M {c0[0]:.1f},{c0[1]:.1f} L {wrist[0]:.1f},{wrist[1]:.1f}", stroke=P.CARDIGAN_LINE,
                            stroke_width=22 * w, fill="none"))
            out.append(path(f"M {c0[0]:.1f},{c0[1]:.1f} L {wrist[0] - dx / n * 1.5 * w:.1f},{wrist[1] - dy / n * 1.5 * w:.1f}",
                            stroke=P.CARDIGAN_LIGHT, stroke_width=19.5 * w, fill="none"))
    else:
        # a bare arm, slimmer than a sleeve, and for short sleeves a cap over the shoulder
        out += _seg(shoulder, elbow, 14 * w, P.SKIN, P.SKIN_LINE)
        out += _seg(elbow, along(elbow, wrist, 0.97), 11.5 * w, P.SKIN, P.SKIN_LINE)
        out.append(path(line, fill="none", stroke=P.SKIN, stroke_width=11 * w, stroke_linecap="round",
                        stroke_linejoin="round"))
        k = 3.5 * shade_side * w
        a1, e1 = off(shoulder, elbow, k), off(along(shoulder, elbow, 0.9), elbow, k)
        out.append(path(f"M {a1[0]:.1f},{a1[1]:.1f} L {e1[0]:.1f},{e1[1]:.1f}", stroke=P.SKIN_SHADE,
                        stroke_width=4 * w, stroke_linecap="round"))
        if sleeve == "short":
            cap = along(shoulder, elbow, 0.45)
            out += _seg(shoulder, cap, 23 * w, P.CARDIGAN, P.CARDIGAN_LINE)
            out.append(path(f"M {shoulder[0]:.1f},{shoulder[1]:.1f} L {cap[0]:.1f},{cap[1]:.1f}",
                            stroke=P.CARDIGAN_SHADE if shade_side > 0 else P.CARDIGAN, stroke_width=8 * w,
                            stroke_linecap="round", opacity=0.5))
    ang = math.degrees(math.atan2(wrist[1] - elbow[1], wrist[0] - elbow[0]))
    if hand_angle is None:
        hand_angle = ang - 90
    hx, hy = wrist
    if hand_kind == "none":
        return g(*out)
    over = hand_kind in ("open", "point", "peace") and hand_angle is not None and abs(hand_angle) > 120
    h = hand(hand_kind, hx, hy, hand_angle, flip, hand_scale)
    return g(*out, h) if over else g(h, *out)


# ---------------------------------------------------------------- arm poses
# Each arm: (elbow, wrist, hand kind, hand angle or None, layer).  Layers:
# "first" behind everything (a hand behind her head), "front" over her body,
# "over" over her face and hair.

REST_FAR = ((422, 262), (450, 318), "rest", None, "front")
REST_NEAR = ((502, 260), (476, 316), "rest", None, "front")

# The far elbow keeps clear of the album on the little cabinet beside her
# (drawn x below 428 only above y 214).
ARMS = {
    "lap": {"far": REST_FAR, "near": REST_NEAR},
    "skirt": {"far": ((420, 264), (446, 320), "fist", None, "front"),
              "near": ((502, 262), (480, 320), "fist", None, "front")},
    "wave": {"far": ((390, 214), (376, 146), "open", 170, "over"), "near": REST_NEAR},
    "wave_l": {"far": ((390, 214), (362, 150), "open", 150, "over"), "near": REST_NEAR},
    "wave_r": {"far": ((392, 214), (388, 144), "open", 195, "over"), "near": REST_NEAR},
    "wave_low": {"far": ((424, 236), (400, 196), "open", 150, "over"), "near": REST_NEAR},
    "banzai": {"far": ((390, 128), (378, 58), "open", 175, "over"),
               "near": ((530, 120), (540, 50), "open", 185, "over")},
    "chin": {"far": ((436, 270), (434, 184), "fist", 175, "over"), "near": REST_NEAR},
    "mouth": {"far": ((422, 262), (426, 176), "open", 162, "over"), "near": REST_NEAR},
    "cheeks": {"far": ((408, 218), (404, 164), "open", 165, "over"),
               "near": ((520, 258), (494, 162), "open", 200, "over")},
    "cheek": {"far": ((408, 218), (406, 164), "open", 165, "over"), "near": REST_NEAR},
    "clasp": {"far": ((422, 262), (448, 228), "fist", 150, "front"),
              "near": ((504, 258), (462, 228), "fist", 215, "front")},
    "chest": {"far": ((422, 262), (442, 220), "rest", 140, "front"), "near": REST_NEAR},
    "fists": {"far": ((422, 262), (428, 222), "fist", 180, "front"),
              "near": ((508, 260), (486, 220), "fist", 175, "front")},
    "fists_down": {"far": ((420, 252), (416, 314), "fist", 8, "front"),
                   "near": ((516, 250), (522, 312), "fist", -8, "front")},
    "fists_up": {"far": ((396, 214), (398, 164), "fist", 180, "over"),
                 "near": ((522, 234), (514, 172), "fist", 180, "over")},
    "cross": {"far": ((424, 260), (490, 246), "none", None, "front"),
              "near": ((504, 258), (436, 250), "rest", -60, "front")},
    "hips": {"far": ((398, 212), (430, 266), "fist", None, "front"),
             "near": ((532, 238), (514, 274), "fist", None, "front")},
    "point": {"far": ((408, 222), (398, 158), "point", 185, "over"), "near": REST_NEAR},
    "point_up": {"far": ((402, 220), (392, 150), "point", 180, "over"),
                 "near": ((504, 258), (466, 230), "fist", 215, "front")},
    "think": {"far": ((424, 262), (422, 190), "point", 195, "over"),
              "near": ((504, 262), (454, 264), "rest", -70, "front")},
    "peace": {"far": ((402, 222), (392, 160), "peace", 180, "over"), "near": REST_NEAR},
    "hair": {"far": ((404, 222), (414, 154), "open", 170, "over"), "near": REST_NEAR},
    "hair2": {"far": ((404, 218), (418, 144), "open", 175, "over"), "near": REST_NEAR},
    "head": {"far": REST_FAR, "near": ((560, 130), (528, 88), "open", 215, "first")},
    "surprise": {"far": ((394, 218), (396, 160), "open", 180, "over"),
                 "near": ((522, 246), (516, 180), "open", 180, "over")},
    "wipe": {"far": ((418, 250), (410, 162), "fist", 175, "over"),
             "near": ((502, 262), (480, 320), "fist", None, "front")},
}


def arms(pose, layer):
    both = ARMS[pose]
    out = []
    for side in ("far", "near"):
        elbow, wrist, kind, angle, lay = both[side]
        if lay != layer:
            continue
        sh = SHOULDER_FAR if side == "far" else SHOULDER_NEAR
        out.append(arm(sh, elbow, wrist, kind, angle, flip=side == "near", shade_side=-1 if side == "far" else 1))
    return g(*out)
