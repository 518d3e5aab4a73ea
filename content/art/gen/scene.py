#!/usr/bin/env python3
"""Story scene pictures: scene.py NAME OUT.svg [DEPFILE]

NAME is a module in scenes/ (iv01 ... iv263, op1 ... op3) whose draw(doc)
returns the picture (640 x 480).
"""
import importlib
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pemiart.svg import Doc, write  # noqa: E402


def main():
    name, out = sys.argv[1].lower(), sys.argv[2]
    dep = sys.argv[3] if len(sys.argv) > 3 else None
    mod = importlib.import_module("scenes." + name)
    doc = Doc(640, 480, prefix="s")
    doc.add(mod.draw(doc))
    write(doc.svg(), out, dep)


if __name__ == "__main__":
    main()
