"""Pieces for the story scenes: skies, nature, props, and Pemi herself in
other clothes and at other sizes.  Scenes are 640 x 480; the text panel of
a scene covers about y 350..465, so faces stay above it."""
import contextlib
import math
import random
from .svg import g, path, rect, ellipse, circle, text, mix, poly
from . import palette as P
from . import head, body, figure, pose

CJK = "AR PL UMing TW"
LATIN = "DejaVu Sans"

def _top(main, shade, deep, light, line):
    return dict(CARDIGAN=main, CARDIGAN_SHADE=shade, CARDIGAN_DEEP=deep, CARDIGAN_LIGHT=light, CARDIGAN_LINE=line)


def _bottom(main, shade, light, line):
    return dict(SKIRT=main, SKIRT_SHADE=shade, SKIRT_LIGHT=light, SKIRT_LINE=line)


# Her clothes in the scenes: colours of the palette and, for the whole
# figure, the kind of top and bottom.  Everyday adult clothes throughout.
OUTFITS = {
    "default": {},
    # a red wool coat for the New Year
    "newyear": dict(TOP="coat", **_top("#e0505a", "#bd3846", "#a02a3a", "#f47d86", "#6e1a26")),
    # a pink one-piece with short sleeves and a ribbon belt
    "dress": dict(TOP="dress", SLEEVE="short", BLOUSE="#fde6ee",
                  **_top("#f8d3df", "#eab3c5", "#dc9db2", "#fff0f5", "#b26f86"),
                  **_bottom("#f8d3df", "#eab3c5", "#fff0f5", "#b26f86")),
    # a light summer dress and a straw hat
    "summer": dict(TOP="dress", SLEEVE="short", BLOUSE="#ffffff", RIBBON="#ffffff", RIBBON_SHADE="#e6ecf4",
                   SHOE="#f3e2c8", SHOE_SHADE="#d8bf9a", SHOE_LIGHT="#fff6e8", SHOE_LINE="#8a6a44",
                   RIBBON_LINE="#7a9ab8", RIBBON_LIGHT="#ffffff",
                   **_top("#c4e4f6", "#9fcde9", "#86bcdf", "#e6f4fc", "#4f87ad"),
                   **_bottom("#c4e4f6", "#9fcde9", "#e6f4fc", "#4f87ad")),
    "autumn": dict(**_top("#e4b35c", "#c99443", "#b07c30", "#f3cd87", "#86581c"),
                   **_bottom("#7d5647", "#624034", "#9a7060", "#3e241a")),
    # a long dark cloak over a dark dress, for Halloween
    "witch": dict(TOP="cloak", BLOUSE="#fff1d6", RIBBON="#f0923a", RIBBON_SHADE="#d0701c",
                  RIBBON_LINE="#7a3a08", RIBBON_LIGHT="#ffc27a",
                  **_top("#4a3a6e", "#382a58", "#2a1e44", "#66539a", "#1c1232"),
                  **_bottom("#2f2648", "#221b36", "#473b6a", "#120c20")),
    # a red knitted jumper and a cream skirt
    "xmas": dict(TOP="sweater", **_top("#d64553", "#b22f3e", "#8e1f2e", "#ee717c", "#6a1420"),
                 **_bottom("#f3e6d2", "#dccab0", "#fff6ea", "#9a8466")),
    # soft pyjamas: a long-sleeved top and long trousers (a long nightdress in her expression pictures)
    "pajamas": dict(TOP="sweater", BOTTOM="trousers", BLOUSE="#ffe6ee", BLOUSE_SHADE="#f4c7d6",
                    **_top("#ffd1df", "#f4b3c7", "#e89ab1", "#ffe6ee", "#c4768e"),
                    **_bottom("#ffd1df", "#f4b3c7", "#ffe6ee", "#c4768e")),
    # a camel coat for cold evenings
    "coat": dict(TOP="coat", **_top("#d9b98c", "#bf9c6c", "#a5844f", "#ecd3ad", "#6e5226")),
    # 小遙's clothes: a T-shirt at home, her school uniform, a hoodie abroad
    "tee": dict(TOP="sweater", SLEEVE="short", **_top("#ffd866", "#f0bd3c", "#d9a22a", "#fff0b0", "#9a7414"),
                **_bottom("#4f6aa8", "#3c548a", "#6a86c2", "#22325e")),
    "school": dict(TOP="dress", SLEEVE="short", RIBBON="#2f4a8a", RIBBON_SHADE="#223a70", RIBBON_LINE="#121f44",
                   RIBBON_LIGHT="#5a76b8", **_top("#ffffff", "#e2e6f2", "#cdd4e8", "#ffffff", "#7d86a8"),
                   **_bottom("#2f4a8a", "#223a70", "#4a66a8", "#121f44")),
    "hoodie": dict(TOP="sweater", **_top("#9aa6b8", "#7d889c", "#667088", "#c0c9d6", "#3e4658")),
    # 外婆: a maroon knitted cardigan over a flowered blouse, dark trousers
    "granny": dict(BOTTOM="trousers", BLOUSE="#f3ead8", BLOUSE_SHADE="#e0d2b8", BLOUSE_LINE="#a08a68",
                   **_top("#9a4a5a", "#7e3646", "#662a38", "#b86a7a", "#4a1a26"),
                   **_bottom("#4a4652", "#36323e", "#605c6a", "#1e1c24")),
}

