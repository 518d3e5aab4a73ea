"""Pemi as a whole: a look (face, arms, pose, props) drawn over a 640 x 480
cell.  Used by her expression pictures and, scaled, by scenes."""
import copy
from .svg import g, path, ellipse, rect
from . import head, body
from . import palette as P

PIVOT = (466, 150)   # the head turns about the top of her neck


def merge(base, over):
    out = copy.deepcopy(base)
    for k, v in over.items():
        if isinstance(v, dict) and isinstance(out.get(k), dict):
            out[k] = merge(out[k], v)
        else:
            out[k] = v
    return out


def head_tf(look):
    tilt = look.get("tilt", 0)
    dx, dy = look.get("dx", 0), look.get("dy", 0)
    px, py = PIVOT
    return (f"translate({dx} {dy}) rotate({tilt} {px} {py}) " + body.head_transform())


def towel(doc):
    d = ("M 430,172 C 420,180 410,196 412,214 C 420,222 430,222 436,214 C 438,200 444,188 456,182 "
         "C 470,186 484,190 492,200 C 500,214 498,232 506,238 C 516,240 524,232 522,220 "
         "C 520,200 508,182 490,174 C 472,166 448,164 430,172 Z")
    return g(path(d, fill="#fff6fb", stroke="#b48aa8", stroke_width=1.5),
             path("M 414,204 C 420,210 428,212 436,208 M 500,222 C 506,228 514,230 521,226",
                  fill="none", stroke="#f3b6cf", stroke_width=3),
             path("M 440,178 C 452,176 470,178 486,184", fill="none", stroke="#e6cfe0", stroke_width=3))


def steam(doc):
    out = []
    for x, y, s in ((378, 120, 1.0), (540, 90, 0.8), (395, 60, 0.7)):
        out.append(path(f"M {x},{y} c -8,-10 8,-16 0,-26 c -8,-10 8,-16 0,-26", fill="none",
                        stroke="#ffffff", stroke_width=5 * s, stroke_linecap="round", opacity=0.7))
    return g(*out)


def seated(doc, look):
    face = look.get("face", {})
    pose = look.get("arms", "lap")
    ht = head_tf(look)
    bt = f"translate({body.BODY_DX} 0)"
    layers = [g(body.arms(pose, "first"), transform=bt),
              g(head.head_back(doc), transform=ht),
              g(body.legs(doc), body.skirt(doc), body.torso(doc), body.neck(doc), transform=bt)]
    props = look.get("props", ())
    if "towel" in props:
        layers.append(g(towel(doc), transform=bt))
    layers += [g(body.arms(pose, "front"), transform=bt),
               g(head.head_front(doc, face), transform=ht),
               g(body.arms(pose, "over"), transform=bt)]
    if "steam" in props:
        layers.append(steam(doc))
    return g(*layers)


# ------------------------------------------------------------ on the floor

def floor(doc, look):
    """Sitting on the floor beside the desk, hugging her knees (the chair is away)."""
    face = look.get("face", {})
    tilt = look.get("tilt", 0)
    out = []
    ht = f"translate(-8 154) rotate({tilt} 466 150) " + body.head_transform()
    out.append(g(head.head_back(doc), transform=ht))
    # her back and the skirt spread on the floor
    out.append(path("M 440,318 C 470,300 512,302 528,322 C 546,346 556,380 558,410 C 558,424 546,430 528,430 "
                    "L 470,430 C 452,410 444,360 440,318 Z", fill=P.CARDIGAN_SHADE, stroke=P.CARDIGAN_LINE,
                    stroke_width=1.7))
    out.append(path("M 474,396 C 500,390 548,392 566,402 C 574,414 568,430 548,434 L 470,434 C 462,420 464,404 474,396 Z",
                    fill=P.SKIRT, stroke=P.SKIRT_LINE, stroke_width=1.6))
    out.append(path("M 490,404 L 486,432 M 512,400 L 512,432 M 536,400 L 542,430", stroke=P.SKIRT_SHADE,
                    stroke_width=2))
    # shoulders and collar
    out.append(path("M 420,330 C 430,306 452,296 476,296 C 500,296 520,304 530,322 C 500,330 450,334 420,330 Z",
                    fill=P.CARDIGAN, stroke=P.CARDIGAN_LINE, stroke_width=1.6))
    out.append(path("M 446,300 L 458,318 L 470,300 Z", fill=P.BLOUSE, stroke=P.BLOUSE_LINE, stroke_width=1.1))
    # her shoes peeking out under the long skirt, which falls from her knees
    for fx in (426, 458):
        out.append(body.shoe(fx, 414, 1.0))
    knees = ("M 420,336 C 416,318 436,308 450,312 C 466,306 484,314 486,330 C 490,360 496,390 500,418 "
             "C 470,426 430,426 404,418 C 410,390 416,362 420,336 Z")
    clip = doc.clip(path(knees))
    out.append(path(knees, fill=doc.lin(0, 306, 0, 426, [(0, P.SKIRT_LIGHT), (0.5, P.SKIRT), (1, P.SKIRT)])))
    out.append(g(path("M 470,318 C 480,350 486,390 490,430 L 520,430 L 520,300 Z", fill=P.SKIRT_SHADE),
                 path("M 424,350 C 420,380 416,400 414,424 M 446,344 C 446,380 448,400 448,426 "
                      "M 468,344 C 472,380 474,400 476,426", fill="none", stroke=P.SKIRT_SHADE, stroke_width=2,
                      stroke_linecap="round"), clip_path=clip))
    out.append(path(knees, fill="none", stroke=P.SKIRT_LINE, stroke_width=1.6, stroke_linejoin="round"))
    # arms wrapped round the shins, hands meeting in front
    out.append(body.arm((430, 322), (414, 352), (444, 364), "rest", -60, shade_side=-1))
    out.append(body.arm((520, 322), (508, 356), (464, 364), "rest", 60, shade_side=1))
    out.append(g(head.head_front(doc, face), transform=ht))
    sway = look.get("sway", 0)
    # nearer to you than the chair was, so the album and the drawers stay in view
    return g(*out, transform=f"translate(22 56) rotate({sway} 490 430)")


