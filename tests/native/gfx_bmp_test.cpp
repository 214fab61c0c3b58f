// The BMP reader on files built byte by byte (the variants and damages a real file can have,
// each in a table row that names it) and the writer: its file layout, its choice of colour
// table, and write-then-read round trips at every depth.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <functional>
#include <set>

#include "bmp_bombs.h"
#include "gfx/bmp.h"

namespace {

using gfx::Bitmap;
using gfx::Pixel;
using gfx::rgb;
using Bytes = std::vector<std::uint8_t>;

// The low byte goes first, as BMP fields are little-endian, and bits above the sixteenth are
// dropped. put32 relies on this for both of its halves, so 0x11223344 comes out as 44 33 22 11.
void put16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(Bytes& b, std::uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
// Overwrites four bytes in place and never grows the vector, so at + 3 must already lie inside it.
// build() fills in sizes with it once they are known, and the damage rows change header fields
// with it.
void set32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}
void set16(Bytes& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// A BMP file put together from its parts. headerSize 12 writes the core header and 3-byte
// colour entries; otherwise the fields of the Windows header up to headerSize, then `masks`
// after the header when the header is 40 bytes, the colour table and the pixel bytes as given.
struct FileLayout {
    std::uint32_t headerSize = 40;
    std::int32_t width = 2;
    // Negative for a top-down file. The sign goes into the file through a cast to unsigned, which
    // keeps the two's complement bits.
    std::int32_t height = 2;
    std::uint32_t bitsPerPixel = 24;
    std::uint32_t compression = 0;
    // Written as given and never checked against the palette, so a row can declare 0xFFFFFFFF
    // colours and supply two.
    std::uint32_t colorsUsed = 0;
    std::vector<std::uint32_t> masks;  // red, green, blue[, alpha]
    std::vector<Pixel> palette;
    // Rows in file order with their padding already included; build() adds none. For a positive
    // height the first row here is the bottom one.
    Bytes pixels;
};

// Byte offsets in the result, which the tests below use to damage or check a file: pixel offset
// 10, header size 14, and for a header other than the 12-byte one width 18, height 22, planes 26,
// depth 28, compression 30. Such a 40-byte header ends at 54, where the masks or the colour table
// begin.
Bytes build(const FileLayout& s) {
    Bytes b;
    b.push_back('B');
    b.push_back('M');
    put32(b, 0);  // file size, set below
    put32(b, 0);
    put32(b, 0);  // pixel offset, set below
    put32(b, s.headerSize);
    // The core header has 16-bit dimensions and no room for compression, a colour count or masks,
    // so those fields of the layout are ignored here.
    if (s.headerSize == 12) {
        put16(b, static_cast<std::uint32_t>(s.width));
        put16(b, static_cast<std::uint32_t>(s.height));
        put16(b, 1);
        put16(b, s.bitsPerPixel);
    } else {
        // The fields after the size field are collected apart from the file so that one resize can
        // cut them or extend them to any header length.
        Bytes h;
        put32(h, static_cast<std::uint32_t>(s.width));
        put32(h, static_cast<std::uint32_t>(s.height));
        put16(h, 1);
        put16(h, s.bitsPerPixel);
        put32(h, s.compression);
        put32(h, static_cast<std::uint32_t>(s.pixels.size()));
        put32(h, 2835);
        put32(h, 2835);
        put32(h, s.colorsUsed);
        put32(h, 0);
        // All four mask slots are filled, with zero for a mask the layout lacks. Under a 40-byte
        // header they are zero too and the resize below cuts them off again.
        for (std::uint32_t i = 0; i < 4; ++i) put32(h, s.headerSize > 40 && i < s.masks.size() ? s.masks[i] : 0);
        // The size field is already in the file, hence the 4. A 16-byte header keeps 12 bytes,
        // just width, height, planes and depth; a 40-byte one keeps 36 and loses the mask slots; a
        // 124-byte one is padded with zeros to 120.
        h.resize(s.headerSize - 4, 0);
        b.insert(b.end(), h.begin(), h.end());
        // Writes as many masks as the layout holds: three for compression 3, four for the row that
        // uses compression 6 with alpha.
        if (s.headerSize == 40)
            for (auto m : s.masks) put32(b, m);
    }
    for (Pixel p : s.palette) {
        b.push_back(static_cast<std::uint8_t>(gfx::blue(p)));
        b.push_back(static_cast<std::uint8_t>(gfx::green(p)));
        b.push_back(static_cast<std::uint8_t>(gfx::red(p)));
        // Entries after the core header are three bytes long, after the other headers four, the
        // last of them zero.
        if (s.headerSize != 12) b.push_back(0);
    }
    // Must come after the header, masks and colour table and before the pixels, because the
    // current size is the pixel offset. A 40-byte header with two colours gives 14 + 40 + 8 = 62.
    set32(b, 10, static_cast<std::uint32_t>(b.size()));
    b.insert(b.end(), s.pixels.begin(), s.pixels.end());
    set32(b, 2, static_cast<std::uint32_t>(b.size()));
    return b;
}

// A refused file is recorded as a failure without ending the test, and an empty bitmap is returned
// in place of the missing one. Callers that index pixels should therefore assert the size first.
Bitmap read(const Bytes& file) {
    auto r = gfx::readBmp(file, gfx::kThemeBitmapBudget);
    EXPECT_TRUE(r.ok()) << r.error;
    return r.ok() ? *r.bitmap : Bitmap();
}

// Takes the pixels in reading order, top row first, whatever order a file stores them in. The list
// must hold at least w * h pixels, since the iterator is not checked against its end.
Bitmap pictureOf(int w, int h, std::initializer_list<Pixel> topDownPixels) {
    Bitmap b(w, h);
    auto it = topDownPixels.begin();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.setPixel(x, y, *it++);
    return b;
}

const Pixel R = rgb(255, 0, 0), G = rgb(0, 255, 0), B = rgb(0, 0, 255), W = rgb(255, 255, 255), K = rgb(0, 0, 0);

// The expected pixels are worked out by hand from the bytes. In the 2-bit row 0x1B is 00 01 10 11,
// indexes 0 to 3, and the top two bits of 0x40 give index 1 for the fifth pixel. In the 10-bit row
// the bytes form 0x200003FF: red is 512 of 1023, which scales to 127.6 and rounds to 128, green is
// 0 and blue is 1023, giving 255.
TEST(BmpRead, UncompressedVariants) {
    struct Row {
        const char* name;
        FileLayout layout;
        // Top row first, so the same bytes give two different pictures: the bottom-up row expects
        // B W above R G, the top-down one R G above B W.
        Bitmap expected;
        // The depth the bitmap must report after reading, which is the file's own depth and not
        // that of the pixels in memory.
        int depth;
    };
    // clang-format off
    const Row rows[] = {
        {"24-bit bottom-up, rows padded", {40, 2, 2, 24, 0, 0, {}, {}, {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0}},
         pictureOf(2, 2, {B, W, R, G}), 24},
        {"24-bit top-down", {40, 2, -2, 24, 0, 0, {}, {}, {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0}},
         pictureOf(2, 2, {R, G, B, W}), 24},
        {"24-bit core header", {12, 1, 2, 24, 0, 0, {}, {}, {0, 0, 255, 0, 255, 0, 0, 0}}, pictureOf(1, 2, {B, R}), 24},
        {"1-bit core header, 3-byte colours", {12, 3, 1, 1, 0, 0, {}, {K, W}, {0xA0, 0, 0, 0}}, pictureOf(3, 1, {W, K, W}), 1},
        {"1-bit top-down, 9 wide", {40, 9, -2, 1, 0, 2, {}, {R, G}, {0xFF, 0x80, 0, 0, 0x00, 0x00, 0, 0}},
         pictureOf(9, 2, {G, G, G, G, G, G, G, G, G, R, R, R, R, R, R, R, R, R}), 1},
        {"2-bit", {40, 5, 1, 2, 0, 4, {}, {K, R, G, B}, {0x1B, 0x40, 0, 0}}, pictureOf(5, 1, {K, R, G, B, R}), 2},
        {"4-bit odd width", {40, 3, 1, 4, 0, 3, {}, {K, R, G}, {0x12, 0x00, 0, 0}}, pictureOf(3, 1, {R, G, K}), 4},
        {"8-bit index past the table is black", {40, 2, 1, 8, 0, 2, {}, {W, R}, {1, 200, 0, 0}}, pictureOf(2, 1, {R, K}), 8},
        {"8-bit colour count larger than the table it has room for",
         {40, 1, 1, 8, 0, 0xFFFFFFFF, {}, {W, R}, {1, 0, 0, 0}}, pictureOf(1, 1, {R}), 8},
        {"16-bit 5-5-5 by default", {40, 2, 1, 16, 0, 0, {}, {}, {0x00, 0x7C, 0xFF, 0x7F}}, pictureOf(2, 1, {R, W}), 16},
        {"16-bit 5-6-5 masks after the header", {40, 2, 1, 16, 3, 0, {0xF800, 0x07E0, 0x001F}, {}, {0xE0, 0x07, 0x1F, 0x00}},
         pictureOf(2, 1, {G, B}), 16},
        {"16-bit 5-6-5 masks in a 108-byte header", {108, 1, 1, 16, 3, 0, {0xF800, 0x07E0, 0x001F}, {}, {0x00, 0xF8, 0, 0}},
         pictureOf(1, 1, {R}), 16},
        {"32-bit plain ignores its fourth byte", {40, 1, 1, 32, 0, 0, {}, {}, {3, 2, 1, 0x40}}, pictureOf(1, 1, {rgb(1, 2, 3)}),
         32},
        {"32-bit alpha mask in a 124-byte header",
         {124, 1, 1, 32, 3, 0, {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}, {}, {3, 2, 1, 0x40}},
         pictureOf(1, 1, {0x40010203u}), 32},
        {"32-bit alpha bit fields after a 40-byte header",
         {40, 1, 1, 32, 6, 0, {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000}, {}, {3, 2, 1, 0x80}},
         pictureOf(1, 1, {0x80030201u}), 32},
        {"32-bit 10-bit channels scale to 8 bits", {40, 1, 1, 32, 3, 0, {0x3FF00000, 0x000FFC00, 0x000003FF}, {},
                                                     {0xFF, 0x03, 0x00, 0x20}},
         pictureOf(1, 1, {rgb(128, 0, 255)}), 32},
        {"16-bit one-bit green, absent blue", {40, 1, 1, 16, 3, 0, {0x00FE, 0x0001, 0}, {}, {0xFF, 0x00}},
         pictureOf(1, 1, {rgb(255, 255, 0)}), 16},
        {"OS/2 2.x 16-byte header", {16, 1, 1, 8, 0, 0, {}, std::vector<Pixel>(256, G), {5, 0, 0, 0}}, pictureOf(1, 1, {G}), 8},
    };
    // clang-format on
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto r = gfx::readBmp(build(row.layout), gfx::kThemeBitmapBudget);
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_TRUE(r.bitmap->samePixels(row.expected));
        // Repeats the comparison pixel by pixel so that a failure names the position and both
        // colours, which samePixels cannot do.
        for (int y = 0; y < row.expected.height(); ++y)
            for (int x = 0; x < row.expected.width(); ++x)
                EXPECT_EQ(r.bitmap->pixel(x, y), row.expected.pixel(x, y)) << x << "," << y;
        EXPECT_EQ(r.bitmap->bitsPerPixel(), row.depth);
        if (row.depth <= 8) {
            // The table must hold the entries really present, not the number declared. The row
            // that claims 0xFFFFFFFF colours has room for two before its pixel offset, so two are
            // expected.
            EXPECT_EQ(r.bitmap->palette().size(),
                      std::min<std::size_t>(row.layout.palette.size(), std::size_t{1} << row.depth));
        }
    }
}

TEST(BmpRead, RleVariants) {
    // Colour 0 appears nowhere else in the palette, so a pixel the stream skipped cannot be
    // mistaken for one it painted black.
    const std::vector<Pixel> palette = {rgb(9, 9, 9), R, G, B};
    struct Row {
        const char* name;
        std::uint32_t bpp;
        std::uint32_t compression;
        int width, height;
        // Codes run from the bottom row upwards while the expected pixels start at the top. In the
        // delta row, 1 1 paints the bottom left pixel with colour 1, 0 2 2 1 moves from x = 1 two
        // right and one up, and 1 2 paints x = 3 of the top row with colour 2. That is the fourth
        // expected pixel.
        Bytes stream;
        std::vector<Pixel> expectedTopDown;
    };
    const Pixel Z = rgb(9, 9, 9);  // colour 0, the colour of pixels the stream skips
    // clang-format off
    const Row rows[] = {
        {"RLE8 runs and end of line", 8, 1, 3, 2, {2, 1, 1, 2, 0, 0, 3, 3, 0, 1}, {B, B, B, R, R, G}},
        {"RLE8 literal padded to a word", 8, 1, 3, 1, {0, 3, 1, 2, 3, 0, 0, 1}, {R, G, B}},
        {"RLE8 delta leaves colour 0", 8, 1, 4, 2, {1, 1, 0, 2, 2, 1, 1, 2, 0, 1}, {Z, Z, Z, G, R, Z, Z, Z}},
        {"RLE8 early end of bitmap", 8, 1, 2, 2, {1, 3, 0, 1}, {Z, Z, B, Z}},
        // Encoders such as ImageMagick code a row's padding as pixels; they are dropped.
        {"RLE8 run past the row end is clipped", 8, 1, 2, 2, {3, 1, 0, 0, 1, 2, 0, 1}, {G, Z, R, R}},
        {"RLE8 literal past the row end is clipped", 8, 1, 2, 1, {0, 3, 1, 2, 3, 0, 0, 1}, {R, G}},
        {"RLE8 delta past the right edge drops the rest of its line", 8, 1, 2, 2, {0, 2, 5, 0, 1, 1, 0, 0, 1, 2, 0, 1},
         {G, Z, Z, Z}},
        {"RLE4 alternating run", 4, 2, 5, 1, {5, 0x12, 0, 1}, {R, G, R, G, R}},
        {"RLE4 odd literal", 4, 2, 3, 1, {0, 3, 0x31, 0x20, 0, 1}, {B, R, G}},
    };
    // clang-format on
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FileLayout s{40, row.width, row.height, row.bpp, row.compression, 4, {}, palette, row.stream};
        const Bitmap b = read(build(s));
        // Fatal, because read() hands back an empty bitmap for a refused file and the loop below
        // would index into it.
        ASSERT_EQ(b.width(), row.width);
        // One running index serves both sides: with width 3, i = 4 is x = 1 in the second row from
        // the top.
        for (int i = 0; i < row.width * row.height; ++i)
            EXPECT_EQ(b.pixel(i % row.width, i / row.width), row.expectedTopDown[static_cast<std::size_t>(i)]) << i;
    }
}

