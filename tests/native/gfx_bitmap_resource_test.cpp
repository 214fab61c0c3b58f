// Bitmap resources come without their BMP file header; the header rebuilt for them must put
// the pixel offset exactly where the resource compiler left the pixels, whatever the header
// kind, colour table and masks, or every built-in picture is read shifted or refused.
#include "gfx/bitmap_resource.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened gives an empty result: the failed stream's iterator already equals
// the end iterator. The caller has to check the size.
Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Each byte is widened to 32 bits before its shift, so a top byte of 0x80 or more never reaches
// the sign bit of an int. There is no bounds check: at + 3 must lie inside b.
std::uint32_t le32(const Bytes& b, std::size_t at) {
    return std::uint32_t{b[at]} | (std::uint32_t{b[at + 1]} << 8) | (std::uint32_t{b[at + 2]} << 16) |
           (std::uint32_t{b[at + 3]} << 24);
}

void put16(Bytes& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// What the resource compiler stores: an info header and what follows it.
Bytes infoResource(std::uint32_t headerSize, int bpp, std::uint32_t compression, std::uint32_t coloursUsed,
                   std::size_t extra) {
    // All bytes not set below stay zero, table and pixels included. The writes reach byte 35, so
    // headerSize + extra must be at least 36; the 20-byte header case meets this only through its
    // 40 extra bytes.
    Bytes b(headerSize + extra, 0);
    put32(b, 0, headerSize);
    put32(b, 4, 2);   // width
    put32(b, 8, 2);   // height
    put16(b, 12, 1);  // planes
    put16(b, 14, static_cast<std::uint32_t>(bpp));
    put32(b, 16, compression);
    // Zero stands for the full table of the depth: at 8 bits the cases expect 256 * 4 = 1024 bytes
    // of table, but with 2 here only 8.
    put32(b, 32, coloursUsed);
    return b;
}

// The linked bitmaps are the files in resources/ less their first 14 bytes: rebuilt, each
// must be byte for byte the file it came from.
class BuiltInBitmap : public ::testing::TestWithParam<const char*> {};

TEST_P(BuiltInBitmap, RebuildsTheOriginalFile) {
    const Bytes original = readFile(std::string(QIM_SOURCE_DIR) + "/resources/" + GetParam() + ".bmp");
    // Stops the test before begin() + 14 below, which would run past the end of an empty or very
    // short file.
    ASSERT_GT(original.size(), 14u + 40u) << "resources/" << GetParam() << ".bmp is missing";
    const Bytes resource(original.begin() + 14, original.end());
    const auto file = gfx::bitmapFileFromResource(resource.data(), resource.size());
    ASSERT_TRUE(file.has_value());
    // The comparison includes the first 14 bytes, which the function was never given and has to
    // work out from the resource alone.
    EXPECT_EQ(*file, original);
}

INSTANTIATE_TEST_SUITE_P(Resources, BuiltInBitmap,
                         ::testing::Values("face", "btn_of", "btn_on", "btn_dn", "bhd_of", "bhd_on", "bhd_dn",
                                           "noico"));

struct LayoutCase {
    // Used as the test name's suffix, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    Bytes resource;
    // 14 for the file header, then the resource's header and its table or masks. With two colours
    // used that is 14 + 40 + 2 * 4 = 62, and the last 4 bytes of the resource are pixels.
    std::uint32_t pixelsAt;  // expected offset of the pixels in the file
};

class ResourceLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ResourceLayout, PointsAtThePixels) {
    const LayoutCase& c = GetParam();
    const auto file = gfx::bitmapFileFromResource(c.resource.data(), c.resource.size());
    ASSERT_TRUE(file.has_value());
    // Must hold before the fixed offsets below are read and before std::equal walks the file from
    // byte 14.
    ASSERT_EQ(file->size(), c.resource.size() + 14);
    EXPECT_EQ((*file)[0], 'B');
    EXPECT_EQ((*file)[1], 'M');
    EXPECT_EQ(le32(*file, 2), file->size());
    EXPECT_EQ(le32(*file, 10), c.pixelsAt);
    EXPECT_TRUE(std::equal(c.resource.begin(), c.resource.end(), file->begin() + 14));
}

