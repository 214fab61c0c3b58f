// The BMP reader. It first turns the headers into one description (size, depth, coding,
// masks, colour table, where the pixels start), checks every number of it against the file's
// real length and against the caller's pixel budget, and only then allocates and decodes. All offsets are
// 64-bit and compared with the data size before each access, so no header value can make a
// read leave the buffer.
#include <algorithm>
#include <bit>
#include <limits>

#include "gfx/bmp.h"
#include "gfx/bmp_format.h"

namespace gfx {

namespace {

using bmp_format::kBiAlphaBitfields;
using bmp_format::kBiBitfields;
using bmp_format::kBiJpeg;
using bmp_format::kBiPng;
using bmp_format::kBiRgb;
using bmp_format::kBiRle4;
using bmp_format::kBiRle8;
// OS/2 2.x reuses 3 and 4 for its own codings.
constexpr std::uint32_t kOs2Huffman = 3;
constexpr std::uint32_t kOs2Rle24 = 4;

constexpr std::int64_t kFileHeaderSize = bmp_format::kFileHeaderSize;

enum class Coding { Plain, Bitfields, Rle8, Rle4, Rle24 };

class Bytes {
public:
    explicit Bytes(std::span<const std::uint8_t> data) : data_(data) {}
    [[nodiscard]] std::int64_t size() const { return static_cast<std::int64_t>(data_.size()); }
    [[nodiscard]] bool has(std::int64_t offset, std::int64_t count) const {
        return offset >= 0 && count >= 0 && offset <= size() && count <= size() - offset;
    }
    // Callers check has() first.
    [[nodiscard]] std::uint8_t u8(std::int64_t at) const { return data_[static_cast<std::size_t>(at)]; }
    [[nodiscard]] std::uint32_t u16(std::int64_t at) const { return u8(at) | (std::uint32_t{u8(at + 1)} << 8); }
    [[nodiscard]] std::uint32_t u32(std::int64_t at) const { return u16(at) | (u16(at + 2) << 16); }
    [[nodiscard]] std::int32_t i32(std::int64_t at) const { return static_cast<std::int32_t>(u32(at)); }

private:
    std::span<const std::uint8_t> data_;
};

// One channel of a bit-field pixel: where it sits and how to scale it to 8 bits.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint64_t max = 0;  // largest value of the field, 0 for an absent channel