TEST(BmpRead, Os2Rle24) {
    // OS/2 2.x 64-byte header, coding 4: runs and literals of 3-byte pixels.
    FileLayout s{64, 6, 1, 24, 4, 0, {}, {}, {2, 0, 0, 255, 0, 3, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 1}};
    const Bitmap b = read(build(s));
    EXPECT_TRUE(b.samePixels(pictureOf(6, 1, {R, R, B, G, R, K})));
}

// A valid 4x2 8-bit file; each damage below is applied to a fresh copy.
Bytes validFile(std::uint32_t compression = 0) {
    FileLayout s{40, 4, 2, 8, compression, 2, {}, {K, W}, {}};
    // Both forms hold two rows of four pixels. The uncompressed rows are exactly four bytes and
    // need no padding, so cutting a single byte off the file removes a real pixel. The RLE form is
    // a run of four, end of line, a run of four, end of bitmap.
    s.pixels = compression == 1 ? Bytes{4, 1, 0, 0, 4, 0, 0, 1} : Bytes{0, 1, 0, 1, 1, 0, 1, 0};
    return build(s);
}

// Replaces the pixel bytes of validFile() with an RLE stream of its own.
std::function<void(Bytes&)> stream(Bytes replacement) {
    // The bytes are captured by value because the returned function runs later, when the argument
    // is gone.
    return [replacement](Bytes& b) {
        // Keeps the 14-byte file header, the 40-byte header and two 4-byte colour entries, 62
        // bytes in all, and drops the old pixels. The size fields in the headers are not updated
        // and still describe the old stream.
        b.resize(14 + 40 + 8);
        b.insert(b.end(), replacement.begin(), replacement.end());
    };
}

