"""Thank-you and credits picture."""
from pemiart.kit import *  # noqa: F401,F403


def draw(doc):
    out = [sky(doc, [(0, "#2a2f6a"), (0.6, "#7a6fb8"), (1, "#f3b7c6")]), stars(90, 80, 260),
           bokeh(doc, 90, 20, ("#ffffff", "#ffe0ec"), rmin=10, rmax=40)]
    out.append(text(320, 52, "謝謝你一直陪著我", font_family=CJK, font_size=28, fill="#ffffff", text_anchor="middle"))
    roles = [("角色・繪圖", "蓓米製作小組"), ("文字・故事", "蓓米製作小組"), ("程式", "蓓米製作小組"),
             ("音樂・聲音", "蓓米製作小組"), ("製作", "CORVANE")]
    for i, (r, n) in enumerate(roles):
        x = 110 if i % 2 == 0 else 530
        y = 130 + i * 44
        out.append(text(x, y, r, font_family=CJK, font_size=14, fill="#ffe2ea", text_anchor="middle"))
        out.append(text(x, y + 20, n, font_family=CJK, font_size=16, fill="#ffffff", text_anchor="middle"))
    look = {"face": {"eyes": "closed", "mouth": "smile", "brows": "normal", "blush": 0.55}, "arms": "clasp",
            "tilt": -4, "dy": 6}
    out.append(pemi(doc, 320, 250, 1.3, look, wear="dress", hat="flowers"))
    return g(*out)
