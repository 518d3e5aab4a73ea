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
    # shins (knees up): knee socks and shoes
    for kx, fx, w in ((436, 432, 24), (462, 462, 25)):
        d = (f"M {kx - w / 2},326 C {kx - w / 2 - 2},366 {fx - w / 2},396 {fx - w / 2 + 1},418 "
             f"L {fx + w / 2},418 C {fx + w / 2 + 2},396 {kx + w / 2 + 4},366 {kx + w / 2},326 Z")
        out.append(path(d, fill=P.SOCK, stroke=P.BLOUSE_LINE, stroke_width=1.5))
        out.append(path(f"M {fx + 4},368 L {fx + 4},414", stroke=P.SOCK_SHADE, stroke_width=7))
        out.append(path(f"M {kx - w / 2 - 1},352 Q {kx},357 {kx + w / 2 + 2},351", fill="none",
                        stroke=P.CARDIGAN_SHADE, stroke_width=1.8))
        out.append(path(f"M {fx - 12},414 C {fx - 24},418 {fx - 30},430 {fx - 20},434 L {fx + 12},434 "
                        f"C {fx + 16},430 {fx + 16},420 {fx + 12},414 Z", fill=P.SHOE, stroke=P.SHOE_LINE,
                        stroke_width=1.6))
    # knees, hiding her neck: her chin rests on them
    for kx, ky in ((436, 326), (462, 330)):
        out.append(path(f"M {kx - 13},{ky + 8} C {kx - 15},{ky - 10} {kx + 13},{ky - 14} {kx + 14},{ky + 6} Z",
                        fill=P.SKIN, stroke=P.SKIN_LINE, stroke_width=1.5))
    out.append(path("M 472,330 C 478,318 498,314 520,320 C 524,330 506,340 484,342 Z", fill=P.SKIRT,
                    stroke=P.SKIRT_LINE, stroke_width=1.5))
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