TEST(BmpRead, DamagedAndHostileFilesAreRefused) {
    struct Row {
        const char* name;
        // Picks which form of validFile() the damage is applied to: the stream() rows need 1,
        // since they replace the pixels with RLE codes.
        std::uint32_t compression;
        std::function<void(Bytes&)> damage;
    };
    // clang-format off
    const Row rows[] = {
        {"empty", 0, [](Bytes& b) { b.clear(); }},
        {"file header only", 0, [](Bytes& b) { b.resize(14); }},
        {"wrong signature", 0, [](Bytes& b) { b[1] = 'A'; }},
        {"header size 0", 0, [](Bytes& b) { set32(b, 14, 0); }},
        {"header size 66", 0, [](Bytes& b) { set32(b, 14, 66); }},
        {"header size past the file", 0, [](Bytes& b) { set32(b, 14, 124); }},
        {"header size 4 GiB", 0, [](Bytes& b) { set32(b, 14, 0xFFFFFFFF); }},
        {"zero width", 0, [](Bytes& b) { set32(b, 18, 0); }},
        {"negative width", 0, [](Bytes& b) { set32(b, 18, static_cast<std::uint32_t>(-4)); }},
        {"zero height", 0, [](Bytes& b) { set32(b, 22, 0); }},
        {"most negative height", 0, [](Bytes& b) { set32(b, 22, 0x80000000u); }},
        {"width times height overflows 32 bits", 0, [](Bytes& b) { set32(b, 18, 0x7FFFFFFF); set32(b, 22, 0x7FFFFFFF); }},
        {"huge picture in a tiny file", 0, [](Bytes& b) { set32(b, 18, 60000); set32(b, 22, 60000); }},
        {"just under the cap but no data", 0, [](Bytes& b) { set32(b, 18, 8192); set32(b, 22, 8192); }},
        {"huge RLE picture", 1, [](Bytes& b) { set32(b, 18, 100000); set32(b, 22, 100000); }},
        {"planes 0", 0, [](Bytes& b) { set16(b, 26, 0); }},
        {"depth 0", 0, [](Bytes& b) { set16(b, 28, 0); }},
        {"depth 3", 0, [](Bytes& b) { set16(b, 28, 3); }},
        {"depth 64", 0, [](Bytes& b) { set16(b, 28, 64); }},
        {"unknown compression", 0, [](Bytes& b) { set32(b, 30, 7); }},
        {"JPEG", 0, [](Bytes& b) { set32(b, 30, 4); }},
        {"RLE8 at 4 bits", 1, [](Bytes& b) { set16(b, 28, 4); }},
        {"bit fields at 8 bits", 0, [](Bytes& b) { set32(b, 30, 3); }},
        {"pixel offset past the file", 0, [](Bytes& b) { set32(b, 10, 0xFFFFFFF0u); }},
        {"pixel offset inside the header", 0, [](Bytes& b) { set32(b, 10, 20); }},
        {"pixel offset cuts the colour table to nothing", 0, [](Bytes& b) { set32(b, 10, 54); }},
        {"colour table past the file", 0, [](Bytes& b) { b.resize(60); }},
        {"last row missing", 0, [](Bytes& b) { b.resize(b.size() - 4); }},
        {"last pixel missing", 0, [](Bytes& b) { b.resize(b.size() - 1); }},
        {"RLE top-down", 1, [](Bytes& b) { set32(b, 22, static_cast<std::uint32_t>(-2)); }},
        {"RLE without end of bitmap", 1, stream({4, 1})},
        {"RLE run above the picture", 1, stream({0, 0, 0, 0, 1, 1, 0, 1})},
        {"RLE end of line above the picture", 1, stream({0, 0, 0, 0, 0, 0, 0, 1})},
        {"RLE delta past the top", 1, stream({0, 2, 0, 3, 0, 1})},
        {"RLE delta cut short", 1, stream({0, 2, 0})},
        {"RLE literal cut short", 1, stream({0, 4, 1, 1})},
    };
    // clang-format on
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Bytes file = validFile(row.compression);
        // The file must read before it is damaged. Otherwise a mistake in build() would make each
        // row pass for the wrong reason.
        ASSERT_TRUE(gfx::readBmp(file, gfx::kThemeBitmapBudget).ok());
        row.damage(file);
        const auto r = gfx::readBmp(file, gfx::kThemeBitmapBudget);
        EXPECT_FALSE(r.ok());
        EXPECT_FALSE(r.error.empty());
    }
}