    [[nodiscard]] int value(std::uint32_t pixel) const {
        if (max == 0) return 0;
        const std::uint64_t v = (pixel & mask) >> shift;
        return static_cast<int>((v * 255 + max / 2) / max);
    }
};

[[nodiscard]] std::optional<Channel> channelOf(std::uint32_t mask) {
    Channel c;
    c.mask = mask;
    if (mask == 0) return c;
    c.shift = std::countr_zero(mask);
    const std::uint64_t field = std::uint64_t{mask} >> c.shift;
    if ((field & (field + 1)) != 0) return std::nullopt;  // not one run of bits
    c.max = field;
    return c;
}

struct Layout {
    std::int64_t width = 0;
    std::int64_t height = 0;
    bool topDown = false;
    int bitsPerPixel = 0;
    Coding coding = Coding::Plain;
    std::uint32_t masks[4] = {0, 0, 0, 0};  // red, green, blue, alpha
    bool hasAlpha = false;
    std::vector<Pixel> palette;
    std::int64_t pixelOffset = 0;
};

BmpResult refuse(std::string why) { return {std::nullopt, std::move(why)}; }

// What the headers say beyond the layout, while they are read: the file header's start of
// the pixels and the info header's size, family, coding and colour count.
struct Headers {
    std::int64_t pixelOffset = 0;  // bfOffBits
    std::int64_t size = 0;         // of the info header
    bool core = false;             // OS/2 1.x, 12 bytes
    bool os2 = false;              // OS/2 2.x, 16 to 64 bytes other than the Windows sizes
    std::uint32_t compression = kBiRgb;
    std::int64_t colorsUsed = 0;
    std::int64_t maskBytes = 0;  // bit masks that follow an info header shorter than 52 bytes
};

// One step of the headers' read: the file, the pixel budget, what the headers said so far and
// the layout being filled.
struct LayoutRead {
    const Bytes& in;
    std::int64_t maxPixels;
    Headers headers;
    Layout& out;
};

constexpr std::int64_t kInfoHeaderAt = kFileHeaderSize;

// The signature, and an info header of a known size that the file holds whole.
std::string checkSignatureAndHeaderSize(LayoutRead& r) {
    const Bytes& in = r.in;
    Headers& headers = r.headers;
    if (!in.has(0, kFileHeaderSize + 4)) return "file too short for a BMP header";
    if (in.u8(0) != 'B' || in.u8(1) != 'M') return "not a BMP file";
    headers.pixelOffset = in.u32(10);
    headers.size = in.u32(14);
    const std::int64_t size = headers.size;
    headers.core = size == 12;
    const bool windows = size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
    headers.os2 = !windows && size >= 16 && size <= 64 && size % 4 == 0;
    if (!headers.core && !windows && !headers.os2) return "unknown BMP header size";
    if (!in.has(kInfoHeaderAt, size)) return "truncated BMP header";
    return {};
}

// Width, height, planes and depth from the header's family; one plane, a positive width, a
// height other than zero (negative for a top-down picture), and no more pixels than the budget.
std::string readSizeWithinBudget(LayoutRead& r) {
    const Bytes& in = r.in;
    Headers& headers = r.headers;
    Layout& out = r.out;
    const std::int64_t h = kInfoHeaderAt;
    std::uint32_t planes = 0;
    if (headers.core) {
        out.width = in.u16(h + 4);
        out.height = in.u16(h + 6);
        planes = in.u16(h + 8);
        out.bitsPerPixel = static_cast<int>(in.u16(h + 10));
    } else {
        out.width = in.i32(h + 4);
        out.height = in.i32(h + 8);
        planes = in.u16(h + 12);
        out.bitsPerPixel = static_cast<int>(in.u16(h + 14));
        // Short OS/2 2.x headers end early; the fields they leave out are zero.
        if (headers.size >= 20) headers.compression = in.u32(h + 16);
        if (headers.size >= 36) headers.colorsUsed = in.u32(h + 32);
    }
    if (planes != 1) return "BMP plane count is not 1";
    if (out.width <= 0) return "BMP width is not positive";
    if (out.height == 0) return "BMP height is zero";
    if (out.height < 0) {
        out.topDown = true;
        out.height = -out.height;
    }
    // Both are below 2^31, so the product cannot overflow.
    if (out.width * out.height > r.maxPixels) return kBmpOverBudget;
    return {};
}

// The coding the compression field names (OS/2 2.x reads 3 and 4 as its own), with the bit
// masks of a bit-field picture, inside the header or right after it; a compressed picture is
// never top-down.
std::string readCodingAndMasks(LayoutRead& r) {
    const Bytes& in = r.in;
    Headers& headers = r.headers;
    Layout& out = r.out;
    const std::int64_t h = kInfoHeaderAt;
    if (headers.os2 && headers.compression == kOs2Huffman) return "OS/2 Huffman coding is not supported";
    if (headers.os2 && headers.compression == kOs2Rle24) {
        out.coding = Coding::Rle24;
    } else {
        switch (headers.compression) {
        case kBiRgb: out.coding = Coding::Plain; break;
        case kBiRle8: out.coding = Coding::Rle8; break;
        case kBiRle4: out.coding = Coding::Rle4; break;
        case kBiBitfields:
        case kBiAlphaBitfields: {
            out.coding = Coding::Bitfields;
            const int count = headers.compression == kBiAlphaBitfields ? 4 : 3;
            std::int64_t at = h + 40;
            // From 52 bytes on the masks are part of the header; before, they follow it.
            if (headers.size < 52) {
                at = h + headers.size;
                headers.maskBytes = 4 * count;
                if (!in.has(at, headers.maskBytes)) return "truncated BMP colour masks";
            }
            for (int i = 0; i < count; ++i) out.masks[i] = in.u32(at + 4 * i);
            if (headers.size >= 56) out.masks[3] = in.u32(h + 52);
            break;
        }
        case kBiJpeg: return "JPEG in BMP is not supported";
        case kBiPng: return "PNG in BMP is not supported";
        default: return "unknown BMP compression";
        }
    }
    if (out.topDown && out.coding != Coding::Plain && out.coding != Coding::Bitfields)
        return "compressed BMP cannot be top-down";
    return {};
}

// A depth the coding has.
std::string checkDepthOfCoding(LayoutRead& r) {
    const int bpp = r.out.bitsPerPixel;
    switch (r.out.coding) {
    case Coding::Plain:
        if (bpp != 1 && bpp != 2 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
            return "unsupported BMP bit depth";
        break;
    case Coding::Bitfields:
        if (bpp != 16 && bpp != 32) return "bit fields need 16 or 32 bits per pixel";
        break;
    case Coding::Rle8:
        if (bpp != 8) return "RLE8 needs 8 bits per pixel";
        break;
    case Coding::Rle4:
        if (bpp != 4) return "RLE4 needs 4 bits per pixel";
        break;
    case Coding::Rle24:
        if (bpp != 24) return "RLE24 needs 24 bits per pixel";
        break;
    }
    return {};
}

// Plain 16- and 32-bit pictures read as bit fields of their fixed masks (5-5-5, and 8-8-8
// whose fourth byte is not alpha); a picture has alpha when it has an alpha mask.
std::string setImpliedMasks(LayoutRead& r) {
    Layout& out = r.out;
    if (out.coding == Coding::Plain && out.bitsPerPixel == 16) {
        out.coding = Coding::Bitfields;
        out.masks[0] = 0x7C00;
        out.masks[1] = 0x03E0;
        out.masks[2] = 0x001F;
    } else if (out.coding == Coding::Plain && out.bitsPerPixel == 32) {
        out.coding = Coding::Bitfields;
        out.masks[0] = 0x00FF0000;
        out.masks[1] = 0x0000FF00;
        out.masks[2] = 0x000000FF;
        out.masks[3] = 0;
    }
    out.hasAlpha = out.coding == Coding::Bitfields && out.masks[3] != 0;
    return {};
}

// The pixels start after the headers and masks; a palettised picture's colour table lies
// between, as many entries as it says (all its depth holds when it says none or too many),
// cut to what fits before the pixels, at least one, all inside the file.
std::string readColourTable(LayoutRead& r) {
    const Bytes& in = r.in;
    const Headers& headers = r.headers;
    Layout& out = r.out;
    const std::int64_t paletteStart = kInfoHeaderAt + headers.size + headers.maskBytes;
    if (headers.pixelOffset < paletteStart) return "BMP pixel data overlaps its headers";
    out.pixelOffset = headers.pixelOffset;
    if (out.bitsPerPixel > 8) return {};
    const std::int64_t entrySize = headers.core ? 3 : 4;
    const std::int64_t most = std::int64_t{1} << out.bitsPerPixel;
    std::int64_t count = headers.colorsUsed == 0 || headers.colorsUsed > most ? most : headers.colorsUsed;
    // A table cut short by the start of the pixels (old OS/2 files) holds what fits.
    count = std::min(count, (headers.pixelOffset - paletteStart) / entrySize);
    if (count == 0) return "palettised BMP without a colour table";
    if (!in.has(paletteStart, count * entrySize)) return "truncated BMP colour table";
    out.palette.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        const std::int64_t at = paletteStart + i * entrySize;
        out.palette.push_back(rgb(in.u8(at + 2), in.u8(at + 1), in.u8(at)));
    }
    return {};
}

// Reads the headers into `out`, step by step, each step checking what it reads before the
// next relies on it; an empty text on success, the first refusal's reason otherwise.
std::string readLayout(const Bytes& in, std::int64_t maxPixels, Layout& out) {
    using Step = std::string (*)(LayoutRead&);
    static constexpr Step kSteps[] = {
        checkSignatureAndHeaderSize, readSizeWithinBudget, readCodingAndMasks,
        checkDepthOfCoding,          setImpliedMasks,      readColourTable,
    };
    LayoutRead read{in, maxPixels, {}, out};
    for (const Step step : kSteps) {
        if (std::string why = step(read); !why.empty()) return why;
    }
    return {};
}

Pixel paletteColor(const std::vector<Pixel>& palette, unsigned index) {
    return index < palette.size() ? palette[index] : rgb(0, 0, 0);
}

std::int64_t plainStride(const Layout& l) { return (l.width * l.bitsPerPixel + 31) / 32 * 4; }

// The bytes of an uncompressed picture's rows. The final row's padding may be missing; its
// pixels may not.
std::int64_t plainBytes(const Layout& l) {
    return plainStride(l) * (l.height - 1) + (l.width * l.bitsPerPixel + 7) / 8;
}

// Checked before the picture is allocated, so that a short file cannot claim a huge picture.
bool plainDataFits(const Bytes& in, const Layout& l) { return in.has(l.pixelOffset, plainBytes(l)); }

std::string decodePlain(const Bytes& in, const Layout& l, Bitmap& out) {
    const std::int64_t stride = plainStride(l);

    Channel channels[4];
    if (l.coding == Coding::Bitfields) {
        for (int i = 0; i < 4; ++i) {
            const auto c = channelOf(l.masks[i]);
            if (!c) return "BMP colour mask is not contiguous";
            channels[i] = *c;
        }
    }
    const int w = static_cast<int>(l.width);
    for (std::int64_t r = 0; r < l.height; ++r) {
        const std::int64_t at = l.pixelOffset + r * stride;
        const int y = static_cast<int>(l.topDown ? r : l.height - 1 - r);
        auto row = out.row(y);
        switch (l.bitsPerPixel) {
        case 1:
        case 2:
        case 4:
        case 8: {
            const int bpp = l.bitsPerPixel;
            const unsigned valueMask = (1u << bpp) - 1;
            for (int x = 0; x < w; ++x) {
                const std::int64_t bit = std::int64_t{x} * bpp;
                const unsigned byte = in.u8(at + bit / 8);
                const unsigned index = (byte >> (8 - bpp - static_cast<int>(bit % 8))) & valueMask;
                row[static_cast<std::size_t>(x)] = paletteColor(l.palette, index);
            }
            break;
        }
        case 24:
            for (int x = 0; x < w; ++x) {
                const std::int64_t p = at + std::int64_t{x} * 3;
                row[static_cast<std::size_t>(x)] = rgb(in.u8(p + 2), in.u8(p + 1), in.u8(p));
            }
            break;
        default: {  // 16 or 32 bits with masks
            const int bytes = l.bitsPerPixel / 8;
            for (int x = 0; x < w; ++x) {
                const std::int64_t p = at + std::int64_t{x} * bytes;
                const std::uint32_t v = bytes == 2 ? in.u16(p) : in.u32(p);
                const int a = l.hasAlpha ? channels[3].value(v) : 0xFF;
                row[static_cast<std::size_t>(x)] =
                    argb(a, channels[0].value(v), channels[1].value(v), channels[2].value(v));
            }
            break;
        }
        }
    }
    return {};
}

// RLE8, RLE4 and OS/2 RLE24. A pixel, delta or line step above the top row is an error, as
// is a stream that ends without its end-of-bitmap code.
std::string decodeRle(const Bytes& in, const Layout& l, Bitmap& out) {
    const std::int64_t w = l.width;
    const std::int64_t h = l.height;
    std::int64_t x = 0;
    std::int64_t line = 0;  // counted from the bottom, as the stream runs
    std::int64_t p = l.pixelOffset;
    // Pixels right of the picture are dropped, as the platform does: common encoders code a
    // row's padding as pixels. Only rows above the picture are an error.
    auto put = [&](Pixel c) {
        if (line >= h) return false;
        if (x < w) out.setPixel(static_cast<int>(x), static_cast<int>(h - 1 - line), c);
        ++x;
        return true;
    };
    auto indexed = [&](unsigned index) { return paletteColor(l.palette, index); };
    constexpr const char* kPast = "RLE data runs past the picture";
    for (;;) {
        if (!in.has(p, 2)) return "RLE data ends without end-of-bitmap";
        const unsigned count = in.u8(p);
        const unsigned code = in.u8(p + 1);
        p += 2;
        if (count > 0) {
            if (l.coding == Coding::Rle24) {
                if (!in.has(p, 2)) return "truncated RLE data";
                const Pixel c = rgb(in.u8(p + 1), in.u8(p), static_cast<int>(code));
                p += 2;
                for (unsigned i = 0; i < count; ++i)
                    if (!put(c)) return kPast;
            } else if (l.coding == Coding::Rle8) {
                for (unsigned i = 0; i < count; ++i)
                    if (!put(indexed(code))) return kPast;
            } else {
                for (unsigned i = 0; i < count; ++i)
                    if (!put(indexed(i % 2 == 0 ? code >> 4 : code & 0x0F))) return kPast;
            }
            continue;
        }
        if (code == 0) {  // end of line
            x = 0;
            ++line;
            if (line > h) return kPast;
        } else if (code == 1) {  // end of bitmap
            return {};
        } else if (code == 2) {  // delta
            if (!in.has(p, 2)) return "truncated RLE data";
            x += in.u8(p);
            line += in.u8(p + 1);
            p += 2;
            if (line > h) return kPast;
        } else {  // a literal run of `code` pixels, padded to a 16-bit boundary
            std::int64_t bytes = code;
            if (l.coding == Coding::Rle4) bytes = (code + 1) / 2;
            if (l.coding == Coding::Rle24) bytes = std::int64_t{code} * 3;
            if (!in.has(p, bytes)) return "truncated RLE data";
            for (unsigned i = 0; i < code; ++i) {
                Pixel c = 0;
                if (l.coding == Coding::Rle8) {
                    c = indexed(in.u8(p + i));
                } else if (l.coding == Coding::Rle4) {
                    const unsigned byte = in.u8(p + i / 2);
                    c = indexed(i % 2 == 0 ? byte >> 4 : byte & 0x0F);
                } else {
                    const std::int64_t q = p + std::int64_t{i} * 3;
                    c = rgb(in.u8(q + 2), in.u8(q + 1), in.u8(q));
                }
                if (!put(c)) return kPast;
            }
            p += bytes + (bytes & 1);
        }
    }
}

// The most bytes an RLE stream of the picture may take: a run of one pixel (two bytes, four
// for RLE24) for every pixel of each row and a few past its end (encoders code a row's
// padding as pixels), an end of line for each row, and the end of the picture.
std::int64_t rleBound(const Layout& l) {
    const std::int64_t perPixel = l.coding == Coding::Rle24 ? 4 : 2;
    return perPixel * (l.width + 32) * l.height + 2 * (l.height + 1);
}

bool isRle(const Layout& l) {
    return l.coding == Coding::Rle8 || l.coding == Coding::Rle4 || l.coding == Coding::Rle24;
}

}  // namespace

