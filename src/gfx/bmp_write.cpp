// The BMP writer: the plainest file every loader reads (file header, 40-byte info header,
// colour table for the palettised depths, bottom-up rows padded to 4 bytes, no compression).
#include <algorithm>
#include <array>
#include <bit>
#include <unordered_map>

#include "gfx/bmp.h"

namespace gfx {

namespace {

constexpr std::array<std::uint32_t, 3> kMasks555 = {0x7C00, 0x03E0, 0x001F};

void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// The table used when a picture has more colours than the depth holds: black and white for
// 1 bit, the 16 VGA colours for 4 bits, a 6x6x6 colour cube and a 40-step grey ramp for 8.
std::vector<Pixel> fixedPalette(int bitsPerPixel) {
    if (bitsPerPixel == 1) return {rgb(0, 0, 0), rgb(255, 255, 255)};
    if (bitsPerPixel == 4) {
        return {rgb(0, 0, 0),       rgb(128, 0, 0),   rgb(0, 128, 0),   rgb(128, 128, 0),
                rgb(0, 0, 128),     rgb(128, 0, 128), rgb(0, 128, 128), rgb(192, 192, 192),
                rgb(128, 128, 128), rgb(255, 0, 0),   rgb(0, 255, 0),   rgb(255, 255, 0),
                rgb(0, 0, 255),     rgb(255, 0, 255), rgb(0, 255, 255), rgb(255, 255, 255)};
    }
    std::vector<Pixel> table;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b) table.push_back(rgb(r * 51, g * 51, b * 51));
    // Greys between the cube's own six, so that grey pictures (the usual theme) stay smooth.
    for (int i = 0; i < 40; ++i) {
        const int v = 3 + i * 250 / 39;
        table.push_back(rgb(v, v, v));
    }
    return table;
}

int nearest(const std::vector<Pixel>& table, Pixel p) {
    int best = 0;
    long bestDistance = -1;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const long dr = red(p) - red(table[i]);
        const long dg = green(p) - green(table[i]);
        const long db = blue(p) - blue(table[i]);
        const long d = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// The colour table for a palettised depth and each RGB value's index in it.
struct IndexedColors {
    std::vector<Pixel> table;
    std::unordered_map<Pixel, int> index;
};

IndexedColors chooseColors(const Bitmap& bitmap, int bitsPerPixel) {
    const std::size_t most = std::size_t{1} << bitsPerPixel;
    IndexedColors c;
    // The picture's own table, when it holds every pixel: a loaded picture keeps its table.
    const auto& own = bitmap.palette();
    if (!own.empty() && own.size() <= most) {
        c.table.clear();
        for (std::size_t i = 0; i < own.size(); ++i) {
            c.table.push_back(opaque(own[i]));
            c.index.emplace(opaque(own[i]), static_cast<int>(i));
        }
        const bool all = std::all_of(bitmap.pixels().begin(), bitmap.pixels().end(),
                                     [&](Pixel p) { return c.index.contains(opaque(p)); });
        if (all) return c;
    }
    c = {};
    for (Pixel p : bitmap.pixels()) {
        if (c.index.contains(opaque(p))) continue;
        if (c.table.size() == most) {
            c.table = fixedPalette(bitsPerPixel);
            c.index.clear();
            for (Pixel q : bitmap.pixels())
                if (!c.index.contains(opaque(q))) c.index.emplace(opaque(q), nearest(c.table, q));
            return c;
        }
        c.index.emplace(opaque(p), static_cast<int>(c.table.size()));
        c.table.push_back(opaque(p));
    }
    return c;
}

// The bit masks a 16-bit picture is written with: those it was read with, 5-5-5 for one
// made in memory or read with a layout that is not one run of bits per channel.
std::array<std::uint32_t, 3> sixteenBitMasks(const Bitmap& bitmap) {
    const auto& masks = bitmap.sourceMasks();
    for (std::uint32_t m : masks) {
        if (m == 0 || m > 0xFFFF) return kMasks555;
        const std::uint32_t field = m >> std::countr_zero(m);
        if ((field & (field + 1)) != 0) return kMasks555;
    }
    if ((masks[0] & masks[1]) != 0 || (masks[0] & masks[2]) != 0 || (masks[1] & masks[2]) != 0) return kMasks555;
    return masks;
}

// An 8-bit channel value put into the bits of `mask`, rounded to the nearest step: a value
// read from the same layout comes back as it was.
std::uint32_t intoMask(int value, std::uint32_t mask) {
    const int shift = std::countr_zero(mask);
    const std::uint32_t most = mask >> shift;
    return ((static_cast<std::uint32_t>(value) * most + 127) / 255) << shift;
}

}  // namespace

int writableDepth(int loadedBitsPerPixel) {
    switch (loadedBitsPerPixel) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32: return loadedBitsPerPixel;
    case 2: return 4;
    case 64: return 32;
    default: return 24;
    }
}

