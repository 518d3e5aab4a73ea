"""Thank-you and credits: the people behind her by what they did, the free
software she is made with, and her thanks to you."""
from pemiart.kit import *  # noqa: F401,F403

ROLES = [("企劃・統籌", "專案主導"), ("程式", "程式工程"), ("行事曆・通訊錄", "PIM 工程"),
         ("角色・圖像", "美術工程"), ("故事・文字", "文字工程"), ("聲音・音樂", "聲音工程"), ("測試", "測試工程")]
SOFTWARE = ["Qt 6", "FluidSynth", "eSpeak NG", "文鼎 PL 明體", "DejaVu"]


def draw(doc):
    out = [sky(doc, [(0, "#2a2f6a"), (0.6, "#7a6fb8"), (1, "#f3b7c6")]), stars(90, 80, 260),
           bokeh(doc, 90, 20, ("#ffffff", "#ffe0ec"), rmin=10, rmax=40)]
    out.append(text(320, 46, "謝謝你一直陪著我", font_family=CJK, font_size=28, fill="#ffffff", text_anchor="middle"))
    for i, (role, who) in enumerate(ROLES):
        y = 96 + i * 34
        out.append(text(40, y, role, font_family=CJK, font_size=13, fill="#ffe2ea"))
        out.append(text(52, y + 17, who, font_family=CJK, font_size=15, fill="#ffffff"))
    out.append(text(600, 96, "使用的自由軟體", font_family=CJK, font_size=13, fill="#ffe2ea", text_anchor="end"))
    for i, name in enumerate(SOFTWARE):
        out.append(text(600, 120 + i * 22, name, font_family=CJK if any(ord(c) > 127 for c in name) else LATIN, font_size=15, fill="#ffffff", text_anchor="end"))
    out.append(text(600, 254, "製作", font_family=CJK, font_size=13, fill="#ffe2ea", text_anchor="end"))
    out.append(text(600, 276, "Corvane ・ Pemi 專案", font_family=CJK, font_size=15, fill="#ffffff", text_anchor="end"))
    out.append(text(600, 312, "還有，一直在身邊的你", font_family=CJK, font_size=15, fill="#fff3a8",
                    text_anchor="end"))
    look = {"pose": "stand", "face": {"eyes": "smile", "mouth": "open", "brows": "normal", "blush": 0.6},
            "arms": "clasp", "tilt": -4}
    out.append(person(doc, 320, 820, 0.9, look, wear="dress", hat="flowers"))
    out.append(petals(90, 30, "#ffd6e2", (0, 0, 640, 360), 4))
    return g(*out)
