"""Her past: the first quarrel.  A crooked screenshot: in the chat window
小遙's last line, 「我再也不要理妳了！」, and then the power went off."""
from pemiart.kit import *  # noqa: F401,F403


def draw(doc):
    out = [rect(0, 0, 640, 480, fill="#0e1018")]
    shot = [rect(0, 0, 520, 360, fill=doc.lin(0, 0, 0, 360, [(0, "#9fc6ea"), (1, "#d8e8f6")])),
            # the chat window
            rect(30, 26, 300, 290, rx=6, fill="#ffffff", stroke="#8a94b8", stroke_width=2),
            rect(30, 26, 300, 28, rx=6, fill="#6f8fd0"),
            text(44, 46, "聊天", font_family=CJK, font_size=14, fill="#ffffff"),
            g(rect(-112, -18, 224, 36, rx=14, fill="#fff3c4", stroke="#d9b84a", stroke_width=1.5),
              text(0, 6, "補習班要遲到了喔……", font_family=CJK, font_size=15, fill="#5a4a2a", text_anchor="middle"),
              transform="translate(196 92)"),
            g(rect(-124, -24, 248, 48, rx=16, fill="#ffd0d6", stroke="#e0607a", stroke_width=2),
              text(0, 8, "我再也不要理妳了！", font_family=CJK, font_size=22, fill="#b8203a", text_anchor="middle"),
              transform="translate(180 168)"),
            text(62, 214, "小遙", font_family=CJK, font_size=12, fill="#8a8a9a"),
            rect(44, 270, 272, 30, rx=4, fill="#f2f4f8", stroke="#c9cde0", stroke_width=1.5),
            # Pemi's little window, startled
            rect(350, 40, 150, 180, rx=6, fill="#fff4f0", stroke="#c9a8b8", stroke_width=2)]
    look = {"face": {"eyes": "wide", "mouth": "o", "brows": "worried", "blush": 0.3, "extras": ["sweat"]},
            "arms": "surprise"}
    shot.append(g(pemi(doc, 425, 150, 0.5, look), clip_path=doc.clip(rect(350, 40, 150, 180, rx=6))))
    # the screen going dark from the bottom
    shot.append(rect(0, 0, 520, 360, fill=doc.lin(0, 0, 0, 360, [(0, "#000000", 0), (0.55, "#000000", 0.05),
                                                                  (1, "#000000", 0.75)])))
    shot.append(g(circle(0, 0, 16, fill="none", stroke="#ffffff", stroke_width=3),
                  path("M 0,-20 L 0,-2", stroke="#ffffff", stroke_width=4, stroke_linecap="round"),
                  rect(-8, -30, 16, 12, fill="#0e1018", opacity=0.0),
                  transform="translate(460 310)", opacity=0.85))
    out.append(g(*shot, transform="translate(70 70) rotate(-7 260 180)",
                 clip_path=doc.clip(rect(0, 0, 520, 360))))
    out.append(g(rect(0, 0, 520, 360, fill="none", stroke="#ffffff", stroke_width=3),
                 transform="translate(70 70) rotate(-7 260 180)"))
    out.append(photo(doc, "11. 6"))
    return g(*out)
