#!/usr/bin/env python3
"""Draws the main window's tool bar icons into OUTPUT_FOLDER (default: data/icons/tool in this
tree; made when missing), 24 px and 48 px for high-density screens, one PNG per button.

Standard library only: each icon is a list of shapes in a 24 x 24 grid, back to front, sampled
4 x 4 per pixel for smooth edges."""
import math
import os

from make_icon import output_argument, png

SUB = 4

OUTLINE = (0x2E, 0x34, 0x40, 255)
PAPER = (0xF7, 0xF7, 0xF2, 255)
FOLDER = (0xE8, 0xA8, 0x38, 255)
FOLDER_FRONT = (0xF6, 0xC8, 0x5C, 255)
DISK = (0x2B, 0x50, 0x82, 255)
PAGER = (0x1F, 0x3A, 0x5F, 255)
DISPLAY = (0xB8, 0xD8, 0x8C, 255)
GREEN = (0x2E, 0x9A, 0x46, 255)
ORANGE = (0xE0, 0x6A, 0x1E, 255)
TITLE = (0x4A, 0x78, 0xB8, 255)
GREY = (0x70, 0x78, 0x84, 255)
RED = (0xC8, 0x32, 0x32, 255)
WHITE = (0xFF, 0xFF, 0xFF, 255)


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def polygon(*points):
    def inside(x, y):
        hit = False
        for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                hit = not hit
        return hit
    return inside


def line(ax, ay, bx, by, width):
    def near(x, y):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        return (x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2 <= width * width / 4
    return near


def framed(x0, y0, x1, y1, fill, edge=OUTLINE):
    """A filled rectangle with a one-unit edge."""
    return [(rect(x0, y0, x1, y1), edge), (rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1), fill)]


def window(x0, y0, x1, y1):
    """A small window: edge, title bar, white inside."""
    return framed(x0, y0, x1, y1, WHITE) + [(rect(x0 + 1, y0 + 1, x1 - 1, y0 + 4), TITLE)]


def pager():
    return [(rect(3, 12, 21, 22), PAGER), (rect(5, 14, 19, 18), DISPLAY),
            (rect(6, 15.2, 15, 16.2), PAGER), (circle(17, 20.3, 1), DISPLAY)]


def arrow(tip_y, tail_y, colour):
    """A vertical arrow at the top half, pointing from the tail to the tip."""
    head = 4.5 if tip_y > tail_y else -4.5
    return [(line(12, tail_y, 12, tip_y - head * 0.6, 3.4), colour),
            (polygon((12, tip_y), (6.5, tip_y - head), (17.5, tip_y - head)), colour)]


def gear(x, y):
    r = math.hypot(x - 12, y - 12)
    teeth = math.cos(8 * math.atan2(y - 12, x - 12)) > 0
    return 3.2 <= r <= (10 if teeth else 7.5)


ICONS = {
    "new": [(polygon((5, 2), (15, 2), (20, 7), (20, 22), (5, 22)), OUTLINE),
            (polygon((6, 3), (14.5, 3), (19, 7.5), (19, 21), (6, 21)), PAPER),
            (polygon((14, 2), (20, 8), (14, 8)), OUTLINE),
            (polygon((15, 4), (18.5, 7.2), (15, 7.2)), PAPER)],
    "open": [(polygon((2, 5), (9, 5), (11, 7), (20, 7), (20, 20), (2, 20)), OUTLINE),
             (polygon((3, 6), (8.5, 6), (10.5, 8), (19, 8), (19, 19), (3, 19)), FOLDER),
             (polygon((5, 11), (23, 11), (20, 20), (2, 20)), OUTLINE),
             (polygon((5.7, 12), (21.6, 12), (19.3, 19), (3.4, 19)), FOLDER_FRONT)],
    "save-as": framed(3, 3, 21, 21, DISK) + framed(6, 3, 18, 10, PAPER) + [
        (rect(14, 4, 16, 9), DISK)] + framed(6, 14, 18, 21, PAPER) + [
        (line(12, 22, 22, 12, 2.6), ORANGE), (line(12, 22, 13.2, 20.8, 2.6), OUTLINE)],
    "read": pager() + arrow(11, 1, GREEN),
    "write": pager() + arrow(1, 11, ORANGE),
    "tile-horizontally": window(2, 2, 22, 11) + window(2, 13, 22, 22),
    "tile-vertically": window(2, 2, 11, 22) + window(13, 2, 22, 22),
    "cascade": window(2, 2, 16, 14) + window(5, 6, 19, 18) + window(8, 10, 22, 22),
    "engineer": [(gear, GREY), (circle(12, 12, 3.2), (0, 0, 0, 0))],
    "exit": [(circle(12, 12, 10), RED), (line(8, 8, 16, 16, 2.6), WHITE),
             (line(16, 8, 8, 16, 2.6), WHITE)],
}


def pixel(shapes, scale, px, py):
    acc = [0, 0, 0, 0]
    for sy in range(SUB):
        for sx in range(SUB):
            x = (px + (sx + 0.5) / SUB) / scale
            y = (py + (sy + 0.5) / SUB) / scale
            colour = (0, 0, 0, 0)
            for test, c in shapes:
                if test(x, y):
                    colour = c
            for i in range(3):
                acc[i] += colour[i] * colour[3]
            acc[3] += colour[3]
    if acc[3] == 0:
        return bytes(4)
    # Straight (not premultiplied) alpha.
    return bytes([round(acc[i] / acc[3]) for i in range(3)] + [round(acc[3] / (SUB * SUB))])


def main():
    out = output_argument(__doc__, "OUTPUT_FOLDER", "data/icons/tool")
    os.makedirs(out, exist_ok=True)
    for name, shapes in ICONS.items():
        for size, suffix in ((24, ""), (48, "@2x")):
            scale = size / 24
            rows = [b"".join(pixel(shapes, scale, x, y) for x in range(size)) for y in range(size)]
            with open(os.path.join(out, name + suffix + ".png"), "wb") as f:
                f.write(png(size, size, rows))


if __name__ == "__main__":
    main()
