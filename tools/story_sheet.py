#!/usr/bin/env python3
"""Contact sheets of the story pictures: every picture a scene or the
prologue shows, as the program shows it (the built 16-bit bitmap), beside
the first lines of its scene, so words and pictures can be compared at a
glance.

    python3 tools/story_sheet.py [PICTURES_DIR] [OUT_DIR]

PICTURES_DIR is the build's content/pictures folder (default
build/content/pictures); OUT_DIR (default docs/story-pictures) receives
sheet-N.png and the page docs/story-pictures.md is written beside it.
Needs rsvg-convert (as the picture build does).
"""
import ast
import base64
import os
import re
import struct
import subprocess
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "content", "art", "test"))
import bmp16  # noqa: E402

TEXT = os.path.join(ROOT, "content", "text")
SCENES = os.path.join(ROOT, "content", "art", "gen", "scenes")
CJK = "AR PL UMing TW"
PER_SHEET = 6
THUMB = (320, 240)
LINES = 5          # first lines shown per scene
WRAP = 24          # characters a line on the sheet


def script(path):
    """Rows of a script table as lists of fields, the leading command first."""
    out = []
    with open(path, encoding="utf-8") as fp:
        for line in fp:
            parts = [p.strip('"') for p in line.rstrip("\n").split("\t")]
            while parts and not parts[0]:
                parts.pop(0)
            if parts:
                out.append(parts)
    return out


def scenes():
    """[(picture stem, heading, [first lines])] in story order."""
    out = []
    # the prologue: each picture with the lines shown over it
    for table in ("TEXT_OPENING.tsv", "TEXT_OPENING_2.tsv"):
        current = None
        for row in script(os.path.join(TEXT, table)):
            if row[0] == "bmp":
                current = (os.path.splitext(row[1])[0], "序章" if table == "TEXT_OPENING.tsv" else "序章之後", [])
                out.append(current)
            elif row[0] == "txt" and current and len(row) > 1:
                current[2].append(row[1])
    # the scenes: label, title, picture, lines
    label = title = None
    for row in script(os.path.join(TEXT, "TEXT_MEMORIAL.tsv")):
        if row[0] == "lavel":
            label, title = row[1], row[2] if len(row) > 2 else ""
            current = None
        elif row[0] == "bmp" and label and not label.endswith("@"):
            current = (os.path.splitext(row[1])[0], title, [])
            out.append(current)
        elif row[0] == "txt" and current and len(row) > 1 and not row[1].startswith("["):
            current[2].append(row[1])
    # album-only pictures: the credits and the bonus picture
    seen = {s for s, _, _ in out}
    label = None
    for row in script(os.path.join(TEXT, "TEXT_ALBAM.tsv")):
        if row[0] == "lavel":
            label, title = row[1], row[2] if len(row) > 2 else ""
        elif row[0] == "bmp":
            stem = os.path.splitext(row[1])[0]
            if stem not in seen:
                seen.add(stem)
                out.append((stem, f"相簿：{title}", ["（只在相簿裡，好結局之後從抽屜打開）"]))
    return out


def drawn(stem):
    """What the picture shows, as its drawing's docstring says (one line):
    the scene module's, or the place's drawing function for her door."""
    path = os.path.join(SCENES, stem.lower() + ".py")
    if os.path.exists(path):
        with open(path, encoding="utf-8") as fp:
            doc = ast.get_docstring(ast.parse(fp.read())) or ""
    else:
        sys.path.insert(0, os.path.dirname(SCENES))
        import rooms  # noqa: E402
        doc = getattr(rooms.PLACES.get(stem), "__doc__", None) or ""
    return re.sub(r"\s+", " ", doc).replace("|", "/")


