#!/usr/bin/env python3
"""Checks the colour model against the standard library's RGB-to-HLS
conversion and round-half-even on every one of the 16,777,216 colours.

usage: color_forms_oracle.py <color_forms_digest executable>
"""
import hashlib
import multiprocessing
import subprocess
import sys

BLACK = "cmyk(0%, 0%, 0%, 100%)"


def rgb_to_hls(r, g, b):
    """The standard library's colorsys.rgb_to_hls, kept here because older
    releases of it (Debian 12's Python 3.11.2 among them) divide by
    2.0 - (maxc + minc), which rounds some saturations the other way
    (CPython issue gh-106498)."""
    maxc = max(r, g, b)
    minc = min(r, g, b)
    sumc = maxc + minc
    rangec = maxc - minc
    l = sumc / 2.0
    if minc == maxc:
        return 0.0, l, 0.0
    if l <= 0.5:
        s = rangec / sumc
    else:
        s = rangec / (2.0 - maxc - minc)
    rc = (maxc - r) / rangec
    gc = (maxc - g) / rangec
    bc = (maxc - b) / rangec
    if r == maxc:
        h = bc - gc
    elif g == maxc:
        h = 2.0 + rc - bc
    else:
        h = 4.0 + gc - rc
    h = (h / 6.0) % 1.0
    return h, l, s


def forms(r, g, b):
    rp, gp, bp = r / 255.0, g / 255.0, b / 255.0
    h, l, s = rgb_to_hls(rp, gp, bp)
    hsl = f"hsl({round(h * 360) % 360}, {round(s * 100)}%, {round(l * 100)}%)"
    if r == 0 and g == 0 and b == 0:
        cmyk = BLACK
    else:
        k = 1.0 - max(rp, gp, bp)
        if k >= 1.0:
            cmyk = BLACK
        else:
            c = ((1.0 - rp) - k) / (1.0 - k)
            m = ((1.0 - gp) - k) / (1.0 - k)
            y = ((1.0 - bp) - k) / (1.0 - k)
            cmyk = (f"cmyk({int(round(c * 100))}%, {int(round(m * 100))}%, "
                    f"{int(round(y * 100))}%, {int(round(k * 100))}%)")
    dark = ((0.299 * r + 0.587 * g) + 0.114 * b) / 255.0 < 0.55
    return f"#{r:02X}{g:02X}{b:02X} rgb({r}, {g}, {b}) {hsl} {cmyk} {int(dark)}\n"


def digest(r):
    h = hashlib.sha256()
    for g in range(256):
        h.update("".join(forms(r, g, b) for b in range(256)).encode())
    return h.hexdigest()


def main():
    ours = subprocess.run([sys.argv[1]], check=True, capture_output=True,
                          text=True).stdout.split()
    with multiprocessing.Pool() as pool:
        theirs = pool.map(digest, range(256))
    wrong = [r for r in range(256) if ours[r] != theirs[r]]
    if len(ours) != 256 or wrong:
        print(f"colour forms differ for red values {wrong}")
        return 1
    print("all 16777216 colours agree")
    return 0


if __name__ == "__main__":
    sys.exit(main())
