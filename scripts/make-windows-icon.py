#!/usr/bin/env python3
"""Writes windows/icon16.ico, the executable's icon: the 16 x 16 image of the
icon generator's src/app/assets/icon.ico, copied byte for byte into an icon
file of its own. Run it again whenever the generator's icon changes:

    python3 scripts/make-windows-icon.py [SOURCE.ico [TARGET.ico]]
"""
import pathlib
import struct
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
HEADER = struct.Struct("<HHH")            # reserved, type (1: icon), count
ENTRY = struct.Struct("<BBBBHHII")        # width, height, colours, reserved,
                                          # planes, bit count, size, offset


def entry_16(data):
    reserved, kind, count = HEADER.unpack_from(data, 0)
    if reserved != 0 or kind != 1:
        sys.exit("not an icon file")
    for i in range(count):
        width, height, colours, _, planes, bits, size, offset = ENTRY.unpack_from(
            data, HEADER.size + i * ENTRY.size)
        if (width, height) == (16, 16):
            return colours, planes, bits, data[offset:offset + size]
    sys.exit("the icon has no 16 x 16 image")


def main():
    source = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "src/app/assets/icon.ico"
    target = pathlib.Path(sys.argv[2]) if len(sys.argv) > 2 else ROOT / "windows/icon16.ico"
    colours, planes, bits, image = entry_16(source.read_bytes())
    offset = HEADER.size + ENTRY.size
    target.write_bytes(HEADER.pack(0, 1, 1)
                       + ENTRY.pack(16, 16, colours, 0, planes, bits, len(image), offset)
                       + image)


if __name__ == "__main__":
    main()
