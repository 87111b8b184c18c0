#!/usr/bin/env python3
"""Draws the program's icon (a pager with its display), 128 x 128 pixels, as OUTPUT.png
(default: data/icons/k7zel.png in this tree).

Standard library only: shapes are sampled 4 x 4 per pixel for smooth edges."""
import argparse
import pathlib
import struct
import zlib

SIZE = 128
SUB = 4


def rounded(x, y, x0, y0, x1, y1, r):
    if not (x0 <= x <= x1 and y0 <= y <= y1):
        return False
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


# Back to front: (test, colour).
SHAPES = [
    (lambda x, y: rounded(x, y, 6, 22, 122, 112, 16), (0x1F, 0x3A, 0x5F, 255)),     # body
    (lambda x, y: rounded(x, y, 10, 26, 118, 108, 13), (0x2B, 0x50, 0x82, 255)),    # face
    (lambda x, y: rounded(x, y, 20, 36, 108, 78, 5), (0xB8, 0xD8, 0x8C, 255)),      # display
    (lambda x, y: 28 <= x <= 92 and 44 <= y <= 51, (0x24, 0x38, 0x1C, 255)),        # text line
    (lambda x, y: 28 <= x <= 74 and 58 <= y <= 65, (0x24, 0x38, 0x1C, 255)),        # text line
    (lambda x, y: (x - 40) ** 2 + (y - 94) ** 2 <= 49, (0xE8, 0xEC, 0xF0, 255)),    # key
    (lambda x, y: (x - 64) ** 2 + (y - 94) ** 2 <= 49, (0xE8, 0xEC, 0xF0, 255)),    # key
    (lambda x, y: (x - 88) ** 2 + (y - 94) ** 2 <= 49, (0xF0, 0x8A, 0x24, 255)),    # key
    (lambda x, y: rounded(x, y, 92, 8, 108, 24, 4), (0x1F, 0x3A, 0x5F, 255)),       # clip
]


def pixel(px, py):
    acc = [0, 0, 0, 0]
    for sy in range(SUB):
        for sx in range(SUB):
            x = px + (sx + 0.5) / SUB
            y = py + (sy + 0.5) / SUB
            colour = (0, 0, 0, 0)
            for test, c in SHAPES:
                if test(x, y):
                    colour = c
            for i in range(4):
                acc[i] += colour[i]
    n = SUB * SUB
    a = acc[3] / n
    if a == 0:
        return bytes(4)
    # Straight (not premultiplied) alpha.
    return bytes([round(acc[i] / acc[3] * 255) if acc[3] else 0 for i in range(3)] + [round(a)])


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = b"".join(b"\0" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def output_argument(doc, metavar, default):
    """The command line of an icon script: one optional place to write, by default the given
    path in this tree."""
    parser = argparse.ArgumentParser(
        description=doc, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("output", metavar=metavar, nargs="?", type=pathlib.Path,
                        default=pathlib.Path(__file__).resolve().parent.parent / default)
    return parser.parse_args().output


def main():
    out = output_argument(__doc__, "OUTPUT.png", "data/icons/k7zel.png")
    rows = [b"".join(pixel(x, y) for x in range(SIZE)) for y in range(SIZE)]
    with open(out, "wb") as f:
        f.write(png(SIZE, SIZE, rows))


if __name__ == "__main__":
    main()
