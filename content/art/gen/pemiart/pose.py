"""Pemi's whole figure for the story scenes: standing, walking, sitting on
the ground.  Her expression pictures keep their own seated body (body.py);
this one shares her head, hands and sleeves and the outfit colours of the
palette.

Coordinates are "figure pixels": the base of her neck at (0, 0), y down, at
the size of her expression pictures (her head about 140 pixels from chin to
crown).  draw() returns the figure with the point she stands or sits on at
(0, 0); kit.person() places and scales it.

A look is the one of her expression pictures (face, tilt, extras) with:
  pose:  stand | walk | chair (sitting on a chair or a bench) |
         ground (sitting on the ground, legs folded to one side)
  arms:  a name of ARMS, or {"far": ARM, "near": ARM} with
         ARM = (elbow, wrist, hand kind, hand angle or None, layer),
         layer: back (behind her), front (over her body), over (over her face)
  turn:  -1 to mirror her (facing the picture's right)
"""
import math
from .svg import g, path, ellipse, circle
from . import palette as P
from . import head, body

HEAD_AT = (10, -70)
HEAD_ANGLE = 8
HEAD_SCALE = 0.84
SHOULDER_FAR = (-43, 18)
SHOULDER_NEAR = (47, 12)
ARM_W = 1.12

GROUND = {"stand": 612, "walk": 604, "chair": 444, "ground": 210}


def head_tf(look):
    tilt = look.get("tilt", 0)
    dx, dy = look.get("dx", 0), look.get("dy", 0)
    hx, hy = HEAD_AT
    return (f"translate({dx} {dy}) rotate({tilt} 0 -30) "
            f"translate({hx} {hy}) rotate({HEAD_ANGLE}) scale({HEAD_SCALE})")


def neck():
    d = "M -15,-40 C -13,-26 -14,-12 -17,2 L 17,2 C 12,-12 10,-28 12,-44 Z"
    return g(path(d, fill=P.SKIN, stroke=P.SKIN_LINE, stroke_width=1.4),
             path("M -14,-32 C -6,-18 4,-16 11,-26 L 15,2 L -16,2 Z", fill=P.SKIN_SHADE))


# ------------------------------------------------------------------ arms

_DOWN_FAR = ((-60, 122), (-52, 208), "rest", None, "front")
_DOWN_NEAR = ((64, 118), (58, 204), "rest", None, "front")

ARMS = {
    "down": {"far": _DOWN_FAR, "near": _DOWN_NEAR},
    "clasp": {"far": ((-52, 118), (-14, 150), "fist", 140, "front"),
              "near": ((58, 116), (4, 150), "fist", 220, "front")},
    "chest": {"far": ((-52, 120), (-14, 72), "rest", 140, "front"), "near": _DOWN_NEAR},
    "banzai": {"far": ((-84, -64), (-106, -150), "open", 165, "over"),
               "near": ((96, -66), (118, -150), "open", 195, "over")},
    "hair": {"far": ((-78, 76), (-46, -34), "open", 168, "over"), "near": _DOWN_NEAR},
    "bouquet": {"far": ((-56, 112), (-10, 96), "fist", 130, "front"),
                "near": ((60, 110), (14, 104), "fist", 235, "front")},
    "peace": {"far": ((-88, 70), (-74, -22), "peace", 172, "over"), "near": _DOWN_NEAR},
    "lap": {"far": ((-50, 118), (-30, 176), "rest", 80, "front"),
            "near": ((58, 114), (10, 172), "rest", -70, "front")},
}


def _arm(side, arm, w=ARM_W):
    elbow, wrist, kind, angle, _ = arm
    sh = SHOULDER_FAR if side == "far" else SHOULDER_NEAR
    return body.arm(sh, elbow, wrist, kind, angle, flip=side == "near", shade_side=-1 if side == "far" else 1, w=w)


def arms(look, layer):
    a = look.get("arms", "down")
    arm = ARMS[a] if isinstance(a, str) else a
    return g(*(_arm(side, arm[side]) for side in ("far", "near") if arm[side][4] == layer))


# ------------------------------------------------------------------ body

CARD = ("M -16,-6 C -32,-4 -50,2 -58,16 C -64,32 -58,54 -54,72 C -50,92 -43,108 -42,124 "
        "C -45,150 -51,174 -54,{hem} C -20,{hem2} 26,{hem2} 57,{hem1} C 55,172 49,148 45,124 "
        "C 47,104 58,88 61,68 C 66,46 66,24 56,12 C 46,2 30,-4 16,-8 Z")


