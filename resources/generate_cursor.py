#!/usr/bin/python3
"""Writes myhand.cur, the settings dialog's hand cursor "myHand" for its links and its
convert button: a white hand with a black outline pointing up with its index finger, 32 x 32,
with its hot spot at the fingertip.

The cursor is monochrome, as the classic system cursors are: a 1-bit image whose AND mask
makes everything outside the hand transparent.

Run: /usr/bin/python3 resources/generate_cursor.py [output path]
"""
import struct
import sys

# '#' black, '.' white, ' ' transparent; 32 columns, rows top first (padded below to 32).
HAND = """
     ##
    #..#
    #..#
    #..#
    #..#
    #..###
    #..#..###
    #..#..#..##
    #..#..#..#.#
 ## #........#
#..##........#
#...#........#
 #...........#
  #..........#
  #.........#
   #........#
   #.......#
    #......#
    #......#
    ########
"""
HOT_SPOT = (5, 0)


def rows():
    lines = [line for line in HAND.split("\n")[1:-1]]
    lines += [""] * (32 - len(lines))
    return [line.ljust(32) for line in lines]


def bits(row, on):
    """A 32-pixel row as four bytes, a bit set where `on` says."""
    value = 0
    for x, c in enumerate(row):
        if on(c):
            value |= 1 << (31 - x)
    return struct.pack(">I", value)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "resources/myhand.cur"
    picture = rows()
    # Bottom-up rows: the XOR image (white where '.') then the AND mask (set where transparent).
    xor = b"".join(bits(r, lambda c: c == ".") for r in reversed(picture))
    mask = b"".join(bits(r, lambda c: c == " ") for r in reversed(picture))
    palette = bytes([0, 0, 0, 0, 255, 255, 255, 0])
    header = struct.pack("<IiiHHIIiiII", 40, 32, 64, 1, 1, 0, len(xor) + len(mask), 0, 0, 2, 0)
    image = header + palette + xor + mask
    directory = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", 32, 32, 2, 0, HOT_SPOT[0], HOT_SPOT[1], len(image), 6 + 16)
    with open(out, "wb") as f:
        f.write(directory + entry + image)


if __name__ == "__main__":
    main()