// The budget is the caller's: a picture of exactly the budget's pixels reads, one pixel more
// is refused with the budget's error, whatever the coding and however small the file.
TEST(BmpRead, PixelBudgetIsCheckedBeforeThePictureIsMade) {
    using qim_test::BombKind;
    // The accepted and refused sizes bracket each budget: 2048 x 2048 and 1 x 4194304 are both
    // 4194304 pixels and pass the theme budget, while 1 x 4194305 is one too many. For the icon
    // budget the edge is 1024 x 1024. The tall one-column rows show that the product counts, not
    // either side alone.
    const struct {
        BombKind kind;
        std::int32_t width;
        std::int32_t height;
        gfx::PixelBudget budget;
        bool accepted;
    } rows[] = {
        {BombKind::Rle8, 2048, 2048, gfx::kThemeBitmapBudget, true},
        {BombKind::Rle8, 2049, 2048, gfx::kThemeBitmapBudget, false},
        {BombKind::Rle8, 1, 4194304, gfx::kThemeBitmapBudget, true},
        {BombKind::Rle8, 1, 4194305, gfx::kThemeBitmapBudget, false},
        {BombKind::Rle8, 8192, 8192, gfx::kThemeBitmapBudget, false},
        {BombKind::Rle8, 2048, 2048, gfx::kIconFileBudget, false},
        {BombKind::Rle8, 1024, 1024, gfx::kIconFileBudget, true},
        {BombKind::Rle8, 1024, 1025, gfx::kIconFileBudget, false},
        {BombKind::Rle4, 2048, 2048, gfx::kThemeBitmapBudget, true},
        {BombKind::Rle4, 2048, 2049, gfx::kThemeBitmapBudget, false},
        {BombKind::Rle4, 8192, 8192, gfx::kThemeBitmapBudget, false},
        {BombKind::Rle4, 1025, 1024, gfx::kIconFileBudget, false},
        {BombKind::OneBit, 2048, 2048, gfx::kThemeBitmapBudget, true},
        {BombKind::OneBit, 2049, 2048, gfx::kThemeBitmapBudget, false},
        {BombKind::OneBit, 8192, 8192, gfx::kThemeBitmapBudget, false},
        {BombKind::OneBit, 1024, 1024, gfx::kIconFileBudget, true},
        {BombKind::OneBit, 1024, 1025, gfx::kIconFileBudget, false},
        // Top-down: the height's sign does not get past the budget.
        {BombKind::OneBit, 2048, -2049, gfx::kThemeBitmapBudget, false},
        // A budget past the readers' own limit is held at that limit.
        {BombKind::Rle8, 8192, 8193, gfx::PixelBudget{std::int64_t{1} << 40}, false},
    };
    for (const auto& row : rows) {
        // The rows have no name of their own, so the trace is put together from the values that
        // tell them apart.
        SCOPED_TRACE(std::string(qim_test::bombName(row.kind)) + " " + std::to_string(row.width) + "x" +
                     std::to_string(row.height) + " budget " + std::to_string(row.budget.maxPixels));
        const Bytes file = qim_test::bmpBomb(row.kind, row.width, row.height);
        const auto r = gfx::readBmp(file, row.budget);
        // Fatal, since the branch for accepted rows dereferences the bitmap.
        ASSERT_EQ(r.ok(), row.accepted) << r.error;
        if (row.accepted) {
            EXPECT_EQ(r.bitmap->width(), row.width);
            EXPECT_EQ(r.bitmap->height(), row.height < 0 ? -row.height : row.height);
        } else {
            // The exact error matters: these files are small for the size they declare, and a
            // refusal for missing data would not show that the budget was checked first.
            EXPECT_EQ(r.error, gfx::kBmpOverBudget);
        }
    }
}