def torso(doc, style):
    """The top: cardigan (open, over a blouse), dress, coat, sweater or cloak."""
    out = []
    hem = {"cardigan": 196, "dress": 128, "sweater": 150, "coat": 340, "cloak": 560}[style]
    d = CARD.format(hem=hem, hem1=hem - 2, hem2=hem + 6)
    clip = doc.clip(path(d))
    grad = doc.lin(-50, 0, 54, 0, [(0, P.CARDIGAN_LIGHT), (0.35, P.CARDIGAN), (1, P.CARDIGAN_SHADE)])
    out.append(path(d, fill=grad))
    inner = []
    if style == "cardigan":
        front = "M -12,-4 C -10,40 -8,80 -8,{0} L -10,{1} L 18,{1} L 16,{0} C 14,80 12,40 12,-6 Z"
        inner += [path(front.format(120, hem + 10), fill=P.BLOUSE),
                  path("M 4,10 C 6,50 8,90 10,120 L 16,120 C 14,80 12,40 12,0 Z", fill=P.BLOUSE_SHADE),
                  path("M 1,8 L 2,118", stroke=P.BLOUSE_LINE, stroke_width=1, opacity=0.8),
                  circle(1.5, 40, 1.6, fill=P.BLOUSE_LINE), circle(2, 74, 1.6, fill=P.BLOUSE_LINE),
                  path("M -12,116 L 18,116 L 18,126 L -12,126 Z", fill=P.SKIRT_SHADE, stroke=P.SKIRT_LINE,
                       stroke_width=1),
                  path(f"M -12,126 L 18,126 L 20,{hem + 10} L -14,{hem + 10} Z", fill=P.SKIRT)]
    elif style == "coat":
        inner.append(path("M -50,150 L 60,150", stroke=P.CARDIGAN_DEEP, stroke_width=3, opacity=0.6))
    out.append(g(*inner,
                 # her side in shade and the shadow under the chest
                 path("M 28,4 C 42,20 44,50 40,80 C 40,110 44,150 52,200 L 80,600 L 90,-20 Z", fill=P.CARDIGAN_SHADE),
                 path("M -50,70 C -40,80 -20,84 -10,84 L -10,90 C -30,92 -44,88 -52,82 Z", fill=P.CARDIGAN_SHADE,
                      opacity=0.5),
                 clip_path=clip))
    if style == "cardigan":
        out.append(path(f"M -12,-4 C -10,40 -8,80 -8,120 L -10,{hem + 4}", fill="none", stroke=P.CARDIGAN_LINE,
                        stroke_width=1.3))
        out.append(path(f"M 12,-6 C 14,40 16,80 16,120 L 18,{hem + 2}", fill="none", stroke=P.CARDIGAN_LINE,
                        stroke_width=1.3))
        out.append(path(f"M -46,{hem - 8} C -20,{hem - 2} 24,{hem - 2} 50,{hem - 10}", fill="none",
                        stroke=P.CARDIGAN_DEEP, stroke_width=4, opacity=0.4))
    if style in ("cardigan", "dress", "sweater"):
        # the blouse's or the dress's collar and a thin necklace
        col = P.BLOUSE if style == "cardigan" else P.CARDIGAN_LIGHT
        line = P.BLOUSE_LINE if style == "cardigan" else P.CARDIGAN_LINE
        out.append(path("M -10,-8 C -16,0 -18,8 -16,14 C -8,13 -2,8 1,1 Z", fill=col, stroke=line, stroke_width=1.1))
        out.append(path("M 12,-10 C 18,-2 20,6 18,12 C 10,12 4,8 1,1 Z", fill=col, stroke=line, stroke_width=1.1))
        if P.NECKLACE:
            out.append(path("M -10,-4 C -6,8 -2,14 2,14 C 6,14 10,6 12,-6", fill="none", stroke=P.NECKLACE,
                            stroke_width=1, opacity=0.9))
            out.append(path("M 2,14 L -0.5,18 L 2,22 L 4.5,18 Z", fill=P.NECKLACE_STONE, stroke=P.NECKLACE,
                            stroke_width=0.8))
    if style == "dress":
        out.append(path("M -40,122 C -10,128 20,128 42,122", fill="none", stroke=P.CARDIGAN_LINE, stroke_width=1.4))
        out.append(path("M -40,118 C -10,124 20,124 42,118 L 42,128 C 20,134 -10,134 -40,128 Z", fill=P.RIBBON,
                        stroke=P.RIBBON_LINE, stroke_width=1))
    if style == "coat":
        out.append(path("M 2,-4 C 4,60 6,200 8,338", fill="none", stroke=P.CARDIGAN_LINE, stroke_width=1.5))
        for y in (30, 90, 150, 220, 290):
            out.append(circle(-4 + y * 0.01, y, 3.2, fill=P.CARDIGAN_DEEP, stroke=P.CARDIGAN_LINE, stroke_width=1))
        out.append(path("M -16,-6 C -10,6 -2,14 6,16 C 12,8 16,0 16,-8 C 6,-2 -6,-2 -16,-6 Z", fill=P.CARDIGAN_LIGHT,
                        stroke=P.CARDIGAN_LINE, stroke_width=1.2))
    if style == "sweater":
        out.append(path("M -16,-8 C -6,-2 8,-2 16,-10 L 18,-2 C 8,6 -8,6 -18,0 Z", fill=P.CARDIGAN_DEEP,
                        stroke=P.CARDIGAN_LINE, stroke_width=1))
        out.append(path("M -44,140 C -14,148 20,148 48,138 L 50,150 C 20,158 -14,158 -46,150 Z", fill=P.CARDIGAN_DEEP,
                        stroke=P.CARDIGAN_LINE, stroke_width=1))
    if style == "cloak":
        out.append(path("M -12,-6 C -10,200 -14,400 -20,556 M 14,-8 C 18,200 22,400 28,554", fill="none",
                        stroke=P.CARDIGAN_DEEP, stroke_width=2))
        out.append(path("M -18,-4 L 0,12 L 18,-8", fill="none", stroke=P.RIBBON, stroke_width=3))
    out.append(path(d, fill="none", stroke=P.CARDIGAN_LINE, stroke_width=1.7, stroke_linejoin="round"))
    return g(*out)