# Other people's looks: hair, eyes, glasses.  Pemi has none of these.
PEOPLE = {
    "pemi": {},
    "xiaoyao": dict(HAIR_STYLE="ponytail", HAIR="#3a2c30", HAIR_SHADE="#231a1e", HAIR_DEEP="#160f12",
                    HAIR_LIGHT="#6e5a62", HAIR_LINE="#120c0e", BROW="#2a1c1c", IRIS_TOP="#22140e",
                    IRIS_MID="#4e2e20", IRIS_LOW="#94684a", NECKLACE=None),
    "waipo": dict(HAIR_STYLE="bun", HAIR="#cfcbd2", HAIR_SHADE="#a8a4ae", HAIR_DEEP="#86828c", HAIR_LIGHT="#f0eff2",
                  HAIR_LINE="#64606a", BROW="#8a8490", GLASSES="#a07a2e", SKIN="#f8dfcc", SKIN_SHADE="#e9c2aa",
                  IRIS_TOP="#2a1a14", IRIS_MID="#4a3428", IRIS_LOW="#7a5a44", NECKLACE=None),
    "you": dict(HAIR_STYLE="short", HAIR="#3a302c", HAIR_SHADE="#271f1c", HAIR_DEEP="#181210", HAIR_LIGHT="#66584f",
                HAIR_LINE="#140e0c", BROW="#2e2420", IRIS_TOP="#22160e", IRIS_MID="#4a3022", IRIS_LOW="#8a6446",
                NECKLACE=None),
}


@contextlib.contextmanager
def outfit(name, who="pemi"):
    """Wear an outfit (and be someone else than Pemi) while drawing."""
    saved = {}
    for k, v in list(PEOPLE[who].items()) + list(OUTFITS.get(name, {}).items()):
        saved.setdefault(k, getattr(P, k))
        setattr(P, k, v)
    try:
        yield
    finally:
        for k, v in saved.items():
            setattr(P, k, v)


def pemi(doc, x, y, scale, look, wear="default", hat=None):
    """Pemi's seated figure (as in her expression pictures), her neck placed at (x, y)."""
    with outfit(wear):
        pic = figure.draw(doc, look)
        if hat:
            pic = g(pic, g(hat_(doc, hat), transform=figure.head_tf(look)))
    return g(pic, transform=f"translate({x - 480 * scale} {y - 170 * scale}) scale({scale})")


def person(doc, x, y, scale, look, wear="default", hat=None, who="pemi"):
    """A whole figure (pose.py) standing or sitting at (x, y): Pemi, or with
    who= 小遙 ("xiaoyao"), 外婆 ("waipo") or you ("you")."""
    with outfit(wear, who):
        look = dict(look)
        if hat:
            look["hat"] = hat_(doc, hat)
        pic = pose.draw(doc, look)
    return g(pic, transform=f"translate({x} {y}) scale({scale})")


