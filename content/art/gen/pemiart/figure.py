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
    sway = look.get("sway", 0)
    out = []
    # the head sits lower and a little to the left
    ht = (f"rotate({sway} 480 420) translate(0 150) rotate({tilt} 452 150) " + body.head_transform(dx=2))
    out.append(g(head.head_back(doc), transform=ht))
    # back and seat
    back = ("M 430,320 C 448,306 500,304 520,318 C 536,338 548,370 552,404 C 554,420 540,428 520,428 "
            "L 470,428 C 450,410 440,360 430,320 Z")
    out.append(path(back, fill=P.CARDIGAN_SHADE, stroke=P.CARDIGAN_LINE, stroke_width=1.7))
    out.append(path("M 470,410 C 500,404 540,404 556,410 C 562,420 556,430 540,432 L 470,432 Z",
                    fill=P.SKIRT, stroke=P.SKIRT_LINE, stroke_width=1.6))
    # shins (knees up), socks and shoes
    for kx, fx, w in ((432, 430, 22), (456, 458, 23)):
        d = (f"M {kx - w / 2},338 C {kx - w / 2 - 2},370 {fx - w / 2},396 {fx - w / 2 + 1},418 "
             f"L {fx + w / 2},418 C {fx + w / 2 + 2},396 {kx + w / 2 + 4},370 {kx + w / 2},338 Z")
        out.append(path(d, fill=P.SOCK, stroke=P.BLOUSE_LINE, stroke_width=1.5))
        out.append(path(f"M {fx + 2},360 L {fx + 3},416", stroke=P.SOCK_SHADE, stroke_width=6))
        out.append(path(f"M {kx - w / 2 - 1},356 Q {kx},361 {kx + w / 2 + 2},355", fill="none",
                        stroke=P.CARDIGAN_SHADE, stroke_width=1.6))
        sx = fx
        out.append(path(f"M {sx - 12},414 C {sx - 24},418 {sx - 30},430 {sx - 20},434 L {sx + 12},434 "
                        f"C {sx + 16},430 {sx + 16},420 {sx + 12},414 Z", fill=P.SHOE, stroke=P.SHOE_LINE,
                        stroke_width=1.6))
    # knees and the skirt hem over them
    out.append(path("M 416,330 C 418,314 440,306 458,308 C 474,308 484,318 482,332 C 470,344 430,346 416,330 Z",
                    fill=P.SKIN, stroke=P.SKIN_LINE, stroke_width=1.5))
    out.append(path("M 470,312 C 490,300 520,302 530,318 C 520,330 496,336 478,334 Z",
                    fill=P.SKIRT, stroke=P.SKIRT_LINE, stroke_width=1.6))
    # shoulders behind the knees
    out.append(path("M 418,322 C 430,300 456,292 480,294 C 504,294 522,302 530,318 C 500,322 450,326 418,322 Z",
                    fill=P.CARDIGAN, stroke=P.CARDIGAN_LINE, stroke_width=1.6))
    out.append(body.neck(doc).replace("<g", "<g transform=\"translate(0 150)\"", 1))
    # arms wrapped round the shins, hands meeting in front
    out.append(body.arm((426, 318), (408, 352), (440, 366), "rest", -60, shade_side=-1))
    out.append(body.arm((520, 316), (512, 356), (462, 366), "rest", 60, shade_side=1))
    out.append(g(head.head_front(doc, face), transform=ht))
    return g(*out, transform=f"rotate({sway} 480 420)") if sway else g(*out)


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
