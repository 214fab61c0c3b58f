// The icon readers on files ImageMagick wrote (and the cursor and animated-cursor files made
// from them, see fixtures/icons/make_icons.py): every depth against ImageMagick's own PNG of
// the picture, the platform loader's choice among images, shrinking, the pixel budget, and
// damaged files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gfx/icon_read.h"
#include "gfx_test_files.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

const std::filesystem::path kDir = std::filesystem::path(QIM_SOURCE_DIR) / "tests/native/fixtures/icons";

// A missing fixture is recorded as a failure and gives empty bytes. EXPECT is used because ASSERT
// returns without a value and would not compile in a function that returns one.
Bytes fixture(const std::string& name) {
    auto data = gfxtest::readFile(kDir / name);
    EXPECT_TRUE(data.has_value()) << name;
    return data.value_or(Bytes{});
}

// Transparent where the reference is, else the reference's colour, opaque.
void expectLikeReference(const gfx::Bitmap& icon, const gfx::Bitmap& reference) {
    // The sizes are settled first so that the loop never asks the reference for a pixel it lacks.
    // A failed ASSERT leaves only this helper, and the calling test runs on.
    ASSERT_EQ(icon.width(), reference.width());
    ASSERT_EQ(icon.height(), reference.height());
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            const gfx::Pixel got = icon.pixel(x, y);
            const gfx::Pixel want = reference.pixel(x, y);
            // Under a transparent pixel only the alpha is compared, since the colour hidden there
            // is free to differ. Any other reference alpha counts as fully opaque.
            if (gfx::alpha(want) == 0) {
                ASSERT_EQ(gfx::alpha(got), 0) << x << "," << y;
            } else {
                ASSERT_EQ(got, gfx::opaque(want)) << x << "," << y;
            }
        }
    }
}

class IconFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test compares
        // against an empty reference.
        auto png = gfxtest::readPng(kDir / "src16.png");
        ASSERT_TRUE(png.has_value());
        reference = png->picture;
    }
    gfx::Bitmap reference;
};

TEST_F(IconFilesTest, EveryDepthReadsAsTheOriginalPicture) {
    for (const char* name : {"full32.ico", "rgb24.ico", "pal8.ico", "pal4.ico", "full32.cur"}) {
        SCOPED_TRACE(name);
        const Bytes file = fixture(name);
        const auto icon = gfx::loadIconFile(file, 16, 32);
        ASSERT_TRUE(icon.has_value());
        expectLikeReference(*icon, reference);
    }
}

TEST_F(IconFilesTest, TwoColourImagesKeepTheirMaskAndTwoColours) {
    for (const char* name : {"mono.ico", "mono.cur"}) {
        SCOPED_TRACE(name);
        const auto icon = gfx::loadIconFile(fixture(name), 16, 32);
        ASSERT_TRUE(icon.has_value());
        std::vector<gfx::Pixel> colours;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const gfx::Pixel p = icon->pixel(x, y);
                // The shape is held to the reference pixel by pixel, but not the colours, because
                // two colours cannot reproduce the full picture.
                EXPECT_EQ(gfx::alpha(p) == 0, gfx::alpha(reference.pixel(x, y)) == 0) << x << "," << y;
                if (gfx::alpha(p) != 0 && std::find(colours.begin(), colours.end(), p) == colours.end())
                    colours.push_back(p);
            }
        }
        // Transparent pixels were left out of the list, so the limit covers the visible colours
        // alone. One colour would pass as well.
        EXPECT_LE(colours.size(), 2u);
    }
}

TEST_F(IconFilesTest, TheLoaderTakesTheSixteenColourImageForVgaAndTheDeepestOtherwise) {
    const Bytes file = fixture("both.ico");
    const auto directory = gfx::readIconDirectory(file);
    ASSERT_TRUE(directory.has_value());
    ASSERT_EQ(directory->entries.size(), 2u);
    EXPECT_EQ(directory->entries[0].bitCount, 4);
    EXPECT_EQ(directory->entries[1].bitCount, 32);
    // The result is an index into the directory's entries: depth 4 picks entry 0 (4 bits), while
    // 32 and also 24 pick entry 1 (32 bits), although that is deeper than 24.
    EXPECT_EQ(gfx::chooseIconImage(*directory, 16, 4), 0);
    EXPECT_EQ(gfx::chooseIconImage(*directory, 16, 32), 1);
    EXPECT_EQ(gfx::chooseIconImage(*directory, 16, 24), 1);
    // The 16-colour image maps each colour to the nearest of the 16; both look the same here.
    expectLikeReference(*gfx::loadIconFile(file, 16, 4), reference);
    expectLikeReference(*gfx::loadIconFile(file, 16, 32), reference);
}

TEST_F(IconFilesTest, ALargerImageIsShrunkToTheSizeAskedFor) {
    const auto icon = gfx::loadIconFile(fixture("big32.ico"), 16, 32);
    ASSERT_TRUE(icon.has_value());
    ASSERT_EQ(icon->width(), 16);
    ASSERT_EQ(icon->height(), 16);
    // One column from each half is compared over the full height, and the colours must come out
    // exact, with no blending between green and yellow there.
    for (int y = 0; y < 16; ++y) {
        EXPECT_EQ(icon->pixel(3, y), gfx::rgb(0, 255, 0));
        EXPECT_EQ(icon->pixel(12, y), gfx::rgb(255, 255, 0));
    }
}