def face(doc, x, y, scale, look, wear="default", hat=None, who="pemi"):
    """Only a head (hair, face, hat), the point between the eyes at (x, y)."""
    with outfit(wear, who):
        f = look.get("face", {})
        parts = [head.head_back(doc), head.head_front(doc, f), hat_(doc, hat) if hat else ""]
    return g(*parts, transform=f"translate({x} {y}) rotate({look.get('tilt', 0)}) scale({scale * pose.HEAD_SCALE})")


def hat_(doc, kind):
    """Hats and things worn on the head, in head units."""
    if kind == "witch":
        return g(ellipse(6, -74, 104, 20, fill="#3a2a5c", stroke="#1c1232", stroke_width=2),
                 path("M -50,-80 C -30,-120 0,-170 40,-200 C 34,-170 40,-120 62,-80 Z", fill="#4a3673",
                      stroke="#1c1232", stroke_width=2),
                 path("M -44,-86 C 0,-96 40,-94 60,-86 L 58,-78 C 30,-86 -10,-86 -46,-78 Z", fill="#f0923a"),
                 head._star(20, -130, 7, "#ffe27a"))
    if kind == "straw":
        return g(ellipse(4, -72, 120, 26, fill="#f3d889", stroke="#b08c3a", stroke_width=2),
                 path("M -58,-76 C -54,-124 62,-124 66,-76 Z", fill="#f7e2a0", stroke="#b08c3a", stroke_width=2),
                 path("M -58,-82 C -20,-92 30,-92 66,-82 L 66,-74 C 30,-84 -20,-84 -58,-74 Z", fill="#7fc3e8"),
                 path("M -90,-70 C -60,-60 60,-60 110,-74", fill="none", stroke="#e2c06a", stroke_width=1.5))
    if kind == "santa":
        return g(path("M -70,-70 C -60,-120 20,-150 70,-118 C 90,-100 96,-70 104,-46 L 84,-50 C 70,-80 40,-100 10,-96 Z",
                      fill="#d8404e", stroke="#6a1420", stroke_width=2),
                 circle(104, -40, 12, fill="#ffffff", stroke="#c9c9d6", stroke_width=1.5),
                 path("M -80,-64 C -40,-90 40,-92 86,-62 L 84,-44 C 40,-72 -40,-72 -82,-46 Z", fill="#ffffff",
                      stroke="#c9c9d6", stroke_width=1.5))
    if kind == "party":
        return g(path("M 20,-90 L 54,-170 L 80,-80 Z", fill="#9fd0ff", stroke="#4d86ad", stroke_width=2),
                 path("M 34,-124 L 66,-130 M 28,-106 L 74,-110 M 42,-146 L 60,-150", stroke="#ffffff", stroke_width=4),
                 circle(54, -172, 8, fill="#f7c948", stroke="#b08c3a", stroke_width=1.5))
    if kind == "flowers":
        out = []
        for i in range(11):
            a = math.pi * (1.05 + i * 0.09)
            x, y = 6 + 96 * math.cos(a) * 0.95, -40 + 70 * math.sin(a)
            c = ("#ffb3c6", "#fff2a8", "#c9b3ff", "#ffffff")[i % 4]
            out.append(g(*(circle(x + 6 * math.cos(k * 1.256), y + 6 * math.sin(k * 1.256), 5, fill=c,
                                  stroke=mix(c, "#000000", 0.3), stroke_width=0.8) for k in range(5)),
                         circle(x, y, 3.5, fill="#f7c948")))
            out.append(ellipse(x + 8, y + 6, 8, 4, fill="#8fd09a", transform=f"rotate(30 {x + 8} {y + 6})"))
        return g(*out)
    if kind == "pomelo":
        return g(path("M -64,-70 C -70,-130 70,-140 76,-70 C 50,-80 -40,-80 -64,-70 Z", fill="#d7ec8f",
                      stroke="#7d9a2e", stroke_width=2),
                 path("M -50,-90 C -20,-110 30,-112 60,-92", fill="none", stroke="#f4f9d6", stroke_width=6),
                 path("M 4,-124 L 2,-146 M 2,-146 C 16,-156 30,-150 34,-140 C 20,-136 10,-140 2,-146", fill="#8fd09a",
                      stroke="#5d9a63", stroke_width=2))
    if kind == "towel":
        return g(path("M -84,-30 C -96,-90 -40,-130 10,-126 C 70,-128 104,-84 92,-28 C 70,-56 -60,-58 -84,-30 Z",
                      fill="#ffffff", stroke="#b48aa8", stroke_width=2),
                 path("M -70,-60 C -30,-88 40,-90 80,-62", fill="none", stroke="#f3c6d8", stroke_width=5),
                 path("M 60,-110 C 90,-120 108,-100 100,-80 C 92,-90 78,-98 60,-96 Z", fill="#ffffff",
                      stroke="#b48aa8", stroke_width=2))
    return ""