def picture_png(pictures, stem):
    """The built bitmap, halved, as PNG bytes (pure Python: zlib)."""
    name = "BMPS_" + stem.upper() + "_BMP"
    p = bmp16.load(os.path.join(pictures, "VW1", name + ".bmp"))
    rows = [[bmp16.rgb(v) for v in r] for r in p.rows()]
    w, h = p.width // 2, p.height // 2
    raw = bytearray()
    for y in range(h):
        raw.append(0)
        r0, r1 = rows[2 * y], rows[2 * y + 1]
        for x in range(w):
            a, b, c, d = r0[2 * x], r0[2 * x + 1], r1[2 * x], r1[2 * x + 1]
            raw += bytes((a[i] + b[i] + c[i] + d[i] + 2) // 4 for i in range(3))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def wrap(line):
    line = line.replace("↓", "")
    return [line[i:i + WRAP] for i in range(0, len(line), WRAP)] or [""]


def esc(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def sheet(pictures, entries, out_png):
    tw, th = THUMB
    row_h = th + 24
    width, height = 40 + tw + 24 + 14 * WRAP + 40, 20 + row_h * len(entries)
    body = [f'<rect width="{width}" height="{height}" fill="#fffaf3"/>']
    for i, (stem, heading, lines) in enumerate(entries):
        y = 20 + i * row_h
        data = base64.b64encode(picture_png(pictures, stem)).decode()
        body.append(f'<image x="40" y="{y}" width="{tw}" height="{th}" href="data:image/png;base64,{data}"/>')
        body.append(f'<rect x="40" y="{y}" width="{tw}" height="{th}" fill="none" stroke="#c9b49a"/>')
        tx = 40 + tw + 24
        body.append(f'<text x="{tx}" y="{y + 18}" font-family="{CJK}" font-size="16" fill="#c2365a">'
                    f'{esc(stem)}　{esc(heading)}</text>')
        ty = y + 44
        for line in lines[:LINES]:
            for part in wrap(line):
                if ty > y + th:
                    break
                body.append(f'<text x="{tx}" y="{ty}" font-family="{CJK}" font-size="14" fill="#3a2a2a">'
                            f'{esc(part)}</text>')
                ty += 19
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}">' + "".join(body) + "</svg>")
    subprocess.run(["rsvg-convert", "-o", out_png], input=svg.encode(), check=True)


def main():
    pictures = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "content", "pictures")
    out_dir = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "docs", "story-pictures")
    os.makedirs(out_dir, exist_ok=True)
    entries = scenes()
    page = ["# Story pictures beside their words", "",
            "Every picture the prologue and the scenes show, as the program shows it (the built 16-bit",
            "bitmap), beside the first lines of its scene. Made by `python3 tools/story_sheet.py` from a",
            "build's pictures and the tables in `content/text/`; run it again after changing either.",
            "The last column is the drawing's own account of itself (the docstring of its module in",
            "`content/art/gen/scenes/`).", ""]
    rel = os.path.relpath(out_dir, os.path.dirname(out_dir))
    for n in range(0, len(entries), PER_SHEET):
        part = entries[n:n + PER_SHEET]
        name = f"sheet-{n // PER_SHEET + 1}.png"
        sheet(pictures, part, os.path.join(out_dir, name))
        page.append(f"## {', '.join(s for s, _, _ in part)}")
        page.append("")
        page.append(f"![{name}]({rel}/{name})")
        page.append("")
        page.append("| Picture | Scene | First line | What the picture shows |")
        page.append("|---|---|---|---|")
        for stem, heading, lines in part:
            first = re.sub(r"\s+", " ", lines[0].replace("↓", " ")) if lines else ""
            page.append(f"| {stem} | {heading} | {first} | {drawn(stem)} |")
        page.append("")
    with open(os.path.join(os.path.dirname(out_dir), os.path.basename(out_dir) + ".md"), "w", encoding="utf-8") as f:
        f.write("\n".join(page))
    print(f"{len(entries)} pictures on {(len(entries) + PER_SHEET - 1) // PER_SHEET} sheets in {out_dir}")


if __name__ == "__main__":
    main()