TEST(BmpRead, NonContiguousMaskIsRefused) {
    // 0xF00F has two groups of set bits with a gap between them. The other two masks are
    // contiguous and overlap nothing, and the single pixel has its full four-byte row, so the red
    // mask is the only reason to refuse.
    FileLayout s{40, 1, 1, 16, 3, 0, {0xF00F, 0x0F00, 0x00F0}, {}, {0, 0, 0, 0}};
    EXPECT_FALSE(gfx::readBmp(build(s), gfx::kThemeBitmapBudget).ok());
}

TEST(BmpWrite, FileLayoutIsThePlainestOne) {
    const Bitmap b = pictureOf(3, 2, {R, G, B, W, K, R});
    const auto out = gfx::writeBmp(b, 24);
    ASSERT_TRUE(out.ok());
    const auto& f = out.bytes;
    // Each byte is widened to 32 unsigned bits before the shift; left as a byte it would be
    // promoted to int, and shifting a high bit by 24 would reach the sign.
    auto u32 = [&](std::size_t at) {
        return std::uint32_t{f[at]} | std::uint32_t{f[at + 1]} << 8 | std::uint32_t{f[at + 2]} << 16 |
               std::uint32_t{f[at + 3]} << 24;
    };
    EXPECT_EQ(f[0], 'B');
    EXPECT_EQ(f[1], 'M');
    EXPECT_EQ(u32(2), f.size());
    // 14 + 40: the pixels follow the header at once, with neither masks nor a colour table
    // between.
    EXPECT_EQ(u32(10), 54u);
    EXPECT_EQ(u32(14), 40u);
    EXPECT_EQ(u32(18), 3u);
    EXPECT_EQ(u32(22), 2u);             // positive height: bottom-up
    EXPECT_EQ(u32(30), 0u);             // BI_RGB
    EXPECT_EQ(f.size(), 54u + 2 * 12);  // 9 bytes a row padded to 12
    EXPECT_EQ(f[54], 0xFF);             // first stored row is the bottom one, starting with white (BGR)
    EXPECT_EQ(f[57], 0x00);
    EXPECT_EQ(f[60], 0x00);  // then black, then red: B G R = 00 00 FF
    EXPECT_EQ(f[62], 0xFF);
}

