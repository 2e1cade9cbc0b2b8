"""Whether the 32 x 32 icon of an X window (xprop -f _NET_WM_ICON 32c '=$0+')
is the given 32 x 32 RGBA image: same_icon.py XPROP.txt ICON.rgba"""
import sys

values = [int(v) for v in open(sys.argv[1]).read().split('=', 1)[1].split(',')]
rgba = open(sys.argv[2], 'rb').read()
icons = {}
while values:
    w, h = values[0], values[1]
    icons[(w, h)] = values[2:2 + w * h]
    values = values[2 + w * h:]
shown = icons.get((32, 32))
if not shown:
    sys.exit(f"no 32 x 32 icon, only {sorted(icons)}")
# Only fully opaque pixels: partly transparent ones may be premultiplied on the way.
pairs = [(shown[i], rgba[4 * i:4 * i + 4]) for i in range(32 * 32) if rgba[4 * i + 3] == 255]
same = sum(1 for argb, (r, g, b, a) in pairs if argb == (a << 24 | r << 16 | g << 8 | b))
if not pairs or same < 0.95 * len(pairs):
    sys.exit(f"{same} of {len(pairs)} opaque pixels match")
