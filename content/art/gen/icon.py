#!/usr/bin/env python3
"""Her application icon: icon.py SIZE OUT.svg [DEPFILE]

Her head with its resting smile (基本01, Pemi_s01) on a round ground, drawn
from the same head as all her pictures.  SIZE is the pixel size the SVG
declares (the drawing is the same at every size; the scalable icon uses 256).
"""
import ast
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pemiart.svg import Doc, g, circle, write, note_read  # noqa: E402
from pemiart import head  # noqa: E402

LOOKS = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "her")
# Head units framed by the icon: her whole head, or at 32 pixels and less
# her face a little closer, so that eyes and smile still read.
BOX = (-150, -150, 300, 300)
SMALL_BOX = (-118, -128, 236, 236)


def main():
    size, out = int(sys.argv[1]), sys.argv[2]
    dep = sys.argv[3] if len(sys.argv) > 3 else None
    fn = os.path.join(LOOKS, "Pemi_s01.look")
    note_read(fn)
    with open(fn, encoding="utf-8") as f:
        face = ast.literal_eval(f.read())["face"]
    doc = Doc(size, size, prefix="i")
    x, y, w, h = SMALL_BOX if size <= 32 else BOX
    s = size / w
    cx, cy, r = x + w / 2, y + h / 2, w / 2 - 4
    ground = circle(cx, cy, r, fill=doc.rad(cx, cy - 40, r * 1.3, [(0, "#fff4f8"), (1, "#f6c9da")]),
                    stroke="#d98aa9", stroke_width=4 * w / 300)
    face_clip = doc.clip(circle(cx, cy, r - 2))
    doc.add(g(ground,
              g(head.head_back(doc), head.head_front(doc, face), transform="translate(0 10)", clip_path=face_clip),
              transform=f"scale({s}) translate({-x} {-y})"))
    write(doc.svg(), out, dep)


if __name__ == "__main__":
    main()
