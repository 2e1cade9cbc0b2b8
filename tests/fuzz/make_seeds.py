#!/usr/bin/env python3
"""Writes the fuzz target's seed PNGs, small and of every kind the decoder
meets: tiny, transparent margins, fully transparent, 16-bit, palette with
transparency, grey with alpha, interlaced. Deterministic: the same bytes on
every run.
    make_seeds.py <folder>
"""
import struct
import sys
import zlib
from pathlib import Path

ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(width, height, depth, colour_type, pixel, extra=b"", interlaced=False):
    """pixel(x, y) gives the bytes of one pixel, already packed."""
    def rows(x0, y0, dx, dy):
        out = b""
        for y in range(y0, height, dy):
            line = b"".join(pixel(x, y) for x in range(x0, width, dx))
            if line:
                out += b"\0" + line  # filter type None
        return out

    raw = b"".join(rows(*p) for p in ADAM7) if interlaced else rows(0, 0, 1, 1)
    ihdr = struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, 1 if interlaced else 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + extra
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def rgba(r, g, b, a):
    return bytes((r, g, b, a))


def margins(x, y):
    inside = 3 <= x < 9 and 2 <= y < 6
    return rgba(40 + 20 * x, 200 - 25 * y, 90, 255) if inside else rgba(0, 0, 0, 0)


def rgba16(x, y):
    return struct.pack(">HHHH", 4000 * x, 65535 - 9000 * y, 30000, 65535 if x else 20000)


def palette_index(x, y):
    return bytes(((x + y) % 4,))


PALETTE = chunk(b"PLTE", bytes((255, 0, 0, 0, 255, 0, 0, 0, 255, 250, 250, 250)))
PALETTE_ALPHA = chunk(b"tRNS", bytes((0, 128, 255)))

SEEDS = {
    "tiny.png": png(1, 1, 8, 6, lambda x, y: rgba(30, 120, 220, 255)),
    "margins.png": png(12, 8, 8, 6, margins),
    "transparent.png": png(4, 3, 8, 6, lambda x, y: rgba(9, 9, 9, 0)),
    "rgba16.png": png(5, 4, 16, 6, rgba16),
    "palette.png": png(6, 5, 8, 3, palette_index, PALETTE + PALETTE_ALPHA),
    "grey_alpha.png": png(5, 5, 8, 4, lambda x, y: bytes((40 * x, 255 if y else 0))),
    "interlaced.png": png(9, 9, 8, 2, lambda x, y: bytes((28 * x, 28 * y, 128)), interlaced=True),
}


def main():
    folder = Path(sys.argv[1])
    folder.mkdir(parents=True, exist_ok=True)
    for name, data in SEEDS.items():
        (folder / name).write_bytes(data)


if __name__ == "__main__":
    main()
