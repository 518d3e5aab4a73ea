"""Pemi's body, seated on her chair in front of the desk, turned towards the
viewer (three-quarter view, her front to the picture's left).  Everything is
in room coordinates (640 x 480); the head is placed by HEAD below.
"""
import math
from .svg import path, g, ellipse, circle, mix
from . import palette as P

# Where the head goes: head units -> room pixels.
HEAD = dict(x=474, y=108, angle=15, scale=0.84)
BODY_DX = 14         # the body (drawn at x - 14) is moved right by this

SHOULDER_FAR = (425, 190)     # her right shoulder joint, picture left
SHOULDER_NEAR = (489, 181)    # her left shoulder joint, picture right
LAP = (456, 268)              # where hands rest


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


def _leg(knee, ankle, w, calf, doc):
    kx, ky = knee
    ax, ay = ankle
    # front edge (picture left) nearly straight, calf bulging on the right
    d = (f"M {kx - w * 0.55},{ky} C {kx - w * 0.6},{ky + 30} {ax - w * 0.45},{ay - 40} {ax - w * 0.38},{ay} "
         f"L {ax + w * 0.38},{ay} C {ax + w * 0.45},{ay - 30} {kx + w * (0.55 + calf)},{ky + 40} "
         f"{kx + w * 0.55},{ky} Z")
    return d


def legs(doc):
    """Shins, socks and shoes below the skirt."""
    out = []
    for knee, ankle, w in (((414, 296), (421, 394), 22), ((440, 304), (447, 400), 23)):
        d = _leg(knee, ankle, w, 0.18, doc)
        clip = doc.clip(path(d))
        sock_top = knee[1] + 34
        out.append(path(d, fill=P.SKIN))
        out.append(g(path(f"M {knee[0] + w * 0.2},{knee[1]} L {knee[0] + w},{knee[1]} L {ankle[0] + w},{ankle[1]} "
                          f"L {ankle[0] + w * 0.15},{ankle[1]} Z", fill=P.SKIN_SHADE),
                     path(f"M {knee[0] - 30},{sock_top} Q {knee[0]},{sock_top + 5} {knee[0] + 30},{sock_top - 2} "
                          f"L {knee[0] + 30},{ankle[1] + 2} L {knee[0] - 30},{ankle[1] + 2} Z", fill=P.SOCK),
                     path(f"M {knee[0] + 4},{sock_top + 8} Q {ankle[0] + 6},{(sock_top + ankle[1]) / 2} "
                          f"{ankle[0] + 6},{ankle[1]} L {ankle[0] + w},{ankle[1]} L {knee[0] + w},{sock_top} Z",
                          fill=P.SOCK_SHADE),
                     path(f"M {knee[0] - 30},{sock_top} Q {knee[0]},{sock_top + 5} {knee[0] + 30},{sock_top - 2}",
                          fill="none", stroke=P.BLOUSE_LINE, stroke_width=1.2),
                     path(f"M {knee[0] - 30},{sock_top + 5} Q {knee[0]},{sock_top + 10} {knee[0] + 30},{sock_top + 3}",
                          fill="none", stroke=P.CARDIGAN_SHADE, stroke_width=1.6),
                     clip_path=clip))
        out.append(path(d, fill="none", stroke=P.SKIN_LINE, stroke_width=1.5))
        out.append(path(f"M {knee[0] - 4},{knee[1] + 6} q 4,3 8,0", fill="none", stroke=P.SKIN_LINE,
                        stroke_width=1, opacity=0.7))
        # a rounded loafer pointing a little to the picture left
        x, y = ankle
        shoe = (f"M {x - 12},{y - 3} C {x - 22},{y + 2} {x - 28},{y + 16} {x - 18},{y + 21} "
                f"L {x + 10},{y + 21} C {x + 15},{y + 18} {x + 15},{y + 6} {x + 12},{y - 3} Z")
        out.append(path(shoe, fill=P.SHOE, stroke=P.SHOE_LINE, stroke_width=1.6))
        out.append(path(f"M {x - 22},{y + 16} L {x + 14},{y + 16} L {x + 13},{y + 21} L {x - 19},{y + 21} Z",
                        fill=P.SHOE_SHADE))
        out.append(path(f"M {x - 19},{y + 4} C {x - 12},{y + 1} {x - 3},{y + 1} {x + 3},{y + 3}",
                        fill="none", stroke="#c08460", stroke_width=2, stroke_linecap="round"))
    return g(*out)