# ------------------------------------------------------------------ nature

def sky(doc, stops, y1=480):
    return rect(0, 0, 640, y1, fill=doc.lin(0, 0, 0, y1, stops))


def stars(seed, n=60, y1=300, x0=0, x1=640):
    rnd = random.Random(seed)
    return g(*(circle(rnd.uniform(x0, x1), rnd.uniform(0, y1), rnd.choice((0.7, 1.0, 1.5)),
                      fill="#fff8dc", opacity=rnd.uniform(0.4, 1)) for _ in range(n)))


def moon(doc, x, y, r, glow=True):
    out = []
    if glow:
        out.append(circle(x, y, r * 3, fill=doc.rad(x, y, r * 3, [(0, "#fff4c4", 0.45), (1, "#fff4c4", 0)])))
    out.append(circle(x, y, r, fill="#fff6d2"))
    out.append(circle(x - r * 0.3, y - r * 0.2, r * 0.18, fill="#f1e4b0"))
    out.append(circle(x + r * 0.25, y + r * 0.3, r * 0.12, fill="#f1e4b0"))
    return g(*out)


def cloud(x, y, s, col="#ffffff", op=0.95):
    return g(*(ellipse(x + dx * s, y + dy * s, rx * s, ry * s, fill=col, opacity=op) for dx, dy, rx, ry in
               ((0, 0, 40, 16), (-26, 6, 26, 12), (26, 6, 28, 12), (6, -12, 24, 14))))


def hills(doc, y, col1, col2, seed=1):
    rnd = random.Random(seed)
    d1 = f"M 0,{y} " + " ".join(f"Q {x - 40},{y - rnd.uniform(10, 50)} {x},{y - rnd.uniform(0, 20)}"
                                   for x in range(80, 721, 80)) + " L 640,480 L 0,480 Z"
    d2 = f"M 0,{y + 30} " + " ".join(f"Q {x - 60},{y + 30 - rnd.uniform(10, 40)} {x},{y + 30 - rnd.uniform(0, 10)}"
                                        for x in range(120, 761, 120)) + " L 640,480 L 0,480 Z"
    return g(path(d1, fill=col1), path(d2, fill=col2))


def tree(x, y, s, leaf="#9fd39a", shade="#7fbf80", trunk="#a87a52", blossom=None, seed=0):
    rnd = random.Random(seed)
    out = [rect(x - 6 * s, y - 10 * s, 12 * s, 60 * s, rx=3 * s, fill=trunk)]
    for dx, dy, r in ((0, -40, 40), (-32, -20, 30), (32, -18, 32), (-14, -64, 28), (20, -60, 28)):
        out.append(circle(x + dx * s, y + dy * s, r * s, fill=leaf))
    for dx, dy, r in ((-30, -4, 20), (30, -2, 22), (0, -20, 24)):
        out.append(circle(x + dx * s, y + dy * s, r * s, fill=shade, opacity=0.6))
    if blossom:
        for _ in range(26):
            out.append(circle(x + rnd.uniform(-60, 60) * s, y + rnd.uniform(-90, 10) * s, rnd.uniform(3, 6) * s,
                              fill=blossom, opacity=0.95))
    return g(*out)


def petals(seed, n, col, area=(0, 0, 640, 480), size=5):
    rnd = random.Random(seed)
    x0, y0, x1, y1 = area
    out = []
    for _ in range(n):
        x, y, a = rnd.uniform(x0, x1), rnd.uniform(y0, y1), rnd.uniform(0, 180)
        s = rnd.uniform(0.6, 1.2) * size
        out.append(ellipse(x, y, s, s * 0.55, fill=col, opacity=rnd.uniform(0.7, 1), transform=f"rotate({a:.0f} {x:.0f} {y:.0f})"))
    return g(*out)