TEST_F(IconFilesTest, AnAnimatedCursorGivesTheFrameItsSequenceStartsWith) {
    const Bytes file = fixture("second_first.ani");
    const auto frame = gfx::animatedCursorFirstFrame(file);
    ASSERT_TRUE(frame.has_value());
    const Bytes cursor = fixture("full32.cur");
    // The form of std::equal with both end iterators also compares lengths, so a frame carrying
    // extra or missing bytes fails.
    EXPECT_TRUE(std::equal(frame->begin(), frame->end(), cursor.begin(), cursor.end()));
    const auto icon = gfx::loadIconFile(file, 16, 32);
    ASSERT_TRUE(icon.has_value());
    expectLikeReference(*icon, reference);
    // Without the header's sequence flag the sequence does not count: the first frame stored.
    const Bytes unflagged = fixture("sequence_unflagged.ani");
    const Bytes mono = fixture("mono.cur");
    const auto first = gfx::animatedCursorFirstFrame(unflagged);
    ASSERT_TRUE(first.has_value());
    EXPECT_TRUE(std::equal(first->begin(), first->end(), mono.begin(), mono.end()));
}

// A one-bit icon of the given size, written the way an icon file holds it.
Bytes monochromeIcon(std::uint32_t width, std::uint32_t height) {
    // Rows are padded to whole 32-bit words: width 16 gives 47 / 32 * 4 = 4 bytes, and 1024 gives
    // 128.
    const std::uint32_t row = (width + 31) / 32 * 4;
    // A 40-byte header, two palette entries of 4 bytes, then the colour bits and the mask at one
    // bit per pixel each. For 16 x 16 that is 48 + 2 * 4 * 16 = 176 bytes, and 198 with the 22
    // bytes of directory before it.
    const std::uint32_t image = 40 + 8 + 2 * row * height;
    Bytes file(22 + image, 0);
    // Numbers are stored low byte first whatever the machine's own byte order.
    auto put16 = [&](std::size_t at, std::uint32_t v) {
        file[at] = static_cast<std::uint8_t>(v);
        file[at + 1] = static_cast<std::uint8_t>(v >> 8);
    };
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        put16(at, v & 0xFFFF);
        put16(at + 2, v >> 16);
    };
    // Type 1 marks an icon, and the next word counts one image. The single directory entry starts
    // at byte 6 and the image at byte 22.
    put16(2, 1);
    put16(4, 1);
    put16(6 + 6, 1);
    put32(6 + 8, image);
    put32(6 + 12, 22);
    put32(22, 40);
    put32(26, width);
    // An icon's bitmap header gives the height of colour bits and mask together, hence twice the
    // picture's.
    put32(30, 2 * height);
    put16(34, 1);
    put16(36, 1);
    file[22 + 40 + 4] = 0xFF;  // palette: black, white
    file[22 + 40 + 5] = 0xFF;
    file[22 + 40 + 6] = 0xFF;
    return file;
}

TEST(IconBudget, APictureUpToTheBudgetIsReadAndOnePixelRowMoreIsRefused) {
    const auto atBudget = gfx::loadIconFile(monochromeIcon(1024, 1024), 1024, 32);
    ASSERT_TRUE(atBudget.has_value());
    EXPECT_EQ(atBudget->width(), 1024);
    // The extra row makes 1,049,600 pixels against the 1,048,576 just accepted.
    EXPECT_FALSE(gfx::loadIconFile(monochromeIcon(1024, 1025), 1024, 32).has_value());
    // A smaller budget of the caller's counts.
    EXPECT_FALSE(gfx::loadIconFile(monochromeIcon(64, 64), 64, 32, gfx::PixelBudget{64 * 63}).has_value());
    EXPECT_TRUE(gfx::loadIconFile(monochromeIcon(64, 64), 64, 32, gfx::PixelBudget{64 * 64}).has_value());
}

TEST(IconDamage, DamagedFilesGiveNothing) {
    const Bytes good = monochromeIcon(16, 16);
    // The undamaged file must load, or the refusals below would prove nothing about the damage.
    ASSERT_TRUE(gfx::loadIconFile(good, 16, 32).has_value());
    struct Case {
        const char* what;
        std::size_t at;
        std::uint8_t value;
    };
    // Each case patches one byte. That is enough because the small values of a 16 x 16 icon fit
    // their low bytes: zeroing byte 26 turns width 16 into 0, and 0x7F in byte 21, the top byte of
    // the offset, moves the image about 2 GB out.
    const Case cases[] = {
        {"reserved word set", 0, 1}, {"type 3", 2, 3},   {"no images", 4, 0}, {"offset past the end", 21, 0x7F},
        {"header size 12", 22, 12},  {"width 0", 26, 0}, {"height 0", 30, 0}, {"bits 5", 36, 5},
        {"compressed", 38, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bad = good;
        bad[c.at] = c.value;
        EXPECT_FALSE(gfx::loadIconFile(bad, 16, 32).has_value());
    }
    // Steps of 7 run from the empty file to 196 of 198 bytes, so the last cut lacks only the end
    // of the mask.
    for (std::size_t length = 0; length < good.size(); length += 7) {
        SCOPED_TRACE(length);
        const Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_FALSE(gfx::loadIconFile(cut, 16, 32).has_value());
    }
    const Bytes png = fixture("src16.png");
    EXPECT_FALSE(gfx::loadIconFile(png, 16, 32).has_value());
    EXPECT_FALSE(gfx::animatedCursorFirstFrame(good).has_value());
}

}  // namespace
