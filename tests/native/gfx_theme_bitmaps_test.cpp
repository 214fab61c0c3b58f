// The built-in theme's committed bitmaps (resources/*.bmp, made by generate_theme.py): their
// sizes, their 8-bit depth, the exact texture colours, and the looks the panel relies on.
#include <gtest/gtest.h>

#include <filesystem>

#include "gfx/bmp.h"
#include "gfx_test_files.h"

namespace {

using gfx::Bitmap;
using gfx::rgb;

// A failed read or decode is recorded with EXPECT, because ASSERT cannot be used in a function
// that returns a value. The caller then goes on with an empty bitmap, so a test must check the
// size before it depends on particular pixels.
Bitmap load(const std::string& name) {
    const auto bytes = gfxtest::readFile(std::filesystem::path(QIM_SOURCE_DIR) / "resources" / (name + ".bmp"));
    EXPECT_TRUE(bytes) << name;
    if (!bytes) return {};
    auto r = gfx::readBmp(*bytes, gfx::kThemeBitmapBudget);
    EXPECT_TRUE(r.ok()) << name << ": " << r.error;
    return r.ok() ? *r.bitmap : Bitmap();
}

// The mean green of row y without the two columns at each side, so the frame does not weigh in: 20
// pixels, x 2 to 21, of a 24-pixel button. The bitmap must be wider than 4, or there is nothing to
// average.
int brightness(const Bitmap& b, int y) {
    int sum = 0;
    for (int x = 2; x < b.width() - 2; ++x) sum += gfx::green(b.pixel(x, y));
    return sum / (b.width() - 4);
}

TEST(ThemeBitmaps, SizesAndDepth) {
    struct Row {
        const char* name;
        int w, h;
    };
    const Row rows[] = {{"face", 24, 1},    {"btn_of", 24, 20}, {"btn_on", 24, 20}, {"btn_dn", 24, 20},
                        {"bhd_of", 10, 10}, {"bhd_on", 10, 10}, {"bhd_dn", 10, 10}, {"noico", 32, 32}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Bitmap b = load(row.name);
        EXPECT_EQ(b.width(), row.w);
        EXPECT_EQ(b.height(), row.h);
        EXPECT_EQ(b.bitsPerPixel(), 8);
        EXPECT_FALSE(b.palette().empty());
        for (auto p : b.pixels()) ASSERT_EQ(gfx::alpha(p), 0xFF);
    }
}

TEST(ThemeBitmaps, FaceColumnsAreExact) {
    const Bitmap face = load("face");
    ASSERT_EQ(face.width(), 24);
    for (int x = 0; x < 24; ++x) {
        // From the edges inwards the greys run 120, 133, and then 142 for columns 2 to 21.
        const int v = x == 0 || x == 23 ? 120 : x == 1 || x == 22 ? 133 : 142;
        EXPECT_EQ(face.pixel(x, 0), rgb(v, v, v)) << x;
    }
}

TEST(ThemeBitmaps, ButtonsAreGreyGradientsLighterAtTheTop) {
    const Bitmap of = load("btn_of");
    const Bitmap on = load("btn_on");
    const Bitmap dn = load("btn_dn");
    for (const Bitmap* b : {&of, &on, &dn}) {
        // This has to hold before brightness() means anything, as that function reads the green
        // channel alone.
        for (auto p : b->pixels()) ASSERT_TRUE(gfx::red(p) == gfx::green(p) && gfx::green(p) == gfx::blue(p));
        EXPECT_GT(brightness(*b, 3), brightness(*b, 16));
    }
    // Hover: a lighter frame; pressed: darker overall, its top edge in shadow.
    EXPECT_GT(gfx::green(on.pixel(1, 10)), gfx::green(of.pixel(1, 10)) + 40);
    EXPECT_GT(gfx::green(on.pixel(12, 19)), gfx::green(of.pixel(12, 19)) + 40);
    for (int y = 2; y < 18; ++y) EXPECT_LT(brightness(dn, y), brightness(of, y)) << y;
    EXPECT_LT(gfx::green(dn.pixel(12, 0)), gfx::green(dn.pixel(12, 19)));
}

TEST(ThemeBitmaps, HideButtonIsARoundFaceWithAnArrow) {
    struct Row {
        const char* name;
        gfx::Pixel arrow;
    };
    const Row rows[] = {{"bhd_of", rgb(96, 96, 96)}, {"bhd_on", rgb(111, 0, 0)}, {"bhd_dn", rgb(111, 0, 0)}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Bitmap b = load(row.name);
        int arrowPixels = 0;
        for (auto p : b.pixels()) arrowPixels += p == row.arrow ? 1 : 0;
        EXPECT_GE(arrowPixels, 8);
        // The corners lie outside the round face and show the panel's texture colour.
        for (auto [x, y] : {std::pair{0, 0}, {9, 0}, {0, 9}, {9, 9}}) EXPECT_EQ(b.pixel(x, y), rgb(142, 142, 142));
        // The arrow points down: each of its rows is narrower than the one above.
        int previous = 11;
        // `previous` starts one above the bitmap's width of 10, so the first arrow row passes at
        // any width. Widths 5, 3, 1 pass and 5, 5 fails; rows without the arrow's colour are
        // skipped and leave `previous` as it was.
        for (int y = 0; y < 10; ++y) {
            int width = 0;
            for (int x = 0; x < 10; ++x) width += b.pixel(x, y) == row.arrow ? 1 : 0;
            if (width == 0) continue;
            EXPECT_LT(width, previous) << y;
            previous = width;
        }
    }
    EXPECT_EQ(load("bhd_on").pixel(5, 2), rgb(255, 255, 255));
    EXPECT_GT(gfx::green(load("bhd_of").pixel(5, 2)), 180);
}

TEST(ThemeBitmaps, BlankIconIsOneColour) {
    const Bitmap b = load("noico");
    // load() returns an empty bitmap on failure, which would let the loop below pass without
    // comparing anything.
    ASSERT_FALSE(b.empty());
    for (auto p : b.pixels()) ASSERT_EQ(p, b.pixel(0, 0));
}

}  // namespace