// The 12-byte header has 16-bit sizes and no compression or colour count, so the depth alone sets
// the table. Its entries take three bytes: 256 * 3 = 768 at 8 bits.
Bytes coreResource(int bpp, std::size_t extra) {
    Bytes b(12 + extra, 0);
    put32(b, 0, 12);
    put16(b, 4, 2);
    put16(b, 6, 2);
    put16(b, 8, 1);
    put16(b, 10, static_cast<std::uint32_t>(bpp));
    return b;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Headers, ResourceLayout,
    ::testing::Values(
        LayoutCase{"TrueColourNoTable", infoResource(40, 24, 0, 0, 16), 14 + 40},
        LayoutCase{"EightBitFullTable", infoResource(40, 8, 0, 0, 256 * 4 + 4), 14 + 40 + 1024},
        LayoutCase{"EightBitTwoColoursUsed", infoResource(40, 8, 0, 2, 2 * 4 + 4), 14 + 40 + 8},
        LayoutCase{"FourBitFullTable", infoResource(40, 4, 0, 0, 16 * 4 + 4), 14 + 40 + 64},
        LayoutCase{"OneBitFullTable", infoResource(40, 1, 0, 0, 2 * 4 + 8), 14 + 40 + 8},
        LayoutCase{"SixteenBitMasksAfterInfoHeader", infoResource(40, 16, 3, 0, 12 + 8), 14 + 40 + 12},
        LayoutCase{"AlphaMasksAfterInfoHeader", infoResource(40, 32, 6, 0, 16 + 16), 14 + 40 + 16},
        LayoutCase{"V5HeaderHoldsItsMasks", infoResource(124, 32, 3, 0, 16), 14 + 124},
        LayoutCase{"CoreHeaderThreeByteTable", coreResource(8, 256 * 3 + 4), 14 + 12 + 768},
        LayoutCase{"CoreHeaderTrueColour", coreResource(24, 12), 14 + 12}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });
// clang-format on

struct BadCase {
    const char* name;
    Bytes resource;
};

Bytes cut(Bytes b, std::size_t size) {
    b.resize(size);
    return b;
}

// Changes only the size the header claims, not the buffer, so a claim near 4 GB can be tested
// without allocating it.
Bytes withHeaderSize(Bytes b, std::uint32_t headerSize) {
    put32(b, 0, headerSize);
    return b;
}

class ResourceRefused : public ::testing::TestWithParam<BadCase> {};

TEST_P(ResourceRefused, GivesNothing) {
    const BadCase& c = GetParam();
    EXPECT_FALSE(gfx::bitmapFileFromResource(c.resource.data(), c.resource.size()).has_value());
}

// The sizes are chosen around the checks: a full 8-bit table needs 1024 bytes where 100 follow,
// and the core table 768 where 10 follow. 0xFFFFFFFF colours of 4 bytes would wrap to -4 in 32-bit
// arithmetic, giving offset 54 - 4 = 50, which lies inside the file and would look valid.
INSTANTIATE_TEST_SUITE_P(Input, ResourceRefused,
                         ::testing::Values(BadCase{"Empty", {}}, BadCase{"ShorterThanHeaderSize", Bytes{40, 0, 0}},
                                           BadCase{"InfoHeaderCut", cut(infoResource(40, 24, 0, 0, 0), 30)},
                                           BadCase{"UnknownHeaderSize", infoResource(20, 24, 0, 0, 40)},
                                           BadCase{"HugeHeaderSize",
                                                   withHeaderSize(infoResource(40, 24, 0, 0, 8), 0xFFFFFFF0u)},
                                           BadCase{"TablePastTheEnd", infoResource(40, 8, 0, 0, 100)},
                                           BadCase{"ColoursUsedPastTheEnd", infoResource(40, 24, 0, 0xFFFFFFFFu, 8)},
                                           BadCase{"CoreTablePastTheEnd", coreResource(8, 10)}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// The size is not zero here, so a check for an empty resource alone would not stop the read.
TEST(BitmapResource, NullDataGivesNothing) { EXPECT_FALSE(gfx::bitmapFileFromResource(nullptr, 100).has_value()); }

}  // namespace