TEST(BmpWrite, RefusesWhatItCannotWrite) {
    EXPECT_FALSE(gfx::writeBmp(Bitmap(), 24).ok());
    // Depth 2 belongs in this list although the reader accepts it: the writer has no 2-bit form,
    // which is why writableDepth() turns 2 into 4.
    for (int depth : {0, 2, 3, 15, 64}) EXPECT_FALSE(gfx::writeBmp(Bitmap(1, 1), depth).ok()) << depth;
}

TEST(BmpWrite, RoundTripsAtEveryDepth) {
    // Colours each depth holds exactly: for 16 bits, 5-bit values expanded as the reader does.
    auto five = [](int v) { return (v * 255 + 15) / 31; };
    struct Row {
        int depth;
        std::vector<Pixel> colors;
    };
    std::vector<Pixel> many;
    // Red alone takes all 256 values, so the colours are distinct and fill an 8-bit table
    // completely.
    for (int i = 0; i < 256; ++i) many.push_back(rgb(i, 255 - i, (i * 7) & 0xFF));
    std::vector<Pixel> sixteen;
    // Steps of 17 run from 0 to 255 in sixteen values, which gives sixteen distinct colours for a
    // full 4-bit table.
    for (int i = 0; i < 16; ++i) sixteen.push_back(rgb(i * 17, 0, 255 - i * 17));
    std::vector<Pixel> fiveBit;
    // A 5-bit value is expanded with rounding, for example 16 to (4080 + 15) / 31 = 132. A colour
    // that is not such an expansion would come back changed from a 16-bit file and break the exact
    // comparison.
    for (int v = 0; v < 32; ++v) fiveBit.push_back(rgb(five(v), five(31 - v), five((v * 3) % 32)));
    std::vector<Pixel> full;
    for (int i = 0; i < 1000; ++i) full.push_back(rgb(i % 256, (i * 31) % 256, (i * 97) % 256));
    const Row rows[] = {{1, {R, B}}, {4, sixteen}, {8, many}, {16, fiveBit}, {24, full}, {32, full}};
    for (const auto& row : rows) {
        // The widths fall on both sides of byte and four-byte boundaries, so row padding is
        // exercised. At 1 bit, 8 pixels fill one byte, 9 need two, and 33 need five bytes padded
        // to eight.
        for (int width : {1, 2, 3, 5, 7, 8, 9, 31, 33}) {
            SCOPED_TRACE("depth " + std::to_string(row.depth) + ", width " + std::to_string(width));
            Bitmap b(width, 5);
            std::size_t i = 0;
            // 7 shares no factor with the list lengths 2, 16, 32, 256 and 1000, so the step visits
            // every colour before repeating and neighbouring pixels differ. An index that is off
            // by one then shows up.
            for (Pixel& p : b.pixels()) p = row.colors[(i++ * 7) % row.colors.size()];
            const auto out = gfx::writeBmp(b, row.depth);
            ASSERT_TRUE(out.ok()) << out.error;
            const Bitmap back = read(out.bytes);
            EXPECT_TRUE(back.samePixels(b));
            EXPECT_EQ(back.bitsPerPixel(), row.depth);
        }
    }
}

TEST(BmpWrite, KeepsTheLoadedColourTableAndItsOrder) {
    // A theme bitmap saved again keeps its table, even entries no pixel uses.
    Bitmap b = pictureOf(2, 1, {G, R});
    // White and black are used by no pixel, and green stands last although it is the first pixel's
    // colour. A table rebuilt from the pixels would differ in both size and order.
    b.setSourceFormat(8, {W, R, K, G});
    const Bitmap back = read(gfx::writeBmp(b, 8).bytes);
    EXPECT_EQ(back.palette(), (std::vector<Pixel>{W, R, K, G}));
    EXPECT_TRUE(back.samePixels(b));
    // A table that no longer holds every pixel is replaced by the colours in use.
    b.setPixel(0, 0, B);
    // Blue is missing from the old table, so it cannot be kept. The pixels are now blue and red,
    // hence two entries.
    const Bitmap changed = read(gfx::writeBmp(b, 8).bytes);
    EXPECT_TRUE(changed.samePixels(b));
    EXPECT_EQ(changed.palette().size(), 2u);
}

TEST(BmpWrite, TooManyColoursAreReducedToTheNearestOfAFixedTable) {
    Bitmap b(300, 1);
    // All 300 colours differ: red repeats after 256 pixels, but by then green has moved on by 128.
    // Even the 8-bit table is too small, so each of the three depths has to reduce.
    for (int x = 0; x < 300; ++x) b.setPixel(x, 0, rgb(x % 256, x / 2 % 256, 200));
    // White and black are planted so that the test can require them to survive exactly, while the
    // other pixels may shift.
    b.setPixel(0, 0, W);
    b.setPixel(1, 0, K);
    struct Row {
        int depth;
        int maxError;  // per channel
    };
    // At depth 1 an error of 255 permits anything, so only the table size and the exact black and
    // white are tested there. The bound tightens as the table grows.
    for (const Row row : {Row{1, 255}, Row{4, 128}, Row{8, 26}}) {
        SCOPED_TRACE(row.depth);
        const auto out = gfx::writeBmp(b, row.depth);
        ASSERT_TRUE(out.ok());
        const Bitmap back = read(out.bytes);
        ASSERT_EQ(back.width(), 300);
        EXPECT_LE(back.palette().size(), std::size_t{1} << row.depth);
        EXPECT_EQ(back.pixel(0, 0), W);
        EXPECT_EQ(back.pixel(1, 0), K);
        for (int x = 0; x < 300; ++x) {
            const Pixel p = b.pixel(x, 0);
            const Pixel q = back.pixel(x, 0);
            EXPECT_LE(std::abs(gfx::red(p) - gfx::red(q)), row.maxError) << x;
            EXPECT_LE(std::abs(gfx::green(p) - gfx::green(q)), row.maxError) << x;
            EXPECT_LE(std::abs(gfx::blue(p) - gfx::blue(q)), row.maxError) << x;
        }
    }
}