def skirt(doc):
    d = ("M 428,264 C 416,272 400,282 394,294 C 390,302 394,310 404,312 "
         "C 420,316 438,320 456,322 C 474,324 490,318 500,308 C 520,304 536,302 546,294 "
         "C 550,284 546,270 538,262 C 506,258 466,258 428,264 Z")
    clip = doc.clip(path(d))
    grad = doc.lin(0, 258, 0, 324, [(0, P.SKIRT_LIGHT), (1, P.SKIRT)])
    pleats = path("M 418,272 L 400,306 M 438,270 L 426,314 M 460,268 L 454,318 M 484,268 L 484,316 "
                  "M 508,268 L 510,304 M 532,268 L 538,302", fill="none", stroke=P.SKIRT_SHADE,
                  stroke_width=2.2, stroke_linecap="round")
    checks = g(path("M 380,282 L 580,282 M 380,297 L 580,297 M 380,312 L 580,312", stroke=P.SKIRT_CHECK,
                    stroke_width=1.2, opacity=0.5),
               path("M 410,250 L 394,330 M 444,250 L 436,330 M 478,250 L 476,330 M 512,250 L 516,330 "
                    "M 546,250 L 554,330", stroke=P.SKIRT_CHECK, stroke_width=1.2, opacity=0.5))
    shade = path("M 498,300 C 520,300 550,298 566,292 L 580,330 L 480,330 Z", fill=P.SKIRT_SHADE, opacity=0.85)
    hem = path("M 392,300 C 398,310 430,318 456,321 C 476,323 490,316 500,308", fill="none",
               stroke=P.SKIRT_SHADE, stroke_width=4, opacity=0.6)
    return g(path(d, fill=grad), g(checks, pleats, shade, hem, clip_path=clip),
             path(d, fill="none", stroke=P.SKIRT_LINE, stroke_width=1.7, stroke_linejoin="round"))


CARDIGAN_D = ("M 446,172 C 434,174 424,180 420,190 C 416,200 418,214 422,228 "
              "C 424,244 426,258 428,270 C 460,278 510,280 544,276 C 546,266 540,258 534,250 "
              "C 534,232 530,206 520,190 C 512,180 502,176 492,174 C 478,170 460,168 446,172 Z")


def torso(doc):
    """Blouse and V-neck cardigan down to the hips."""
    out = []
    card = CARDIGAN_D
    clip = doc.clip(path(card))
    grad = doc.lin(405, 0, 560, 0, [(0, P.CARDIGAN_LIGHT), (0.3, P.CARDIGAN), (1, P.CARDIGAN_SHADE)])
    out.append(path(card, fill=grad))
    # the V of the blouse with its collar and ribbon tie
    vee = "M 430,176 C 436,194 438,212 440,230 C 448,210 458,192 470,174 Z"
    inner = [path(vee, fill=P.BLOUSE, stroke=P.BLOUSE_LINE, stroke_width=1.2),
             path("M 440,190 C 442,200 443,214 440,230 C 446,212 452,200 458,190 Z", fill=P.BLOUSE_SHADE),
             path("M 434,171 C 428,179 426,187 428,193 C 436,191 444,185 449,177 Z", fill=P.BLOUSE,
                  stroke=P.BLOUSE_LINE, stroke_width=1.2),
             path("M 466,169 C 474,177 478,185 476,191 C 468,191 458,185 452,177 Z", fill=P.BLOUSE,
                  stroke=P.BLOUSE_LINE, stroke_width=1.2),
             path("M 451,181 C 442,175 434,179 436,187 C 438,193 446,189 451,184 Z", fill=P.RIBBON,
                  stroke=P.RIBBON_LINE, stroke_width=1.1),
             path("M 451,181 C 460,175 468,179 466,187 C 464,193 456,189 451,184 Z", fill=P.RIBBON,
                  stroke=P.RIBBON_LINE, stroke_width=1.1),
             path("M 449,184 L 442,201 L 447,199 L 448,205 L 453,185 Z", fill=P.RIBBON_SHADE,
                  stroke=P.RIBBON_LINE, stroke_width=1),
             path("M 453,184 L 458,200 L 454,198 L 452,204 L 450,185 Z", fill=P.RIBBON_SHADE,
                  stroke=P.RIBBON_LINE, stroke_width=1),
             ellipse(451, 183, 4, 3.6, fill=P.RIBBON, stroke=P.RIBBON_LINE, stroke_width=1)]
    out.append(g(*inner, clip_path=clip))
    # cel shade: her side and back, under the chest
    out.append(g(path("M 500,178 C 512,194 516,220 520,246 C 526,258 536,266 544,276 L 600,276 L 600,170 Z",
                      fill=P.CARDIGAN_SHADE),
                 path("M 412,232 C 430,242 470,246 520,240 L 540,280 L 400,280 Z", fill=P.CARDIGAN_SHADE,
                      opacity=0.4),
                 path("M 446,172 C 460,170 476,171 490,174 L 486,180 C 472,178 458,178 448,180 Z",
                      fill=P.CARDIGAN_DEEP, opacity=0.5),
                 clip_path=clip))
    # hem ribbing and buttons
    out.append(g(path("M 416,260 C 466,268 520,268 566,262 L 570,290 L 410,290 Z", fill=P.CARDIGAN_DEEP,
                      opacity=0.45),
                 path(" ".join(f"M {x},{265 + abs(x - 490) * 0.02} l 0.5,10" for x in range(426, 560, 10)),
                      stroke=P.CARDIGAN_LINE, stroke_width=1, opacity=0.4),
                 clip_path=clip))
    out.append(path("M 440,230 C 439,242 438,254 436,268", fill="none", stroke=P.CARDIGAN_LINE,
                    stroke_width=1.3))
    for y in (240, 255):
        out.append(circle(440 - (y - 230) * 0.14, y, 3, fill="#fff4f6", stroke=P.CARDIGAN_LINE, stroke_width=1))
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