def draw(doc, look):
    if look.get("pose") == "floor":
        return floor(doc, look)
    return seated(doc, look)


def eye_box(look):
    """The room rectangle (x0, y0, x1, y1) that holds her eyes in this look."""
    import math
    tilt = look.get("tilt", 0)
    dx, dy = look.get("dx", 0), look.get("dy", 0)
    corners = [(-62, -17), (46, -17), (-62, 33), (46, 33)]
    px, py = PIVOT
    pts = []
    for c in corners:
        x, y = body.head_point(c)
        a = math.radians(tilt)
        x, y = x - px, y - py
        x, y = px + x * math.cos(a) - y * math.sin(a), py + x * math.sin(a) + y * math.cos(a)
        pts.append((x + dx, y + dy))
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return (math.floor(min(xs)), math.floor(min(ys)), math.ceil(max(xs)), math.ceil(max(ys)))


# ------------------------------------------------------------ what changes
# Between two of her expressions only the face's features, the arms and the
# small extras and props may differ: head, hair and body stay put, so a
# dissolve from one to the other blends without a double image.  These are
# the regions (room pixels) a look may draw differently from another.

FACE_FEATURES = ((-66, -42), (54, -42), (54, 68), (-66, 68))     # head units
EXTRA_SPOTS = {     # head units: (x, y, radius)
    "sweat": [(64, -22, 18)], "drop": [(-60, -20, 14)], "anger": [(-66, -70, 20)],
    "tears": [(-22, 45, 30), (22, 45, 30)], "tear_l": [(-20, 28, 12)],
    "sparkles": [(-78, -40, 14), (82, 20, 12), (-86, 10, 10)],
    "gloom": [(-16, -31, 20), (16, -31, 20)], "zzz": [(78, -42, 14), (96, -64, 16), (118, -88, 20)],
    "question": [(80, -52, 24)], "heart": [(-80, -38, 20)], "note": [(-80, -30, 20)],
    "shine": [(-85, -49, 12), (-49, -85, 12), (0, -98, 12), (49, -85, 12)],
    "dots": [(74, -32, 18)], "fume": [(-96, -70, 42), (100, -76, 42)],
}
# props: the towel drawn with her body (body frame), the steam over the room
PROP_BOXES = {"towel": (404, 156, 530, 250), "steam": (356, 0, 560, 130)}


def changing_parts(look):
    """Circles (x, y, r), capsules (a, b, r) and polygons [points] in room
    pixels covering everything this look draws that another may not."""
    parts = {"circle": [], "capsule": [], "poly": []}
    ht = lambda p: body.head_point(p)
    parts["poly"].append([ht(c) for c in FACE_FEATURES])
    for e in look.get("face", {}).get("extras", ()):
        for x, y, r in EXTRA_SPOTS[e]:
            cx, cy = ht((x, y))
            parts["circle"].append((cx, cy, r * body.HEAD["scale"]))
    dx = body.BODY_DX
    for side, shoulder in (("far", body.SHOULDER_FAR), ("near", body.SHOULDER_NEAR)):
        elbow, wrist = body.ARMS[look.get("arms", "lap")][side][:2]
        sh, el, wr = [(p[0] + dx, p[1]) for p in (shoulder, elbow, wrist)]
        parts["capsule"] += [(sh, el, 16), (el, wr, 15)]
        parts["circle"].append((wr[0], wr[1], 42))
    for prop in look.get("props", ()):
        x0, y0, x1, y1 = PROP_BOXES[prop]
        if prop == "towel":
            x0, x1 = x0 + dx, x1 + dx
        parts["poly"].append([(x0, y0), (x1, y0), (x1, y1), (x0, y1)])
    return parts

