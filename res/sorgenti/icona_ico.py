#!/usr/bin/env python3
"""Make the Windows icon res/icona.ico from res/icona.png.

The resource wants one 32 x 32 image of 24 bits per pixel with a 1-bit
transparency mask, which ImageMagick does not write by itself (it keeps the
alpha channel as a 32-bit image), so the file is put together here.  The
pixels are read through ImageMagick as raw RGBA.

    python3 res/sorgenti/icona_ico.py res/icona.png res/icona.ico
"""
import struct
import subprocess
import sys

CONVERT = "/usr/bin/convert"
SOGLIA = 100          # alpha from which a pixel counts as opaque


def main(src, dst):
    raw = subprocess.run([CONVERT, src, "-depth", "8", "rgba:-"],
                         check=True, stdout=subprocess.PIPE).stdout
    n = 32
    if len(raw) != n * n * 4:
        sys.exit("%s is not 32 x 32" % src)
    xor = bytearray()
    mask = bytearray()
    for y in range(n - 1, -1, -1):            # bitmaps are stored bottom-up
        bits = 0
        for x in range(n):
            r, g, b, a = raw[(y * n + x) * 4:(y * n + x) * 4 + 4]
            if a >= SOGLIA:
                xor += bytes((b, g, r))
                bits <<= 1
            else:
                xor += b"\0\0\0"
                bits = (bits << 1) | 1
        mask += struct.pack(">I", bits)
    dib = struct.pack("<IiiHHIIiiII", 40, n, 2 * n, 1, 24, 0,
                      len(xor) + len(mask), 0, 0, 0, 0) + xor + mask
    head = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", n, n, 0, 0, 1, 24, len(dib), 6 + 16)
    with open(dst, "wb") as f:
        f.write(head + entry + dib)


if __name__ == "__main__":
    main(*sys.argv[1:3])
