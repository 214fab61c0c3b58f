#!/usr/bin/python3
"""Writes qimpanel.ico, the program's icon, at 16 and 32 pixels.

The picture is the panel itself in small: a narrow dark-blue column standing on a
transparent ground, with a row of light button squares down its middle. Each size is drawn
on its own pixel grid (no scaling), stored as a 32-bit image with an AND mask so that old
and new systems alike show the transparency.

Run: /usr/bin/python3 resources/generate_icon.py [output path]
"""
import struct
import sys


def draw(size):
    """Rows of (r, g, b, a), top row first."""
    pixels = [[(0, 0, 0, 0)] * size for _ in range(size)]
    left = size // 4
    right = size - size // 4  # exclusive
    top = size // 16
    bottom = size - size // 16
    border = (16, 32, 80, 255)
    body = (40, 80, 170, 255)
    button = (200, 220, 255, 255)
    for y in range(top, bottom):
        for x in range(left, right):
            edge = x in (left, right - 1) or y in (top, bottom - 1)
            pixels[y][x] = border if edge else body
    pitch = max(3, size // 8)
    box = pitch - 1
    bx = left + (right - left - box) // 2
    y = top + 2
    while y + box <= bottom - 3:
        for yy in range(y, y + box):
            for xx in range(bx, bx + box):
                pixels[yy][xx] = button
        y += pitch
    return pixels


def icon_image(size):
    pixels = draw(size)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = bytearray()
    for row in reversed(pixels):  # bottom-up, as bitmaps are stored
        for r, g, b, a in row:
            colour += bytes((b, g, r, a))
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(pixels):
        line = bytearray(mask_stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                line[x // 8] |= 0x80 >> (x % 8)
        mask += line
    return header + bytes(colour) + bytes(mask)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else __file__.rsplit("/", 1)[0] + "/qimpanel.ico"
    images = [(size, icon_image(size)) for size in (16, 32)]
    data = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries = b""
    for size, image in images:
        entries += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    data += entries + b"".join(image for _, image in images)
    with open(out, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