def bokeh(doc, seed, n, cols, area=(0, 0, 640, 480), rmin=8, rmax=36):
    rnd = random.Random(seed)
    x0, y0, x1, y1 = area
    out = []
    for _ in range(n):
        x, y, r = rnd.uniform(x0, x1), rnd.uniform(y0, y1), rnd.uniform(rmin, rmax)
        c = rnd.choice(cols)
        out.append(circle(x, y, r, fill=doc.rad(x, y, r, [(0, c, 0.5), (0.7, c, 0.25), (1, c, 0)])))
    return g(*out)


def heart(x, y, s, col, line=None, **a):
    return path(f"M {x},{y + 10 * s} C {x - 22 * s},{y - 4 * s} {x - 14 * s},{y - 22 * s} {x},{y - 10 * s} "
                f"C {x + 14 * s},{y - 22 * s} {x + 22 * s},{y - 4 * s} {x},{y + 10 * s} Z", fill=col,
                stroke=line, stroke_width=1.5 if line else None, **a)


def lantern(x, y, s, col="#e8404a", glow=True, doc=None):
    out = []
    if glow and doc is not None:
        out.append(circle(x, y, 40 * s, fill=doc.rad(x, y, 40 * s, [(0, "#ffcf80", 0.5), (1, "#ffcf80", 0)])))
    out += [path(f"M {x},{y - 30 * s} L {x},{y - 22 * s}", stroke="#5a3a1a", stroke_width=2 * s),
            rect(x - 8 * s, y - 24 * s, 16 * s, 5 * s, fill="#f7c948"),
            ellipse(x, y, 20 * s, 18 * s, fill=col, stroke=mix(col, "#000000", 0.35), stroke_width=1.5 * s),
            path(f"M {x - 10 * s},{y - 16 * s} C {x - 16 * s},{y - 4 * s} {x - 16 * s},{y + 4 * s} {x - 10 * s},{y + 16 * s} "
                 f"M {x + 10 * s},{y - 16 * s} C {x + 16 * s},{y - 4 * s} {x + 16 * s},{y + 4 * s} {x + 10 * s},{y + 16 * s}",
                 fill="none", stroke=mix(col, "#000000", 0.3), stroke_width=1.2 * s),
            rect(x - 8 * s, y + 17 * s, 16 * s, 5 * s, fill="#f7c948"),
            path(f"M {x - 3 * s},{y + 22 * s} L {x - 4 * s},{y + 34 * s} M {x},{y + 22 * s} L {x},{y + 36 * s} "
                 f"M {x + 3 * s},{y + 22 * s} L {x + 4 * s},{y + 34 * s}", stroke="#f7c948", stroke_width=1.5 * s)]
    return g(*out)


def snow(seed, n, area=(0, 0, 640, 480)):
    rnd = random.Random(seed)
    x0, y0, x1, y1 = area
    return g(*(circle(rnd.uniform(x0, x1), rnd.uniform(y0, y1), rnd.uniform(1.2, 3.2), fill="#ffffff",
                      opacity=rnd.uniform(0.6, 1)) for _ in range(n)))


def vignette(doc, col="#3a2a20", op=0.35):
    return rect(0, 0, 640, 480, fill=doc.rad(320, 240, 420, [(0, col, 0), (0.7, col, 0), (1, col, op)]))


def photo(doc, date, tint=True):
    """The look of an old photograph: warm tint, a white border and an orange date stamp."""
    return g(rect(0, 0, 640, 480, fill="#ffb060", opacity=0.10) if tint else "",
             vignette(doc, "#5a3a20", 0.45) if tint else "",
             path("M 0,0 L 640,0 L 640,480 L 0,480 Z M 14,14 L 14,466 L 626,466 L 626,14 Z", fill="#fbf6ea",
                  fill_rule="evenodd"),
             rect(14, 14, 612, 452, fill="none", stroke="#d9ccb4", stroke_width=1.5),
             text(600, 448, date, font_family=LATIN, font_size=18, font_weight="bold", fill="#ff8a2a",
                  text_anchor="end", letter_spacing=1, opacity=0.9))