def arm(shoulder, elbow, wrist, hand_kind="rest", hand_angle=None, flip=False, cuff=True, shade_side=1):
    """Cardigan sleeve from shoulder to wrist and the hand."""
    out = []
    for part in _seg(shoulder, elbow, 21, P.CARDIGAN, P.CARDIGAN_LINE):
        out.append(part)
    for part in _seg(elbow, wrist, 18, P.CARDIGAN, P.CARDIGAN_LINE):
        out.append(part)
    # redraw the joint so the two sleeves meet without a seam
    out.append(path(f"M {shoulder[0]:.1f},{shoulder[1]:.1f} L {elbow[0]:.1f},{elbow[1]:.1f} L {wrist[0]:.1f},{wrist[1]:.1f}",
                    fill="none", stroke=P.CARDIGAN, stroke_width=17, stroke_linecap="round",
                    stroke_linejoin="round"))
    # cel shade along one side of the sleeve
    def off(p, q, k):
        dx, dy = q[0] - p[0], q[1] - p[1]
        n = math.hypot(dx, dy) or 1
        return (p[0] - dy / n * k, p[1] + dx / n * k)
    k = 5.5 * shade_side
    a1, e1, w1 = off(shoulder, elbow, k), off(shoulder, elbow, k), off(elbow, wrist, k)
    out.append(path(f"M {a1[0]:.1f},{a1[1]:.1f} L {off(elbow, wrist, k)[0]:.1f},{off(elbow, wrist, k)[1]:.1f} "
                    f"L {off(elbow, wrist, k)[0] + (wrist[0] - elbow[0]) * 0.8:.1f},{off(elbow, wrist, k)[1] + (wrist[1] - elbow[1]) * 0.8:.1f}",
                    fill="none", stroke=P.CARDIGAN_SHADE, stroke_width=6, stroke_linecap="round",
                    stroke_linejoin="round"))
    ang = math.degrees(math.atan2(wrist[1] - elbow[1], wrist[0] - elbow[0]))
    if cuff:
        dx, dy = wrist[0] - elbow[0], wrist[1] - elbow[1]
        n = math.hypot(dx, dy) or 1
        c0 = (wrist[0] - dx / n * 4, wrist[1] - dy / n * 4)
        out.append(path(f"M {c0[0]:.1f},{c0[1]:.1f} L {wrist[0]:.1f},{wrist[1]:.1f}", stroke=P.CARDIGAN_LINE,
                        stroke_width=22, fill="none"))
        out.append(path(f"M {c0[0]:.1f},{c0[1]:.1f} L {wrist[0] - dx / n * 1.5:.1f},{wrist[1] - dy / n * 1.5:.1f}",
                        stroke=P.CARDIGAN_LIGHT, stroke_width=19.5, fill="none"))
    if hand_angle is None:
        hand_angle = ang - 90
    hx, hy = wrist
    if hand_kind == "none":
        return g(*out)
    over = hand_kind in ("open", "point", "peace") and hand_angle is not None and abs(hand_angle) > 120
    h = hand(hand_kind, hx, hy, hand_angle, flip)
    return g(*out, h) if over else g(h, *out)


