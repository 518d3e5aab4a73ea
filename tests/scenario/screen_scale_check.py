#!/usr/bin/env python3
"""screen_scale_check.py OUTDIR NAME:RATIO ...

Checks the screenshots of screen_scale.sh.  The first NAME is the run at
ratio 1.  For every run at ratio s:
  - both shots are round(640 s) x round(480 s) device pixels;
  - the room alone is made of whole nearest-neighbour blocks: every device
    pixel shows the room pixel under its centre, and the room pixels equal
    those of the run at 1 away from her (her blinks differ between runs);
  - the balloon (where the shot with it differs from the room alone) stands
    centred where it stands at 1, in room coordinates;
  - at ratio 2 and more its text is drawn at device resolution: not every
    2 x 2 block of the balloon is one colour, as a doubled picture would be;
  - a click in room coordinates opens the schedule from its icon.
"""
import math
import subprocess
import sys


def load(path):
    """(width, height, rows of (r, g, b) tuples) through ImageMagick's stream."""
    size = subprocess.run(["identify", "-format", "%w %h", path], check=True, capture_output=True, text=True).stdout
    w, h = map(int, size.split())
    raw = subprocess.run(["stream", "-map", "rgb", "-storage-type", "char", path, "-"], check=True,
                         capture_output=True).stdout
    rows = [[tuple(raw[(y * w + x) * 3:(y * w + x) * 3 + 3]) for x in range(w)] for y in range(h)]
    return w, h, rows


def room_pixel(device, scale, size):
    return min(size - 1, int(math.floor((device + 0.5) / scale)))


def centre(box):
    return ((box[0] + box[2]) / 2, (box[1] + box[3]) / 2)


def first_device(room, scale):
    """The first device pixel showing room pixel `room`."""
    return max(0, math.ceil(room * scale - 0.5))


def main():
    out, runs = sys.argv[1], [(a.split(":")[0], float(a.split(":")[1])) for a in sys.argv[2:]]
    problems = []
    base_name = runs[0][0]
    _, _, base_room = load(f"{out}/{base_name}/room.png")
    _, _, base_balloon = load(f"{out}/{base_name}/balloon.png")
    base_box = changed_box(base_room, base_balloon, 1.0)
    if base_box is None:
        problems.append(f"{base_name}: no balloon in balloon.png")
    for name, s in runs:
        with open(f"{out}/{name}/transcript.txt", encoding="utf-8") as f:
            transcript = f.read()
        if f"screen device pixel ratio {s:g}\n" not in transcript:
            problems.append(f"{name}: her window did not start at device pixel ratio {s:g}")
        if "pim-window 1\n" not in transcript.split("click 20 450", 1)[-1]:
            problems.append(f"{name}: the click on the schedule icon did not open the schedule")
        w, h, room = load(f"{out}/{name}/room.png")
        bw, bh, balloon = load(f"{out}/{name}/balloon.png")
        want = (round(640 * s), round(480 * s))
        for shot, size in (("room", (w, h)), ("balloon", (bw, bh))):
            if size != want:
                problems.append(f"{name}: {shot}.png is {size[0]}x{size[1]}, not {want[0]}x{want[1]}")
        if (w, h) != want or (bw, bh) != want:
            continue
        blocky = sum(1 for y in range(h) for x in range(w)
                     if room[y][x] != room[first_device(room_pixel(y, s, 480), s)][first_device(room_pixel(x, s, 640), s)])
        if blocky:
            problems.append(f"{name}: {blocky} device pixels of the room break its nearest-neighbour blocks")
        # Away from her (the left and right thirds of the room above the icon bar).
        differs = sum(1 for y in range(0, 420) for x in list(range(0, 200)) + list(range(440, 640))
                      if room[first_device(y, s)][first_device(x, s)] != base_room[y][x])
        if differs:
            problems.append(f"{name}: {differs} room pixels differ from the room at scale 1")
        box = changed_box(room, balloon, s)
        if box is None:
            problems.append(f"{name}: no balloon in balloon.png")
        elif base_box and max(abs(centre(box)[i] - centre(base_box)[i]) for i in (0, 1)) > 2:
            # Her greeting is chosen at random, so the balloon's size may
            # differ; it stands centred over her window at every scale.
            problems.append(f"{name}: the balloon stands at {box}, at scale 1 at {base_box} (room pixels)")
        if box and s >= 2:
            l, t, r, b = (int(v * s) for v in box)
            mixed = sum(1 for y in range(t, b - 1, 2) for x in range(l, r - 1, 2)
                        if len({balloon[y][x], balloon[y][x + 1], balloon[y + 1][x], balloon[y + 1][x + 1]}) > 1)
            if mixed == 0:
                problems.append(f"{name}: the balloon is a doubled picture, its text not at device resolution")
        print(f"{name}: ratio {s}, {w}x{h}, balloon at {box}")
    for p in problems:
        print(p)
    return 1 if problems else 0


def changed_box(room, balloon, s):
    """The box (room coordinates) of the balloon's face: the commonest colour
    among the pixels where the shot with the balloon differs from the room
    alone (her face may change between the shots too, never to that colour)."""
    counts = {}
    for a, b in zip(room, balloon):
        for p, q in zip(a, b):
            if p != q:
                counts[q] = counts.get(q, 0) + 1
    if not counts:
        return None
    face = max(counts, key=counts.get)
    xs, ys = [], []
    for y, (a, b) in enumerate(zip(room, balloon)):
        cols = [x for x, (p, q) in enumerate(zip(a, b)) if p != q and q == face]
        if cols:
            xs += [cols[0], cols[-1]]
            ys.append(y)
    return (round(min(xs) / s), round(min(ys) / s), round((max(xs) + 1) / s), round((max(ys) + 1) / s))


if __name__ == "__main__":
    sys.exit(main())