TEST(BmpWrite, GreysSurviveAnEightBitReduction) {
    // The usual theme picture: grey gradients plus a few colours, past 256 in all.
    Bitmap b(256, 2);
    // 256 greys and 256 further colours, none of them shared, make 512 and force a reduction at 8
    // bits.
    for (int x = 0; x < 256; ++x) {
        b.setPixel(x, 0, rgb(x, x, x));
        b.setPixel(x, 1, rgb(x, 0, 255 - x));
    }
    const Bitmap back = read(gfx::writeBmp(b, 8).bytes);
    for (int x = 0; x < 256; ++x) {
        const Pixel q = back.pixel(x, 0);
        // A grey may become lighter or darker by up to 4, but its three channels must stay equal,
        // or a gradient would pick up a tint.
        EXPECT_EQ(gfx::red(q), gfx::green(q)) << x;
        EXPECT_EQ(gfx::green(q), gfx::blue(q)) << x;
        EXPECT_LE(std::abs(gfx::red(q) - x), 4) << x;
    }
}

TEST(BmpWrite, SixteenBitPicturesKeepTheirLayout) {
    // Every value of every channel, so a channel stored in fewer bits than it was read with
    // loses some of them.
    const struct {
        const char* name;
        // Red, green, blue. The widest channel here has six bits, which is why the picture is 64
        // pixels wide.
        std::uint32_t masks[3];
        std::uint32_t compression;
    } rows[] = {
        {"5-6-5", {0xF800, 0x07E0, 0x001F}, 3},
        {"5-5-5 plain", {0x7C00, 0x03E0, 0x001F}, 0},
        {"5-5-5 as bit fields", {0x7C00, 0x03E0, 0x001F}, 3},
        {"4-4-4", {0x0F00, 0x00F0, 0x000F}, 3},
        {"6-5-5", {0xFC00, 0x03E0, 0x001F}, 3},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FileLayout s{40, 64, 2, 16, row.compression, 0, {}, {}, {}};
        // The plain row must have no masks in its layout, because build() would place them between
        // the header and the pixels regardless of the compression. The reader then has to fall
        // back on 5-5-5 by itself.
        if (row.compression == 3) s.masks.assign(std::begin(row.masks), std::end(row.masks));
        for (int y = 0; y < 2; ++y) {
            for (std::uint32_t x = 0; x < 64; ++x) {
                // Row 0: a ramp through every channel's values; row 1: the same reversed.
                const std::uint32_t v = y == 0 ? x : 63 - x;
                std::uint32_t pixel = 0;
                // Scales v from 0..63 to the range of each channel and shifts it into place. With
                // 5-6-5 and v = 32, red and blue get 32 * 31 / 63 = 15 and green stays 32, so the
                // pixel is 0x7800 + 0x0400 + 0x000F = 0x7C0F. Since no channel has more than 64
                // values, the ramp hits them all.
                for (std::uint32_t m : row.masks) {
                    const int shift = std::countr_zero(m);
                    const std::uint32_t most = m >> shift;
                    pixel |= ((v * most) / 63) << shift;
                }
                // 64 pixels of two bytes make 128 bytes a row, already a multiple of four, so no
                // padding is added.
                put16(s.pixels, pixel);
            }
        }
        const Bitmap loaded = read(build(s));
        ASSERT_EQ(loaded.width(), 64);
        const auto saved = gfx::writeBmp(loaded, gfx::writableDepth(loaded.bitsPerPixel()));
        ASSERT_TRUE(saved.ok()) << saved.error;
        const Bitmap back = read(saved.bytes);
        EXPECT_TRUE(back.samePixels(loaded));
        EXPECT_EQ(back.bitsPerPixel(), 16);
        // Equal pixels alone would not show that the file kept its channel layout; the masks of
        // the second load must equal those of the first.
        EXPECT_EQ(back.sourceMasks(), loaded.sourceMasks());
        // The platform's loader reads 5-5-5 from a plain file; every other layout needs its
        // masks beside the header.
        const bool plain = row.masks[1] == 0x03E0 && row.masks[0] == 0x7C00 && row.masks[2] == 0x001F;
        // Byte 30 is the low byte of the compression field. The row that was loaded as 5-5-5 with
        // bit fields must be saved as 0, so here the compression changes while the masks stay the
        // same.
        EXPECT_EQ(saved.bytes[30], plain ? 0 : 3);
    }
}

