#!/usr/bin/env python3
"""Writes the built-in theme's bitmaps (face, buttons, hide button, blank icon) and the settings
dialog's pictures (the converter's button, its corner box and its no-picture image, the editor's
preview cover and sample icon, the drop box's picture) into this
folder as 8-bit palettised BMP files, and optionally a PNG preview of a whole panel column.

The pictures are computed, not drawn by hand, so that a change of a colour or a gradient is
one edit here and a re-run:  python3 resources/generate_theme.py [--preview out.png]
Only the standard library is used.
"""

import argparse
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

# The panel texture's columns; the hide button's corners blend into PANEL_FACE.
EDGE_OUTER = 120
EDGE_INNER = 133
PANEL_FACE = 142

ARROW_IDLE = (96, 96, 96)
ARROW_ACTIVE = (111, 0, 0)


def grey(v):
    v = max(0, min(255, int(round(v))))
    return (v, v, v)


def blend(a, b, t):
    """a where t = 1, b where t = 0."""
    return tuple(int(round(x * t + y * (1 - t))) for x, y in zip(a, b))


# ---- the pictures, as rows of (r, g, b) ----

def face():
    row = [grey(PANEL_FACE)] * 24
    row[0] = row[23] = grey(EDGE_OUTER)
    row[1] = row[22] = grey(EDGE_INNER)
    return [row]


def edge_shade(x, v):
    """Darkens the two outer columns on each side, as the panel texture does, so that the
    panel's outline runs on unbroken through the buttons."""
    if x in (0, 23):
        return v - (PANEL_FACE - EDGE_OUTER) - 6
    if x in (1, 22):
        return v - (PANEL_FACE - EDGE_INNER) - 2
    return v


def button(state):
    w, h = 24, 20
    rows = []
    for y in range(h):
        t = y / (h - 1)
        if state == "dn":
            v = 142 - 26 * t - 16
        elif state == "on":
            v = 184 - 34 * t
        else:
            v = 172 - 36 * t
        row = []
        for x in range(w):
            c = v
            if state == "dn":
                # Sunken: shadow along the top and the left, light along the bottom and right.
                if y == 0:
                    c = 88
                elif y == 1 and 1 <= x <= 22:
                    c = 104
                elif y == h - 1:
                    c = 150
                elif x == 1:
                    c = 108
                elif x == 22:
                    c = 146
            else:
                if y == 0:
                    c = v + 22
                elif y == h - 1:
                    c = 112
                if state == "on" and 1 <= x <= 22 and (y in (0, h - 1) or x in (1, 22)):
                    c = 232 if y == 0 else (200 if y == h - 1 else 222)
            c = edge_shade(x, c)
            row.append(grey(c))
        rows.append(row)
    return rows


def coverage(x, y, cx, cy, r, n=8):
    """The part of pixel (x, y) inside the circle, by n x n supersampling."""
    inside = 0
    for i in range(n):
        for j in range(n):
            px = x + (i + 0.5) / n
            py = y + (j + 0.5) / n
            if (px - cx) ** 2 + (py - cy) ** 2 <= r * r:
                inside += 1
    return inside / (n * n)


def hide_button(state):
    size = 10
    cx = cy = size / 2
    outer, inner = 5.0, 4.1
    # The arrow: a downward triangle in the middle of the face.
    arrow = {4: range(2, 8), 5: range(3, 7), 6: range(4, 6)}
    arrow_color = ARROW_IDLE if state == "of" else ARROW_ACTIVE
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            t = y / (size - 1)
            if state == "on":
                fill = grey(255)
            elif state == "dn":
                fill = grey(170 + 22 * t)  # pressed: darker, lit from below
            else:
                fill = grey(222 - 26 * t)
            rim = grey(104 if state != "on" else 120)
            a_outer = coverage(x, y, cx, cy, outer)
            a_inner = coverage(x, y, cx, cy, inner)
            c = blend(fill, rim, a_inner / a_outer) if a_outer > 0 else rim
            if x in arrow.get(y, ()):
                c = arrow_color
            row.append(blend(c, grey(PANEL_FACE), a_outer))
        rows.append(row)
    return rows


def no_icon():
    return [[(255, 0, 255)] * 32 for _ in range(32)]


# ---- the settings dialog's pictures ----