SKIRTS = {
    "stand": ("M -38,120 C -48,150 -54,180 -60,220 C -70,300 -80,400 -88,{h} C -40,{h2} 40,{h2} 92,{h1} "
              "C 84,400 72,300 64,220 C 58,180 52,150 44,120 Z"),
    "walk": ("M -38,120 C -50,150 -58,180 -66,220 C -84,300 -100,400 -116,{h} C -66,{h2} 24,{h2} 84,{h1} "
             "C 78,400 70,300 62,220 C 56,180 52,150 44,120 Z"),
    "chair": ("M -38,120 C -46,150 -54,184 -72,212 C -88,236 -92,290 -96,{h} C -60,{h2} 20,{h2} 40,{h1} "
              "C 38,300 36,264 40,246 C 62,240 76,226 70,196 C 64,168 52,142 44,120 Z"),
    "ground": ("M -44,150 C -64,140 -96,136 -118,148 C -140,160 -142,192 -124,206 C -70,222 60,224 124,212 "
               "C 146,206 148,190 130,182 C 110,174 84,166 60,156 C 40,160 -20,160 -44,150 Z"),
}
FOLDS = {
    "stand": "M -40,250 C -48,330 -56,400 -62,{h} M -8,240 C -10,330 -12,400 -14,{h} "
             "M 26,240 C 30,330 36,400 40,{h} M 54,260 C 60,330 66,400 70,{h}",
    "walk": "M -44,250 C -60,330 -76,400 -90,{h} M -10,240 C -16,330 -22,400 -28,{h} "
            "M 26,240 C 30,330 34,400 38,{h}",
    "chair": "M -76,250 C -80,290 -84,330 -86,{h} M -44,250 C -44,290 -46,330 -46,{h} "
             "M -10,252 C -6,290 -4,330 -2,{h} M 40,200 C 50,214 56,226 60,236",
    "ground": "M -116,150 C -104,160 -100,182 -100,{h} M -82,146 C -70,140 -56,140 -44,150 "
              "M -40,176 C -36,192 -34,204 -32,{h} M 30,170 C 38,186 42,200 44,{h} "
              "M 96,182 C 100,194 100,206 98,{h}",
}