# ---------------------------------------------------------------- arm poses
# Each arm: (elbow, wrist, hand kind, hand angle or None, layer).  Layers:
# "first" behind everything (a hand behind her head), "front" over her body,
# "over" over her face and hair.

ARMS = {
    "lap": {"far": ((422, 236), (448, 262), "rest", None, "front"),
            "near": ((494, 228), (470, 260), "rest", None, "front")},
    "skirt": {"far": ((421, 238), (444, 264), "fist", None, "front"),
              "near": ((494, 230), (474, 262), "fist", None, "front")},
    "wave": {"far": ((386, 206), (378, 150), "open", 170, "over"),
             "near": ((494, 228), (470, 260), "rest", None, "front")},
    "wave_l": {"far": ((386, 206), (372, 152), "open", 150, "over"),
               "near": ((494, 228), (470, 260), "rest", None, "front")},
    "wave_r": {"far": ((388, 206), (386, 150), "open", 195, "over"),
               "near": ((494, 228), (470, 260), "rest", None, "front")},
    "wave_low": {"far": ((400, 232), (392, 196), "open", 165, "over"),
                 "near": ((494, 228), (470, 260), "rest", None, "front")},
    "banzai": {"far": ((392, 160), (384, 108), "open", 175, "over"),
               "near": ((526, 150), (536, 100), "open", 185, "over")},
    "chin": {"far": ((438, 250), (426, 184), "fist", 175, "over"),
             "near": ((494, 228), (470, 260), "rest", None, "front")},
    "mouth": {"far": ((420, 236), (418, 170), "open", 168, "over"),
              "near": ((494, 228), (470, 260), "rest", None, "front")},
    "cheeks": {"far": ((410, 232), (402, 166), "open", 165, "over"),
               "near": ((512, 224), (490, 160), "open", 200, "over")},
    "cheek": {"far": ((410, 232), (404, 166), "open", 165, "over"),
              "near": ((494, 228), (470, 260), "rest", None, "front")},
    "clasp": {"far": ((420, 240), (446, 218), "fist", 150, "front"),
              "near": ((498, 232), (458, 218), "fist", 215, "front")},
    "chest": {"far": ((420, 240), (442, 214), "rest", 140, "front"),
              "near": ((494, 228), (470, 260), "rest", None, "front")},
    "fists": {"far": ((418, 240), (424, 206), "fist", 180, "front"),
              "near": ((506, 232), (482, 204), "fist", 175, "front")},
    "fists_up": {"far": ((396, 216), (396, 172), "fist", 180, "over"),
                 "near": ((520, 214), (512, 168), "fist", 180, "over")},
    "cross": {"far": ((422, 236), (484, 226), "none", None, "front"),
              "near": ((498, 232), (432, 228), "rest", -60, "front")},
    "hips": {"far": ((408, 210), (432, 250), "fist", None, "front"),
             "near": ((526, 222), (512, 260), "fist", None, "front")},
    "point": {"far": ((404, 232), (396, 180), "point", 185, "over"),
              "near": ((494, 228), (470, 260), "rest", None, "front")},
    "point_up": {"far": ((396, 224), (388, 164), "point", 180, "over"),
                 "near": ((498, 232), (462, 218), "fist", 215, "front")},
    "think": {"far": ((420, 240), (420, 186), "point", 195, "over"),
              "near": ((498, 232), (448, 236), "rest", -70, "front")},
    "peace": {"far": ((398, 226), (392, 170), "peace", 180, "over"),
              "near": ((494, 228), (470, 260), "rest", None, "front")},
    "hair": {"far": ((404, 222), (414, 150), "open", 170, "over"),
             "near": ((494, 228), (470, 260), "rest", None, "front")},
    "hair2": {"far": ((404, 218), (418, 140), "open", 175, "over"),
              "near": ((494, 228), (470, 260), "rest", None, "front")},
    "head": {"far": ((422, 236), (448, 262), "rest", None, "front"),
             "near": ((566, 134), (528, 92), "open", 215, "first")},
    "surprise": {"far": ((396, 220), (394, 176), "open", 180, "over"),
                 "near": ((520, 212), (516, 168), "open", 180, "over")},
    "wipe": {"far": ((412, 232), (410, 150), "fist", 175, "over"),
             "near": ((494, 230), (474, 262), "fist", None, "front")},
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