KEY_GREEN = (0, 255, 0)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
RED = (255, 0, 0)
ARROW_PRESSED = (0, 96, 0)

# Lower-case letters, one string per row, "#" for ink.
GLYPHS = {
    "i": ["#", ".", "#", "#", "#", "#", "#"],
    "c": ["....", "....", ".###", "#...", "#...", "#...", ".###"],
    "o": [".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###."],
    "n": [".....", ".....", "####.", "#...#", "#...#", "#...#", "#...#"],
}


def converter_button(pressed):
    """The converter's 16 x 16 button: a right-pointing arrow on key green; pressed, the
    arrow sinks one pixel to the right and down and darkens."""
    rows = [[KEY_GREEN] * 16 for _ in range(16)]
    shift = 1 if pressed else 0
    ink = ARROW_PRESSED if pressed else BLACK
    for y in range(3, 12):
        # A shaft from x 2 to 7 on rows 6 to 8, then the head narrowing to a point at x 12.
        for x in range(2, 13):
            shaft = 6 <= y <= 8 and x <= 7
            head = x >= 8 and abs(y - 7) <= 12 - x
            if shaft or head:
                rows[y + shift][x + shift] = ink
    return rows


def corners():
    """34 x 34 key green with a dashed black border, drawn behind the corner boxes."""
    size = 34
    rows = [[KEY_GREEN] * size for _ in range(size)]
    for i in range(size):
        if (i // 2) % 2 == 0:
            rows[0][i] = rows[size - 1][i] = BLACK
            rows[i][0] = rows[i][size - 1] = BLACK
    return rows


def text_box(rows, word, top):
    """Writes `word` in red on a white box centred across the 32 x 32 picture."""
    glyphs = [GLYPHS[ch] for ch in word]
    width = sum(len(g[0]) for g in glyphs) + len(glyphs) - 1
    left = (32 - width) // 2
    for y in range(top - 2, top + 9):
        for x in range(left - 2, left + width + 2):
            rows[y][x] = WHITE
    x = left
    for g in glyphs:
        for gy, line in enumerate(g):
            for gx, ch in enumerate(line):
                if ch == "#":
                    rows[top + gy][x + gx] = RED
        x += len(g[0]) + 1


def no_picture():
    """The converter's picture for a missing source: "no" and "icon" on key green."""
    rows = [[KEY_GREEN] * 32 for _ in range(32)]
    text_box(rows, "no", 4)
    text_box(rows, "icon", 19)
    return rows


# ---- files ----

# The editor's preview shows a panel's top only; this strip ends it with a torn edge. It is
# loaded with the dialog pictures' mapping: the key green of its top-left corner becomes the
# window colour (the torn-off paper above the edge) and the 3D greys the system's 3D colours,
# so the dialog's face below the edge is the face of the dialog it stands in.
SHADOW_GREY = (128, 128, 128)
FACE_GREY = (192, 192, 192)
LIGHT_GREY = (223, 223, 223)


def cover():
    rows = []
    for y in range(12):
        row = []
        for x in range(24):
            tear = 3 + abs((x % 6) - 3)
            if y < tear:
                row.append(KEY_GREEN)
            elif y == tear:
                row.append(SHADOW_GREY)
            elif y == tear + 1:
                row.append(LIGHT_GREY)
            else:
                row.append(FACE_GREY)
        rows.append(row)
    return rows


def drop_box():
    """The drop box's 32 x 32 picture: a page sliding down into a tray, in a well of the
    window colour (the key green of its top-left corner) with a dashed 3D-shadow border."""
    ink, paper, fold, arrow = (40, 60, 140), (255, 255, 224), (190, 200, 220), (0, 128, 0)
    rows = [[KEY_GREEN] * 32 for _ in range(32)]
    for i in range(32):
        if (i // 2) % 2 == 1:
            rows[0][i] = rows[31][i] = SHADOW_GREY
            rows[i][0] = rows[i][31] = SHADOW_GREY
    # The page, with its top-right corner folded.
    for y in range(3, 19):
        for x in range(9, 21):
            if x - 16 > y - 3:
                continue
            edge = x in (9, 20) or y in (3, 18) or x - 16 == y - 3
            rows[y][x] = ink if edge else (fold if x > 16 and y < 7 else paper)
    for y in (9, 12, 15):
        for x in range(11, 18):
            rows[y][x] = ink
    # The arrow down from the page into the tray.
    for y in range(19, 27):
        for x in range(13, 17):
            rows[y][x] = arrow
    for y in range(24, 29):
        half = 28 - y
        for x in range(14 - half - 1, 16 + half + 1):
            rows[y][x] = arrow
    # The tray.
    for x in range(6, 26):
        rows[29][x] = ink
    for y in range(26, 29):
        rows[y][6] = rows[y][25] = ink
    return rows


def sample_icon():
    """The icon the editor's preview puts on its button: a page with a folded corner on the
    see-through fuchsia."""
    key, paper, ink, fold = (255, 0, 255), (255, 255, 255), (40, 60, 140), (190, 200, 220)
    rows = [[key] * 16 for _ in range(16)]
    for y in range(1, 15):
        for x in range(3, 13):
            if x - 8 > y - 1:
                continue
            edge = x in (3, 12) or y in (1, 14) or x - 8 == y - 1
            rows[y][x] = ink if edge else (fold if x > 8 and y < 5 else paper)
    for y in (6, 8, 10, 12):
        for x in range(5, 11):
            rows[y][x] = ink
    return rows


def bmp8(rows):
    """An 8-bit bottom-up BMP with a colour table of exactly the colours used."""
    h, w = len(rows), len(rows[0])
    colors = sorted({c for row in rows for c in row})
    assert len(colors) <= 256, "too many colours for an 8-bit picture"
    index = {c: i for i, c in enumerate(colors)}
    stride = (w + 3) // 4 * 4
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in colors)
    pixels = b"".join(bytes(index[c] for c in row) + b"\0" * (stride - w) for row in reversed(rows))
    off = 14 + 40 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", off + len(pixels), 0, 0, off)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 8, 0, len(pixels), 2835, 2835, len(colors), 0)
    return header + info + palette + pixels


def png(rows):
    h, w = len(rows), len(rows[0])
    raw = b"".join(b"\0" + bytes(v for c in row for v in c) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def preview(images, scale):
    """Two panel columns docked right, 24 x 355 each: the left one idle, the right one with
    button 2 hovered, button 4 pressed and the hide button hovered; outside the window's
    45-degree corner cut the desktop shows white. Then enlarged `scale` times."""
    def column(states, hide_state):
        pic = [[images["face"][0][x] for x in range(24)] for _ in range(355)]
        for n in range(1, 16):
            btn = images["btn_" + states.get(n, "of")]
            for y in range(20):
                for x in range(24):
                    pic[27 + 20 * (n - 1) + y][x] = btn[y][x]
        hide = images["bhd_" + hide_state]
        for y in range(10):
            for x in range(10):
                pic[328 + y][7 + x] = hide[y][x]
        for y in range(355):
            for x in range(24):
                if x + y < 24 or x < y - 330:  # the corner cut on the screen's side
                    pic[y][x] = (255, 255, 255)
        return pic

    left = column({}, "of")
    right = column({2: "on", 4: "dn"}, "on")
    gap = [(255, 255, 255)] * 8
    rows = [l + gap + r for l, r in zip(left, right)]
    return [[c for c in row for _ in range(scale)] for row in rows for _ in range(scale)]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", default=HERE, help="folder for the bitmaps")
    parser.add_argument("--preview", help="also write a PNG preview of the panel here")
    parser.add_argument("--scale", type=int, default=3)
    args = parser.parse_args()

    images = {
        "face": face(),
        "btn_of": button("of"),
        "btn_on": button("on"),
        "btn_dn": button("dn"),
        "bhd_of": hide_button("of"),
        "bhd_on": hide_button("on"),
        "bhd_dn": hide_button("dn"),
        "noico": no_icon(),
        "cover": cover(),
        "sample": sample_icon(),
        "cvt_of": converter_button(False),
        "cvt_on": converter_button(True),
        "corners": corners(),
        "noicon": no_picture(),
        "dnd": drop_box(),
    }
    for name, rows in images.items():
        with open(os.path.join(args.out, name + ".bmp"), "wb") as f:
            f.write(bmp8(rows))
    if args.preview:
        with open(args.preview, "wb") as f:
            f.write(png(preview(images, args.scale)))


if __name__ == "__main__":
    main()
