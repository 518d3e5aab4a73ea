#!/usr/bin/env python3
"""Room pictures: rooms.py NAME OUT.svg [DEPFILE]  (640 x 480)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pemiart.svg import Doc, write  # noqa: E402
from pemiart import room, places  # noqa: E402

ROOMS = {
    "ROOM_0_ASA": dict(light="morning"),
    "ROOM_11": dict(light="noon"),
    "ROOM_3_YUU": dict(light="evening"),
    "ROOM_4_YORU": dict(light="night"),
    "ROOM_5_YORU1": dict(light="dark", sleeper=1),
    "ROOM_6_TORU2": dict(light="dark", sleeper=2),
    "ROOM_7_YORU3": dict(light="dark", sleeper=3),
    "ROOM_9_IEDE": dict(light="grey", empty=True),
    "ROOM_9_OPEN": dict(light="noon", boxes_=True),
}
PLACES = {
    "ROOM_8_OUTDOOR": places.outdoor, "BLACK": places.black, "EPISODE": places.episode,
    "KXN_LOGO": places.logo, "LETTER": places.letter, "LETTER_L": places.letter_short,
}


def main():
    name, out = sys.argv[1], sys.argv[2]
    dep = sys.argv[3] if len(sys.argv) > 3 else None
    if name == "ISU":
        w, h = room.CHAIR_SIZE
        doc = Doc(w, h, prefix="r")
        doc.add(room.g(room.chair(doc), transform=f"translate({-room.CHAIR_AT[0]} {-room.CHAIR_AT[1]})"))
    elif name in PLACES:
        doc = Doc(640, 480, prefix="r")
        doc.add(PLACES[name](doc))
    else:
        doc = Doc(640, 480, prefix="r")
        doc.add(room.room(doc, **ROOMS[name]))
    write(doc.svg(), out, dep)


if __name__ == "__main__":
    main()