BmpExtent bmpExtent(std::span<const std::uint8_t> head, PixelBudget budget) {
    const Bytes in(head.first(std::min(head.size(), kBmpHeadBytes)));
    Layout layout;
    const std::int64_t maxPixels = std::min(budget.maxPixels, kMaxPixels);
    if (std::string why = readLayout(in, maxPixels, layout); !why.empty()) return {0, std::move(why)};
    const std::int64_t body = isRle(layout) ? rleBound(layout) : plainBytes(layout);
    return {static_cast<std::uint64_t>(layout.pixelOffset + body), {}};
}

BmpResult readBmp(std::span<const std::uint8_t> data, PixelBudget budget) {
    const Bytes in(data);
    Layout layout;
    const std::int64_t maxPixels = std::min(budget.maxPixels, kMaxPixels);
    if (std::string why = readLayout(in, maxPixels, layout); !why.empty()) return refuse(std::move(why));

    const bool rle = isRle(layout);
    if (!rle && !plainDataFits(in, layout)) return refuse("truncated BMP pixel data");
    // Pixels an RLE stream never reaches show colour table entry 0, as in a zeroed DIB.
    const Pixel background = rle && !layout.palette.empty() ? layout.palette[0] : rgb(0, 0, 0);
    Bitmap bitmap(static_cast<int>(layout.width), static_cast<int>(layout.height), background);
    const std::string why = rle ? decodeRle(in, layout, bitmap) : decodePlain(in, layout, bitmap);
    if (!why.empty()) return refuse(why);
    bitmap.setSourceFormat(layout.bitsPerPixel, std::move(layout.palette));
    if (layout.bitsPerPixel == 16) bitmap.setSourceMasks({layout.masks[0], layout.masks[1], layout.masks[2]});
    return {std::move(bitmap), {}};
}

}  // namespace gfx