// The parts of a file the header-first read takes: exactly the picture's bytes for an
// uncompressed file, the stream (or a bound above it) for RLE, nothing past the headers of a
// refused file; and the picture read from that part is the picture of the whole file.
TEST(BmpExtent, TakesOnlyWhatThePictureNeeds) {
    const Bitmap picture = pictureOf(3, 2, {R, G, B, W, K, R});
    // Bytes that belong to no picture, appended so that an extent taken too large is noticed.
    const Bytes trailing(100000, 0xAB);
    struct Row {
        const char* name;
        Bytes file;
        std::size_t pictureEnd;  // where the picture's own bytes end, 0 for a refused file
        bool exact;              // the extent is exactly pictureEnd (else a bound at or past it)
    };
    std::vector<Row> rows;
    for (int depth : {1, 4, 8, 16, 24, 32}) {
        Bytes f = gfx::writeBmp(picture, depth).bytes;
        // The last row's padding is not needed.
        const auto width = static_cast<std::size_t>(picture.width());
        // The padded row length less the bytes that hold pixels. Three pixels at 1 bit use 1 byte
        // of 4, so 3 are padding; at 24 bits 9 of 12, again 3; at 32 bits 12 of 12, so none.
        const std::size_t padding =
            (width * static_cast<std::size_t>(depth) + 31) / 32 * 4 - (width * static_cast<std::size_t>(depth) + 7) / 8;
        const std::size_t end = f.size() - padding;
        f.insert(f.end(), trailing.begin(), trailing.end());
        rows.push_back({"uncompressed", f, end, true});
    }
    {
        // The last row without its padding is still the whole picture.
        Bytes f = gfx::writeBmp(picture, 24).bytes;
        // Removes the three padding bytes of the last row, 9 bytes padded to 12. The extent must
        // then equal the whole file, neither refusing it nor asking for the lost bytes.
        f.resize(f.size() - 3);
        rows.push_back({"last row unpadded", f, f.size(), true});
    }
    {
        FileLayout s{40, 4, 2, 8, 1, 0, {}, {R, G}, {4, 1, 0, 0, 2, 0, 2, 1, 0, 1}};
        Bytes f = build(s);
        const std::size_t end = f.size();
        f.insert(f.end(), trailing.begin(), trailing.end());
        // Not exact, because the headers alone do not tell where an RLE stream ends; only decoding
        // it does.
        rows.push_back({"rle8", f, end, false});
    }
    {
        // 4096 x 4096 is 16777216 pixels, four times the largest picture the theme budget accepts
        // above.
        Bytes f = qim_test::bmpBomb(qim_test::BombKind::OneBit, 4096, 4096);
        rows.push_back({"over budget", f, 0, false});
    }
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Only the head of the file is handed over, so the extent has to come from the headers. A
        // file shorter than kBmpHeadBytes is passed whole.
        const std::span<const std::uint8_t> head(row.file.data(), std::min(row.file.size(), gfx::kBmpHeadBytes));
        const gfx::BmpExtent extent = gfx::bmpExtent(head, gfx::kThemeBitmapBudget);
        if (row.pictureEnd == 0) {
            EXPECT_EQ(extent.error, gfx::kBmpOverBudget);
            continue;
        }
        ASSERT_TRUE(extent.ok()) << extent.error;
        if (row.exact) {
            EXPECT_EQ(extent.bytes, row.pictureEnd);
        } else {
            EXPECT_GE(extent.bytes, row.pictureEnd);
            // A bound that reached the end of the file would save nothing, so some of the trailing
            // bytes must be left out.
            EXPECT_LT(extent.bytes, row.file.size());
        }
        // The checks on the bound above do not end the test, so the length is clamped to keep the
        // span inside the file even when they fail.
        const std::size_t taken = std::min<std::size_t>(row.file.size(), extent.bytes);
        const auto part = gfx::readBmp(std::span<const std::uint8_t>(row.file.data(), taken), gfx::kThemeBitmapBudget);
        const auto whole = gfx::readBmp(row.file, gfx::kThemeBitmapBudget);
        ASSERT_TRUE(part.ok()) << part.error;
        ASSERT_TRUE(whole.ok()) << whole.error;
        EXPECT_TRUE(*part.bitmap == *whole.bitmap);
    }
}

TEST(BmpExtent, RefusesWhatReadBmpRefuses) {
    const Bytes good = gfx::writeBmp(pictureOf(1, 1, {R}), 24).bytes;
    Bytes notBmp = good;
    notBmp[0] = 'X';
    // 20 bytes end two bytes into the width field at offset 18, so the header cannot be read in
    // full.
    Bytes shortHead(good.begin(), good.begin() + 20);
    const Bytes zeroWidth = build(FileLayout{40, 0, 1, 24, 0, 0, {}, {}, {0, 0, 0, 0}});
    // Both functions are asked about the same bytes: a caller that reads the head first must not
    // be told to go on with a file that readBmp() then refuses for its header.
    for (const Bytes& f : {notBmp, shortHead, zeroWidth}) {
        EXPECT_FALSE(gfx::bmpExtent(f, gfx::kThemeBitmapBudget).ok());
        EXPECT_FALSE(gfx::readBmp(f, gfx::kThemeBitmapBudget).ok());
    }
}

TEST(BmpWrite, WritableDepthKeepsTheLoadedOne) {
    // Pairs of loaded and written depth. The depths on the right are those the round-trip test
    // covers; 2 goes up to 4 so that no colour index is lost, 64 comes down to 32, and 0 becomes
    // 24.
    const std::pair<int, int> rows[] = {{1, 1},   {2, 4},   {4, 4},   {8, 8}, {16, 16},
                                        {24, 24}, {32, 32}, {64, 32}, {0, 24}};
    for (auto [loaded, written] : rows) EXPECT_EQ(gfx::writableDepth(loaded), written) << loaded;
}

}  // namespace
