"""Her past: the day she arrived, at your door with her suitcase."""
from pemiart.kit import *  # noqa: F401,F403
from pemiart import places


def draw(doc):
    out = [g(places.outdoor(doc), transform="translate(-120 0)")]
    look = {"face": {"eyes": "open", "mouth": "wavy", "brows": "worried", "blush": 0.7, "extras": ["sweat"]},
            "arms": "chest", "tilt": 6}
    out.append(pemi(doc, 380, 250, 1.35, look, wear="coat"))
    out.append(g(rect(-40, -34, 80, 66, rx=8, fill="#f6b8cb", stroke="#a04868", stroke_width=2),
                 path("M -14,-34 L -14,-48 L 14,-48 L 14,-34", fill="none", stroke="#a04868", stroke_width=4),
                 rect(-40, -6, 80, 6, fill="#e48aa6"), transform="translate(530 380)"))
    out.append(photo(doc, "4. 1"))
    return g(*out)
