"""A bonus picture: a flower field at sunrise, a flower crown, arms wide open."""
from pemiart.kit import *  # noqa: F401,F403


def draw(doc):
    out = [sky(doc, [(0, "#8fb8f0"), (0.5, "#ffd6c8"), (1, "#fff2c8")], 320),
           circle(120, 260, 60, fill=doc.rad(120, 260, 60, [(0, "#fffbe0"), (0.5, "#fff0a0", 0.8), (1, "#fff0a0", 0)])),
           cloud(460, 80, 1.3, "#ffffff", 0.8)]
    out.append(hills(doc, 280, "#b5dfa0", "#9fd38a", 91))
    rnd = random.Random(91)
    for _ in range(220):
        x, y = rnd.uniform(0, 640), rnd.uniform(300, 480)
        c = rnd.choice(("#ffb3c6", "#fff2a8", "#c9b3ff", "#ffffff", "#ff8fab"))
        out.append(circle(x, y, 2 + (y - 300) / 50, fill=c))
    look = {"pose": "stand", "face": {"eyes": "smile", "mouth": "laugh", "brows": "up", "blush": 0.6},
            "arms": "banzai", "tilt": 4}
    out.append(person(doc, 320, 860, 0.85, look, wear="summer", hat="flowers"))
    # the flowers round her knees
    for _ in range(160):
        x, y = rnd.uniform(150, 490), rnd.uniform(340, 480)
        c = rnd.choice(("#ffb3c6", "#fff2a8", "#c9b3ff", "#ffffff", "#ff8fab"))
        out.append(g(circle(x, y, 3 + (y - 300) / 40, fill=c), circle(x, y, 1.5, fill="#f7c948")))
    out.append(petals(91, 40, "#ffb3c6", (0, 0, 640, 400), 5))
    return g(*out)
