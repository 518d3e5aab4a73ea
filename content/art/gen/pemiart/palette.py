"""Pemi's colours (24-bit; the pictures are reduced to 5-5-5 afterwards)."""

SKIN = "#ffe7d6"
SKIN_SHADE = "#f7c6b0"
SKIN_DEEP = "#eaa992"
SKIN_LINE = "#b0654f"
BLUSH = "#ff8e9e"

HAIR = "#a65f3c"        # chestnut
HAIR_SHADE = "#7f4129"
HAIR_DEEP = "#5e2c1b"
HAIR_LIGHT = "#d08f63"
HAIR_LINE = "#4a2014"
HAIR_STYLE = "pemi"       # pemi | ponytail | bun | short (other people)
GLASSES = None
SCRUNCHIE = "#f7c948"
SCRUNCHIE_LINE = "#a07a1a"

IRIS_TOP = "#4b2114"
IRIS_MID = "#9a4f2a"
IRIS_LOW = "#f0ad5c"
PUPIL = "#2b0f08"
EYE_LINE = "#3a1810"
EYE_WHITE = "#fffdfb"
EYE_WHITE_SHADE = "#e9dcea"

BROW = "#6d3421"
MOUTH_LINE = "#8e3a2f"
MOUTH_IN = "#b8404a"
TONGUE = "#f08c8c"

RIBBON = "#f0506e"
RIBBON_SHADE = "#c2365a"
RIBBON_LIGHT = "#ff93a8"
RIBBON_LINE = "#8c2040"
# the ribbon in her hair keeps its colour whatever she wears
HAIR_RIBBON, HAIR_RIBBON_SHADE, HAIR_RIBBON_LIGHT, HAIR_RIBBON_LINE = RIBBON, RIBBON_SHADE, RIBBON_LIGHT, RIBBON_LINE

CARDIGAN = "#a9bdf0"
CARDIGAN_SHADE = "#8197d8"
CARDIGAN_DEEP = "#6b7fc2"
CARDIGAN_LIGHT = "#cfdcfb"
CARDIGAN_LINE = "#4d5b9a"

SLEEVE = "long"          # long | short | bare
TOP = "cardigan"         # cardigan | dress | sweater | coat | cloak (whole-figure scenes)
BOTTOM = "skirt"         # skirt | trousers (on a chair; a long skirt standing)

BLOUSE = "#ffffff"
BLOUSE_SHADE = "#dfe3f2"
BLOUSE_LINE = "#8a8fb0"

SKIRT = "#8f6f8c"        # a long skirt in soft plum
SKIRT_SHADE = "#735670"
SKIRT_LIGHT = "#a98ba6"
SKIRT_LINE = "#4a3248"

SHOE = "#8a4b3c"         # low-heeled pumps
SHOE_SHADE = "#5e2f24"
SHOE_LIGHT = "#c27e66"
SHOE_LINE = "#3d1a12"

NECKLACE = "#c9a24a"
NECKLACE_STONE = "#ffd9e4"

TEAR = "#9fd8ff"
SWEAT = "#b7e3ff"
ANGER = "#ff4a5e"
