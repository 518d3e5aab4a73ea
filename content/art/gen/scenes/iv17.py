"""Her past: 卡蘿 is born.  小遙's drawing on a page of her notebook: a
rabbit with one long ear and one short, and beside it 「卡蘿　第一版」."""
from pemiart.kit import *  # noqa: F401,F403

PENCIL = "#5a5660"


def sketch(d, width=2.2, fill="none", **a):
    """A pencil line, drawn twice a little apart as a hand does."""
    return g(path(d, fill=fill, stroke=PENCIL, stroke_width=width, stroke_linecap="round", stroke_linejoin="round",
                  **a),
             path(d, fill="none", stroke=PENCIL, stroke_width=width * 0.5, stroke_linecap="round", opacity=0.5,
                  transform="translate(1.5 1)"))


def rabbit():
    out = []
    # ears: her right one (as you look at her) long, the left one short -- 小遙 fell asleep halfway
    out.append(sketch("M 262,200 C 240,180 232,160 244,152 C 258,146 276,170 282,200 Z", fill="#fff6f7"))
    out.append(path("M 264,194 C 250,180 246,166 252,162 C 260,160 270,176 274,194 Z", fill="#ffc2d0", opacity=0.8))
    out.append(sketch("M 330,198 C 334,150 348,100 366,84 C 384,74 388,96 380,128 C 372,160 358,186 350,204 Z",
                      fill="#fff6f7"))
    out.append(path("M 336,192 C 342,150 354,110 366,98 C 376,92 376,110 370,132 C 364,156 354,178 346,196 Z",
                    fill="#ffc2d0", opacity=0.8))
    # head, body, paws
    out.append(sketch("M 240,246 C 236,206 270,190 306,192 C 346,194 372,212 370,248 C 368,282 336,298 304,298 "
                      "C 268,298 242,282 240,246 Z", fill="#fff6f7"))
    out.append(sketch("M 256,300 C 240,330 244,380 272,392 L 340,392 C 368,380 372,330 354,300", fill="#fff6f7"))
    out.append(sketch("M 262,388 C 250,392 248,404 264,406 L 292,404 C 298,396 292,388 282,388 M 326,388 "
                      "C 318,388 312,396 318,404 L 346,406 C 362,404 360,392 348,388"))
    out.append(sketch("M 258,320 C 244,330 244,346 256,350 M 352,320 C 366,330 366,346 354,350"))
    # face
    out.append(circle(284, 244, 6, fill=PENCIL))
    out.append(circle(330, 244, 6, fill=PENCIL))
    out.append(circle(286, 242, 2, fill="#ffffff"))
    out.append(circle(332, 242, 2, fill="#ffffff"))
    out.append(sketch("M 300,262 Q 307,268 314,262", width=2))
    out.append(ellipse(270, 264, 10, 5, fill="#ff9fb4", opacity=0.55))
    out.append(ellipse(344, 264, 10, 5, fill="#ff9fb4", opacity=0.55))
    # a ribbon at her neck, in red pencil
    out.append(path("M 307,298 C 292,286 282,294 286,304 C 290,312 300,306 307,300 Z M 307,298 C 322,286 332,294 328,304 "
                    "C 324,312 314,306 307,300 Z", fill="#f0506e", opacity=0.75, stroke="#b8203a", stroke_width=1.5))
    # colour-pencil hatching on the body
    out.append(path(" ".join(f"M {262 + i * 9},{372} l 14,-18" for i in range(10)), stroke="#ffb3c6",
                    stroke_width=2, opacity=0.6))
    return g(*out)


def draw(doc):
    out = [rect(0, 0, 640, 480, fill="#8a6a52"),
           rect(0, 0, 640, 480, fill=doc.rad(320, 200, 420, [(0, "#ffe2b0", 0.5), (1, "#ffe2b0", 0)]))]
    # the notebook page
    page = g(rect(0, 0, 470, 400, fill="#fffdf4"),
             path("".join(f"M 0,{y} L 470,{y} " for y in range(60, 400, 26)), stroke="#bcd4ee", stroke_width=1.2),
             path("M 56,0 L 56,400", stroke="#f4a8b4", stroke_width=1.5),
             *[circle(20, y, 7, fill="#8a6a52") for y in range(30, 400, 48)],
             transform="translate(90 36) rotate(-3 235 200)")
    out.append(rect(96, 44, 470, 400, fill="#000000", opacity=0.18, transform="rotate(-3 331 244)"))
    out.append(page)
    out.append(g(rabbit(), transform="translate(0 8) rotate(-3 320 240)"))
    out.append(g(text(0, 0, "卡蘿　第一版", font_family=CJK, font_size=26, fill=PENCIL),
                 path("M -4,10 C 40,16 120,14 160,8", fill="none", stroke=PENCIL, stroke_width=1.6),
                 transform="translate(400 150) rotate(-8)"))
    out.append(g(text(0, 0, "胡蘿蔔的蘿！", font_family=CJK, font_size=15, fill="#e07a2a"),
                 transform="translate(410 190) rotate(-8)"))
    # a carrot doodle, the pencil and crumbs of eraser
    out.append(g(path("M 0,0 L 40,-10 L 44,6 Z", fill="#f7a040", stroke="#b8601a", stroke_width=1.5),
                 path("M 42,-4 L 56,-14 M 42,-2 L 58,-2 M 42,0 L 54,8", stroke="#5aa04a", stroke_width=2.5,
                      stroke_linecap="round"), transform="translate(418 226) rotate(-8)"))
    out.append(g(rect(0, -6, 150, 12, fill="#3f8a5a"), path("M 150,-6 L 176,0 L 150,6 Z", fill="#f2d4a8"),
                 path("M 168,-2 L 176,0 L 168,2 Z", fill=PENCIL), rect(-16, -6, 16, 12, fill="#f0a0b0"),
                 transform="translate(430 420) rotate(-30)"))
    for x, y in ((150, 330), (162, 338), (480, 300)):
        out.append(ellipse(x, y, 4, 2, fill="#f0c0c8"))
    out.append(photo(doc, "10.12"))
    return g(*out)
