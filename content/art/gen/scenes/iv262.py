"""Bath time, second picture (21:00): she peeks round the door, hair wrapped in a towel: don't look!"""
from pemiart.kit import *  # noqa: F401,F403
from scenes._bath import hall, steam


def draw(doc):
    out = hall(doc, 120)
    out.append(steam(doc, 3, 10))
    look = {"face": {"eyes": "wide", "mouth": "wavy", "brows": "worried", "blush": 1.0, "lines": True,
                     "extras": ["sweat"]}, "arms": "lap", "tilt": 14}
    # only her head and her hand on the door show; the door hides the rest
    clip = doc.clip(rect(0, 0, 334, 480))
    with outfit("pajamas"):
        h = g(head.head_back(doc), head.head_front(doc, look["face"]), kit_hat(doc),
              transform="translate(300 190) rotate(14) scale(1.25)")
    robe = g(path("M 200,480 C 196,380 220,312 262,296 C 290,288 320,290 334,300 L 334,480 Z", fill="#ffd9e6",
                  stroke="#c9a8b8", stroke_width=2),
             path("M 262,296 C 276,318 290,330 304,336 L 316,296 Z", fill=P.SKIN, stroke=P.SKIN_LINE, stroke_width=1.5),
             path("M 262,296 C 280,330 300,350 334,360 M 316,296 C 318,320 326,340 334,348", fill="none",
                  stroke="#f4b6cb", stroke_width=8))
    out.append(g(robe, h, clip_path=clip))
    out.append(path("M 334,54 L 426,54 L 426,340 L 334,340 Z", fill="#fbf2ee", stroke="#b8a090", stroke_width=2))
    out.append(rect(344, 100, 70, 90, rx=8, fill="none", stroke="#ead8d2", stroke_width=3))
    out.append(g(body.hand("open", 0, 0, 200), transform="translate(340 250) scale(1.6)"))
    out.append(steam(doc, 4, 6))
    return g(*out)


def kit_hat(doc):
    return hat_(doc, "towel")