def skirt(doc, pose, hem):
    d = SKIRTS[pose].format(h=hem, h1=hem - 4, h2=hem + 12)
    clip = doc.clip(path(d))
    grad = doc.lin(0, 110, 0, hem, [(0, P.SKIRT_LIGHT), (0.4, P.SKIRT), (1, P.SKIRT)])
    shade = path("M 40,130 C 56,200 70,300 84,{0} L 140,{0} L 140,100 Z".format(hem + 20) if pose != "ground" else
                 "M -140,192 C -90,204 -60,206 -20,206 C 40,206 100,200 150,190 L 150,240 L -140,240 Z",
                 fill=P.SKIRT_SHADE, opacity=0.9)
    return g(path(d, fill=grad),
             g(shade, path(FOLDS[pose].format(h=hem + 6), fill="none", stroke=P.SKIRT_SHADE, stroke_width=2.2,
                           stroke_linecap="round", opacity=0.8), clip_path=clip),
             path(d, fill="none", stroke=P.SKIRT_LINE, stroke_width=1.6, stroke_linejoin="round"))


def trousers(doc):
    """Long loose trousers, sitting on a chair: the shins down to the floor,
    then the thighs coming towards you."""
    out = []
    S = dict(fill=P.SKIRT, stroke=P.SKIRT_LINE, stroke_width=1.5, stroke_linejoin="round")
    for (kx, ky), (ax, ay) in LEGS["chair"]:
        out.append(path(f"M {kx - 19},{ky} L {kx + 19},{ky} L {ax + 15},{ay - 4} L {ax - 15},{ay - 4} Z", **S))
    out.append(path("M -40,120 L 46,120 L 50,170 L -44,172 Z", **S))
    for hip, (knee, _) in zip(((-20, 160), (22, 156)), LEGS["chair"]):
        d = f"M {hip[0]},{hip[1]} L {knee[0]},{knee[1]}"
        out.append(path(d, stroke=P.SKIRT_LINE, stroke_width=47, stroke_linecap="round"))
        out.append(path(d, stroke=P.SKIRT, stroke_width=44, stroke_linecap="round"))
    out.append(path("M -30,200 C -20,214 -14,226 -12,240", fill="none", stroke=P.SKIRT_SHADE, stroke_width=3))
    return g(*out)


LEGS = {
    "stand": (((-22, 410), (-24, 592)), ((18, 410), (22, 596))),
    "chair": (((-62, 236), (-66, 420)), ((-26, 242), (-22, 426))),
    "walk": (((-40, 400), (-72, 578)), ((24, 404), (54, 570))),
}


def legs(doc, pose):
    out = []
    if pose == "ground":
        # her feet peek out from under the skirt on the right
        out.append(g(body.shoe(0, 0, 1.15, facing=1), transform="translate(126 192) rotate(-8)"))
        out.append(g(body.shoe(0, 0, 1.15, facing=1), transform="translate(138 200) rotate(4)"))
        return g(*out)
    for i, (knee, ankle) in enumerate(LEGS[pose]):
        d = body.shin(knee, ankle, 26, 13)
        out.append(path(d, fill=P.SKIN, stroke=P.SKIN_LINE, stroke_width=1.4))
        out.append(path(f"M {knee[0] + 5},{knee[1] + 20} C {knee[0] + 8},{knee[1] + 80} {ankle[0] + 4},{ankle[1] - 60} "
                        f"{ankle[0] + 3},{ankle[1] - 6}", fill="none", stroke=P.SKIN_SHADE, stroke_width=5,
                        stroke_linecap="round"))
        rot = 0
        if pose == "walk" and i == 1:
            rot = 28   # the back foot on its toes
        out.append(g(body.shoe(0, 0, 1.2), transform=f"translate({ankle[0]} {ankle[1]}) rotate({rot})"))
    return g(*out)


def draw(doc, look):
    """Her whole figure, the point she stands or sits on at (0, 0)."""
    pose = look.get("pose", "stand")
    ht = head_tf(look)
    hem = {"stand": 470, "walk": 462, "chair": 372, "ground": 214}[pose]
    sitting = pose in ("ground", "chair")
    lower = trousers(doc) if P.BOTTOM == "trousers" and pose == "chair" else skirt(doc, pose, hem)
    layers = [arms(look, "back"), g(head.head_back(doc), transform=ht), legs(doc, pose)]
    if not sitting:
        layers.append(lower)
    layers += [torso(doc, P.TOP), neck()]
    if sitting:
        # her lap is in front of the cardigan's hem
        layers.append(lower)
    layers += [arms(look, "front"), g(head.head_front(doc, look.get("face", {})), look.get("hat", ""), transform=ht),
               arms(look, "over")]
    tf = f"translate(0 {-GROUND[pose]})"
    if look.get("turn", 1) < 0:
        tf = "scale(-1 1) " + tf
    return g(g(*layers), transform=tf)