BmpBytes writeBmp(const Bitmap& bitmap, int bitsPerPixel) {
    const int bpp = bitsPerPixel;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return {{}, "unsupported bit depth"};
    if (bitmap.empty()) return {{}, "empty picture"};

    IndexedColors colors;
    if (bpp <= 8) colors = chooseColors(bitmap, bpp);
    const std::uint32_t w = static_cast<std::uint32_t>(bitmap.width());
    const std::uint32_t h = static_cast<std::uint32_t>(bitmap.height());
    const std::uint32_t stride = (w * static_cast<std::uint32_t>(bpp) + 31) / 32 * 4;
    const std::uint32_t paletteBytes = static_cast<std::uint32_t>(colors.table.size()) * 4;
    // 16-bit pixels other than 5-5-5 are stored with their masks after the header.
    const std::array<std::uint32_t, 3> masks = bpp == 16 ? sixteenBitMasks(bitmap) : kMasks555;
    const bool bitfields = bpp == 16 && masks != kMasks555;
    const std::uint32_t maskBytes = bitfields ? 12 : 0;
    const std::uint32_t offBits = 14 + 40 + maskBytes + paletteBytes;
    const std::uint32_t imageBytes = stride * h;

    BmpBytes out;
    auto& b = out.bytes;
    b.reserve(offBits + imageBytes);
    b.push_back('B');
    b.push_back('M');
    put32(b, offBits + imageBytes);
    put32(b, 0);
    put32(b, offBits);
    put32(b, 40);
    put32(b, w);
    put32(b, h);  // positive: bottom-up
    put16(b, 1);
    put16(b, static_cast<std::uint32_t>(bpp));
    put32(b, bitfields ? 3 : 0);  // BI_BITFIELDS or BI_RGB
    put32(b, imageBytes);
    put32(b, 2835);  // 72 dpi
    put32(b, 2835);
    put32(b, static_cast<std::uint32_t>(colors.table.size()));
    put32(b, 0);
    if (bitfields) {
        for (std::uint32_t m : masks) put32(b, m);
    }
    for (Pixel p : colors.table) {
        b.push_back(static_cast<std::uint8_t>(blue(p)));
        b.push_back(static_cast<std::uint8_t>(green(p)));
        b.push_back(static_cast<std::uint8_t>(red(p)));
        b.push_back(0);
    }
    for (int y = bitmap.height() - 1; y >= 0; --y) {
        const auto row = bitmap.row(y);
        const std::size_t start = b.size();
        if (bpp <= 8) {
            std::uint32_t acc = 0;
            int bits = 0;
            for (Pixel p : row) {
                acc = (acc << bpp) | static_cast<std::uint32_t>(colors.index.at(opaque(p)));
                bits += bpp;
                if (bits == 8) {
                    b.push_back(static_cast<std::uint8_t>(acc));
                    acc = 0;
                    bits = 0;
                }
            }
            if (bits > 0) b.push_back(static_cast<std::uint8_t>(acc << (8 - bits)));
        } else {
            for (Pixel p : row) {
                if (bitfields) {
                    put16(b, intoMask(red(p), masks[0]) | intoMask(green(p), masks[1]) | intoMask(blue(p), masks[2]));
                } else if (bpp == 16) {
                    put16(b,
                          static_cast<std::uint32_t>(((red(p) >> 3) << 10) | ((green(p) >> 3) << 5) | (blue(p) >> 3)));
                } else {
                    b.push_back(static_cast<std::uint8_t>(blue(p)));
                    b.push_back(static_cast<std::uint8_t>(green(p)));
                    b.push_back(static_cast<std::uint8_t>(red(p)));
                    if (bpp == 32) b.push_back(static_cast<std::uint8_t>(alpha(p)));
                }
            }
        }
        b.resize(start + stride, 0);
    }
    return out;
}

}  // namespace gfx
