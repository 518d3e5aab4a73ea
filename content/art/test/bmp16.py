"""Reading the 16-bit bitmaps the picture tools write (BMP, 40-byte header,
5-5-5 pixels, bottom-up rows padded to four bytes)."""
import struct


class Picture:
    def __init__(self, data, name="?"):
        if data[:2] != b"BM":
            raise ValueError(f"{name}: not a BMP file")
        off = struct.unpack_from("<I", data, 10)[0]
        hsize, w, h, planes, bpp, comp = struct.unpack_from("<IiiHHI", data, 14)
        self.name, self.header_size, self.width, self.height = name, hsize, w, h
        self.bpp, self.compression, self.planes = bpp, comp, planes
        self.bottom_up = h > 0
        self._h = abs(h)
        self._stride = (w * 2 + 3) & ~3
        self._off = off
        self._data = data
        if bpp == 16 and len(data) < off + self._stride * self._h:
            raise ValueError(f"{name}: pixel data is cut short")

    def pixel(self, x, y):
        """The 16-bit value at (x, y), y counted from the top."""
        row = (self._h - 1 - y) if self.bottom_up else y
        return struct.unpack_from("<H", self._data, self._off + row * self._stride + 2 * x)[0]

    def rows(self):
        for y in range(self._h):
            row = (self._h - 1 - y) if self.bottom_up else y
            base = self._off + row * self._stride
            yield struct.unpack_from(f"<{self.width}H", self._data, base)


def rgb(v):
    """A 5-5-5 value as the program shows it (8 bits a channel)."""
    r, g, b = (v >> 10) & 31, (v >> 5) & 31, v & 31
    return tuple((c << 3) | (c >> 2) for c in (r, g, b))


def load(path):
    with open(path, "rb") as f:
        return Picture(f.read(), path)
