#!/usr/bin/env python3
"""Album thumbnails: thumb.py NAME OUT.svg [DEPFILE]

NAME is the album's name for the entry and its look, e.g. OP1S, IV7G, IV26S:
the story picture scaled to 110 x 85, with a plain frame (S, shown) or a
ribbon frame (G, picked).
"""
import importlib
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pemiart.svg import Doc, write, g, rect, path, circle  # noqa: E402
from pemiart import head  # noqa: E402

W, H = 110, 85


def source(entry):
    """The story picture an album entry shows."""
    if entry.startswith("op"):
        return entry
    n = int(entry[2:])
    if n == 26:
        return "iv261"          # the bath pictures share one entry (TEXT_ALBAM opens iv261)
    return f"iv{n:02d}" if n < 10 else f"iv{n}"


def main():
    name, out = sys.argv[1].upper(), sys.argv[2]
    dep = sys.argv[3] if len(sys.argv) > 3 else None
    m = re.fullmatch(r"(OP\d|IV\d+)([SG])", name)
    entry, look = m.group(1).lower(), m.group(2)
    mod = importlib.import_module("scenes." + source(entry))
    doc = Doc(W, H, prefix="t")
    s = H / 480.0
    pic = g(mod.draw(doc), transform=f"translate({(W - 640 * s) / 2:.2f} 0) scale({s:.5f})")
    doc.add(g(pic, clip_path=doc.clip(rect(0, 0, W, H))))
    if look == "S":
        doc.add(rect(0.75, 0.75, W - 1.5, H - 1.5, fill="none", stroke="#fffaf0", stroke_width=1.5),
                rect(0.5, 0.5, W - 1, H - 1, fill="none", stroke="#c9b49a", stroke_width=1))
    else:
        doc.add(rect(0, 0, W, H, fill="#fff6c8", opacity=0.18),
                rect(2, 2, W - 4, H - 4, fill="none", stroke="#f0506e", stroke_width=4),
                rect(0.5, 0.5, W - 1, H - 1, fill="none", stroke="#8c2040", stroke_width=1),
                g(head.ribbon(doc, 0, 0, -15, 0.42), transform="translate(14 10)"),
                path("M 96,72 C 88,66 90,60 96,64 C 102,60 104,66 96,72 Z", fill="#ffffff", stroke="#c2365a",
                     stroke_width=1))
    write(doc.svg(), out, dep)


if __name__ == "__main__":
    main()
