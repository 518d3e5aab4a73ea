#!/usr/bin/env python3
"""Her pictures: her.py STEM OUT.svg [DEPFILE]

STEM names a look file content/art/her/STEM.look (a Python dict literal):
  expression:  {"face": {...}, "arms": "lap", "tilt": 0, "props": [...], "pose": "seated"}
  gesture:     {"kind": "gesture", "base": "Pemi_s01", "cells": [{}, {...}, {...}]}
               cells side by side, each the base look with its changes
  blink:       {"kind": "blink", "base": "Pemi_s01", "closed": {"eyes": "closed"}}
               two cells, eyes only: open (as the base) and closed
"""
import ast
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pemiart.svg import Doc, g, rect, write, note_read  # noqa: E402
from pemiart import figure  # noqa: E402

LOOKS = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "her")


def load(stem):
    fn = os.path.join(LOOKS, stem + ".look")
    note_read(fn)
    with open(fn, encoding="utf-8") as f:
        return ast.literal_eval(f.read())


def resolve(stem):
    look = load(stem)
    if "base" in look and look.get("kind") not in ("gesture", "blink"):
        look = figure.merge(resolve(look["base"]), {k: v for k, v in look.items() if k != "base"})
    return look


def main():
    stem, out = sys.argv[1], sys.argv[2]
    dep = sys.argv[3] if len(sys.argv) > 3 else None
    look = resolve(stem)
    kind = look.get("kind", "expression")
    if kind == "gesture":
        base = resolve(look["base"])
        cells = [figure.merge(base, c) for c in look["cells"]]
    elif kind == "blink":
        base = resolve(look["base"])
        cells = [base, figure.merge(base, {"face": look.get("closed", {"eyes": "closed"})})]
    else:
        cells = [look]
    doc = Doc(640 * len(cells), 480, prefix="h")
    for i, c in enumerate(cells):
        doc.add(g(figure.draw(doc, c), transform=f"translate({640 * i} 0)",
                  clip_path=doc.clip(rect(0, 0, 640, 480))))
    svg = doc.svg()
    if kind == "blink":
        # pemi-art keeps only the eyes, cut from the whole drawing
        x0, y0, x1, y1 = figure.eye_box(base)
        keep = " ".join(f"{x0 + 640 * i},{y0},{x1 - x0},{y1 - y0}" for i in range(len(cells)))
        svg = svg.replace("<svg ", f'<svg data-pemi-keep="{keep}" ', 1)
    write(svg, out, dep)


if __name__ == "__main__":
    main()
