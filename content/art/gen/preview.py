#!/usr/bin/env python3
"""A picture of the whole window made from the built bitmaps, to judge the art
together: preview.py PICTURES_DIR OUT.png ROOM [EXPRESSION] [--balloon TEXT]
[--pills A,B] [--hover N] [--open N]

PICTURES_DIR is the build's content/pictures folder; ROOM e.g. ROOM_11;
EXPRESSION e.g. Pemi_s01 (she sits on her chair).  The icon bar is drawn as
the program draws it; --balloon adds a speech balloon built from the balloon
bitmaps (frame tiles, pattern, pills).  Needs ImageMagick and rsvg-convert.
"""
import argparse
import os
import subprocess
import tempfile

CJK = "AR PL UMing TW"


def png(pics, setname, name, tmp, key=False):
    src = os.path.join(pics, setname, name + ".bmp")
    out = os.path.join(tmp, f"{setname}_{name}.png")
    args = ["convert", src]
    if key:
        args += ["-transparent", "#ff00ff"]
    subprocess.run(args + [out], check=True)
    return out


def balloon_svg(pics, tmp, text, pills, x, y, w, h):
    p = {n: png(pics, "PROGRAM", n, tmp) for n in ("940", "947", "960", "955", "958")}
    parts = [f'<defs><pattern id="bg" width="8" height="8" patternUnits="userSpaceOnUse">'
             f'<image href="{p["940"]}" width="8" height="8"/></pattern></defs>',
             f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="url(#bg)"/>']
    rows, cols = h // 20 + 1, w // 20 + 1

    def tile(sx, sy, dx, dy):
        parts.append(f'<svg x="{x + dx}" y="{y + dy}" width="20" height="20" viewBox="{sx} {sy} 20 20">'
                     f'<image href="{p["947"]}" width="60" height="60"/></svg>')
    for c in range(cols):
        for r in range(rows):
            top, bottom, left, right = r == 0, r == rows - 1, c == 0, c == cols - 1
            dx = w - 20 if right else c * 20
            dy = h - 20 if bottom else r * 20
            if not (top or bottom or left or right):
                continue
            sx = 0 if left else (40 if right else 20)
            sy = 0 if top else (40 if bottom else 20)
            tile(sx, sy, dx, dy)
    for i, line in enumerate(text.split("\\n")):
        parts.append(f'<text x="{x + 22}" y="{y + 34 + 16 * i}" font-family="{CJK}" font-size="12">{line}</text>')
    px = x + 22
    for label in pills:
        pw = 24 + 12 * len(label) + 16
        py = y + h - 44
        parts.append(f'<svg x="{px}" y="{py}" width="{pw}" height="28"><image href="{p["960"]}" width="500" height="28"/>'
                     f'<image href="{p["955"]}" width="13" height="28"/>'
                     f'<image href="{p["958"]}" x="{pw - 13}" width="13" height="28"/>'
                     f'<text x="{pw / 2}" y="18" font-family="{CJK}" font-size="12" text-anchor="middle">{label}</text></svg>')
        px += pw + 8
    return "".join(parts)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("pictures")
    ap.add_argument("out")
    ap.add_argument("room")
    ap.add_argument("expression", nargs="?")
    ap.add_argument("--balloon")
    ap.add_argument("--pills", default="")
    ap.add_argument("--hover", type=int, default=0)
    ap.add_argument("--open", type=int, default=0)
    a = ap.parse_args()
    with tempfile.TemporaryDirectory() as tmp:
        room = png(a.pictures, "VW1", f"BMPS_{a.room}_BMP", tmp)
        layers = [f'<image href="{room}" width="640" height="480"/>']
        if a.expression:
            her = png(a.pictures, "VW0", f"BMPS_{a.expression.upper()}_BMP", tmp, key=True)
            if a.expression.lower() != "pemi_c02":
                chair = png(a.pictures, "VW1", "BMPS_ISU_BMP", tmp, key=True)
                layers.append(f'<image href="{chair}" x="420" y="260" width="180" height="172"/>')
            layers.append(f'<svg width="640" height="480" viewBox="0 0 640 480"><image href="{her}" '
                          f'width="{_width(her)}" height="480"/></svg>')
        bar = png(a.pictures, "PROGRAM", "BMPS_ICON_B_BMP", tmp, key=True)
        layers.append(f'<image href="{bar}" x="5" y="428" width="250" height="44"/>')
        for i, name in enumerate(("ICON_SCH", "ICON_ADD", "ICON_TD", "ICON_LUN", "ICON_CAL", "ICON_SYS"), 1):
            icon = png(a.pictures, "PROGRAM", f"BMPS_{name}_BMP", tmp, key=True)
            row = 2 if i == a.open else (1 if i == a.hover else 0)
            layers.append(f'<svg x="5" y="428" width="250" height="44" viewBox="0 {44 * row} 250 44">'
                          f'<image href="{icon}" width="250" height="132"/></svg>')
        if a.balloon:
            layers.append(balloon_svg(a.pictures, tmp, a.balloon, [s for s in a.pills.split(",") if s],
                                      30, 24, 330, 120))
        svg = os.path.join(tmp, "screen.svg")
        with open(svg, "w", encoding="utf-8") as f:
            f.write('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                    'width="640" height="480">' + "".join(layers) + "</svg>")
        subprocess.run(["rsvg-convert", svg, "-o", a.out], check=True)


def _width(pngfile):
    out = subprocess.run(["identify", "-format", "%w", pngfile], capture_output=True, text=True, check=True)
    return int(out.stdout)


if __name__ == "__main__":
    main()
