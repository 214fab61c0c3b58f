// The picture type and its drawing operations: colour conversions, bounds safety, and the
// clipping and pixel mapping of each drawing call, including the stretches the panel does.
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>
#include <utility>

#include "gfx/bitmap.h"

namespace {

using gfx::Bitmap;
using gfx::Pixel;
using gfx::rgb;

// A picture whose every pixel tells where it came from: red = x, green = y.
Bitmap coordinates(int w, int h) {
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.setPixel(x, y, rgb(x, y, 7));
    return b;
}

TEST(GfxColor, SettingsColoursSwapToPixelOrderAndBack) {
    struct Row {
        base::Color color;
        Pixel pixel;
    };
    const Row rows[] = {
        {0x000000FF, 0xFFFF0000u},  // red lives in the low byte of a settings colour
        {0x0000FF00, 0xFF00FF00u}, {0x00FF0000, 0xFF0000FFu},
        {0x00030201, 0xFF010203u},  // the image list background of the icon composition
        {0x00FFFFFF, 0xFFFFFFFFu},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.color);
        EXPECT_EQ(gfx::fromColor(row.color), row.pixel);
        EXPECT_EQ(gfx::toColor(row.pixel), row.color);
    }
    EXPECT_EQ(gfx::toColor(0x12345678u), 0x00785634);  // alpha is dropped
    EXPECT_EQ(gfx::red(rgb(1, 2, 3)), 1);
    EXPECT_EQ(gfx::green(rgb(1, 2, 3)), 2);
    EXPECT_EQ(gfx::blue(rgb(1, 2, 3)), 3);
    EXPECT_EQ(gfx::alpha(rgb(1, 2, 3)), 0xFF);
    EXPECT_TRUE(gfx::sameRgb(0x00102030u, 0xFF102030u));
    EXPECT_FALSE(gfx::sameRgb(0xFF102031u, 0xFF102030u));
}

TEST(GfxBitmap, ReadsOffThePictureGiveZeroAndWritesThereAreIgnored) {
    Bitmap b(3, 2, rgb(9, 9, 9));
    const Bitmap before = b;
    for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 2}, {-100000, 100000}, {INT_MIN, INT_MAX}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        EXPECT_EQ(b.pixel(x, y), 0u);
        b.setPixel(x, y, rgb(1, 1, 1));
    }
    EXPECT_EQ(b, before);
    b.setPixel(2, 1, rgb(1, 2, 3));
    EXPECT_EQ(b.pixel(2, 1), rgb(1, 2, 3));
    EXPECT_EQ(b.pixels()[5], rgb(1, 2, 3));  // row-major, top row first
}

TEST(GfxBitmap, SizesAreClampedAndCapped) {
    EXPECT_TRUE(Bitmap(-5, 10).empty());
    EXPECT_EQ(Bitmap(-5, 10).width(), 0);
    EXPECT_TRUE(Bitmap(10, 0).empty());
    EXPECT_THROW(Bitmap(1 << 14, (1 << 12) + 1), std::length_error);
    EXPECT_THROW(Bitmap(INT_MAX, INT_MAX), std::length_error);
}

TEST(GfxBitmap, FillAndCopyOfAClippedArea) {
    Bitmap b = coordinates(5, 4);
    const Bitmap part = b.copy({3, 2, 10, 10});
    ASSERT_EQ(part.width(), 2);
    ASSERT_EQ(part.height(), 2);
    EXPECT_EQ(part.pixel(0, 0), rgb(3, 2, 7));
    EXPECT_EQ(part.pixel(1, 1), rgb(4, 3, 7));
    EXPECT_TRUE(b.copy({5, 0, 1, 1}).empty());
    EXPECT_TRUE(b.copy({INT_MAX, INT_MAX, INT_MAX, INT_MAX}).empty());
    b.fill(rgb(4, 4, 4));
    for (Pixel p : b.pixels()) EXPECT_EQ(p, rgb(4, 4, 4));
}

TEST(GfxBitmap, KeepsItsSourceFormatThroughCopies) {
    Bitmap b(2, 2);
    b.setSourceFormat(8, {rgb(1, 1, 1), rgb(2, 2, 2)});
    const Bitmap c = b;
    EXPECT_EQ(c.bitsPerPixel(), 8);
    EXPECT_EQ(c.palette().size(), 2u);
    EXPECT_EQ(b.copy({0, 0, 1, 1}).bitsPerPixel(), 8);
    EXPECT_TRUE(c.samePixels(Bitmap(2, 2)));
    EXPECT_NE(c, Bitmap(2, 2));
}

// Copies share their pixels until one of them changes; every way of changing a picture gives
// that copy its own pixels first and leaves the others as they were.
TEST(GfxBitmap, CopiesShareTheirPixelsUntilOneChanges) {
    const Bitmap original = coordinates(4, 3);
    const struct {
        const char* name;
        void (*change)(Bitmap&);
    } changes[] = {
        {"setPixel", [](Bitmap& b) { b.setPixel(1, 1, rgb(9, 9, 9)); }},
        {"fill", [](Bitmap& b) { b.fill(rgb(9, 9, 9)); }},
        {"pixels", [](Bitmap& b) { b.pixels()[5] = rgb(9, 9, 9); }},
        {"row", [](Bitmap& b) { b.row(1)[1] = rgb(9, 9, 9); }},
        {"setSourceFormat", [](Bitmap& b) { b.setSourceFormat(8, {rgb(9, 9, 9)}); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        Bitmap held = original;
        Bitmap changed = original;
        Bitmap assigned;
        assigned = original;
        EXPECT_TRUE(held.sharesPixelsWith(original));
        EXPECT_TRUE(assigned.sharesPixelsWith(original));
        EXPECT_TRUE(original.copy({0, 0, 4, 3}).sharesPixelsWith(original));
        EXPECT_TRUE(original.copy({-5, -5, 50, 50}).sharesPixelsWith(original));
        EXPECT_FALSE(original.copy({0, 0, 4, 2}).sharesPixelsWith(original));
        c.change(changed);
        EXPECT_NE(changed, original);
        EXPECT_EQ(held, coordinates(4, 3));
        EXPECT_EQ(original, coordinates(4, 3));
        EXPECT_TRUE(held.sharesPixelsWith(original));
    }
    // A picture of its own is changed in place.
    Bitmap own = coordinates(2, 2);
    const Pixel* before = own.pixels().data();
    own.setPixel(0, 0, rgb(1, 1, 1));
    own.fill(rgb(2, 2, 2));
    EXPECT_EQ(own.pixels().data(), before);
    // Empty pictures share nothing; equal pictures made apart are equal but not shared.
    EXPECT_FALSE(Bitmap().sharesPixelsWith(Bitmap()));
    EXPECT_FALSE(coordinates(2, 2).sharesPixelsWith(coordinates(2, 2)));
    EXPECT_EQ(coordinates(2, 2), coordinates(2, 2));
}

TEST(GfxBitmap, APictureMovedFromIsEmpty) {
    Bitmap from = coordinates(3, 3);
    const Bitmap to = std::move(from);
    EXPECT_TRUE(from.empty());  // NOLINT(bugprone-use-after-move): the moved-from state is the point
    EXPECT_EQ(from.pixel(0, 0), 0u);
    from.setPixel(0, 0, rgb(1, 1, 1));
    EXPECT_EQ(from.pixels().size(), 0u);
    EXPECT_EQ(to, coordinates(3, 3));
    Bitmap target = coordinates(1, 1);
    Bitmap source = coordinates(3, 3);
    target = std::move(source);
    EXPECT_EQ(target, coordinates(3, 3));
    EXPECT_TRUE(source.empty());  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(source.width(), 0);
}

TEST(GfxDraw, CopiesClippedOnEverySide) {
    struct Row {
        const char* name;
        int x, y;
    };
    const Row rows[] = {{"inside", 1, 1},
                        {"left-top", -2, -1},
                        {"right-bottom", 4, 3},
                        {"far away", 100, -100},
                        {"int extremes", INT_MAX, INT_MIN}};
    const Bitmap src = coordinates(3, 3);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Bitmap dst(5, 4, rgb(200, 200, 200));
        gfx::draw(dst, row.x, row.y, src);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 5; ++x) {
                const long sx = long{x} - row.x;
                const long sy = long{y} - row.y;
                const bool covered = sx >= 0 && sx < 3 && sy >= 0 && sy < 3;
                EXPECT_EQ(dst.pixel(x, y), covered ? src.pixel(int(sx), int(sy)) : rgb(200, 200, 200)) << x << "," << y;
            }
        }
    }
}

TEST(GfxStretch, PanelFaceStripFillsTheWholeColumn) {
    Bitmap face(24, 1);
    for (int x = 0; x < 24; ++x) face.setPixel(x, 0, rgb(x * 10, 0, 0));
    Bitmap panel(24, 355, rgb(1, 1, 1));
    gfx::stretchDraw(panel, {0, 0, 24, 355}, face);
    for (int y = 0; y < 355; ++y)
        for (int x = 0; x < 24; ++x) ASSERT_EQ(panel.pixel(x, y), face.pixel(x, 0)) << x << "," << y;
}

TEST(GfxStretch, IntegerEnlargementRepeatsEachPixelExactly) {
    // StretchBlt in COLORONCOLOR mode repeats every source pixel k times for a k-fold scale.
    const Bitmap src = coordinates(4, 3);
    for (auto [kx, ky] : {std::pair{1, 1}, {2, 2}, {3, 1}, {1, 5}, {6, 7}}) {
        SCOPED_TRACE(std::to_string(kx) + "x" + std::to_string(ky));
        Bitmap dst(4 * kx, 3 * ky);
        gfx::stretchDraw(dst, {0, 0, 4 * kx, 3 * ky}, src);
        for (int y = 0; y < dst.height(); ++y)
            for (int x = 0; x < dst.width(); ++x)
                ASSERT_EQ(dst.pixel(x, y), src.pixel(x / kx, y / ky)) << x << "," << y;
    }
}

TEST(GfxStretch, ReductionAndOddSizesSampleNearestFromTheStart) {
    const Bitmap src = coordinates(10, 10);
    Bitmap dst(5, 3);
    gfx::stretchDraw(dst, {0, 0, 5, 3}, src);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(dst.pixel(x, y), src.pixel(x * 2, y * 10 / 3)) << x << "," << y;
}

TEST(GfxStretch, ClippingKeepsTheMappingOfTheWholeRectangle) {
    // A button stretched partly off the panel shows the same pixels where it is visible.
    const Bitmap src = coordinates(4, 4);
    Bitmap full(8, 8);
    gfx::stretchDraw(full, {0, 0, 8, 8}, src);
    Bitmap clipped(5, 5, rgb(9, 9, 9));
    gfx::stretchDraw(clipped, {-3, -3, 8, 8}, src);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(clipped.pixel(x, y), full.pixel(x + 3, y + 3)) << x << "," << y;
    Bitmap untouched(3, 3, rgb(9, 9, 9));
    gfx::stretchDraw(untouched, {0, 0, 0, 5}, src);
    gfx::stretchDraw(untouched, {0, 0, -4, 5}, src);
    gfx::stretchDraw(untouched, {0, 0, 3, 3}, Bitmap());
    gfx::stretchDraw(untouched, {INT_MAX - 1, 0, INT_MAX, 3}, src);
    EXPECT_EQ(untouched, Bitmap(3, 3, rgb(9, 9, 9)));
}

// A reduction (a large theme bitmap over a small button) is made once and kept with the
// source's pixels: every later draw, clipped or not, from any copy of the source, shows what
// the nearest-pixel mapping gives, and a change of the source shows at the next draw.
TEST(GfxStretch, AKeptReductionShowsTheMappingAndFollowsChangesOfTheSource) {
    // Red and green tell the source column and row (mod 256), blue the tens of both.
    auto source = [](int w, int h) {
        Bitmap b(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) b.setPixel(x, y, rgb(x & 0xFF, y & 0xFF, (x / 256) * 16 + y / 256));
        return b;
    };
    // What stretchDraw must give at destination pixel (x, y) of `to`, straight from the rule.
    auto expected = [](const Bitmap& src, const base::Rect& to, int x, int y) {
        const auto sx = static_cast<int>(std::int64_t{x - to.left} * src.width() / to.width);
        const auto sy = static_cast<int>(std::int64_t{y - to.top} * src.height() / to.height);
        return src.pixel(sx, sy);
    };
    auto expectDrawn = [&](const Bitmap& dst, const base::Rect& to, const Bitmap& src, const Bitmap& before) {
        for (int y = 0; y < dst.height(); ++y) {
            for (int x = 0; x < dst.width(); ++x) {
                const Pixel want = to.contains({x, y}) ? expected(src, to, x, y) : before.pixel(x, y);
                ASSERT_EQ(dst.pixel(x, y), want) << x << "," << y;
            }
        }
    };
    Bitmap src = source(600, 500);
    const Bitmap background(30, 40, rgb(9, 9, 9));
    const base::Rect places[] = {{0, 0, 24, 20},   {3, 5, 24, 20}, {-5, -7, 24, 20},
                                 {10, 30, 24, 20}, {0, 0, 30, 40}, {2, 1, 7, 3}};
    for (const base::Rect& to : places) {
        SCOPED_TRACE(std::to_string(to.left) + "," + std::to_string(to.top) + " " + std::to_string(to.width) + "x" +
                     std::to_string(to.height));
        for (int pass = 0; pass < 2; ++pass) {  // made, then kept
            Bitmap dst = background;
            gfx::stretchDraw(dst, to, src);
            expectDrawn(dst, to, src, background);
        }
    }
    const base::Rect button{0, 0, 24, 20};
    const Bitmap shared = src;
    Bitmap dst = background;
    gfx::stretchDraw(dst, button, shared);
    expectDrawn(dst, button, src, background);
    // Each way of changing the source shows at the next draw; the copy made before keeps
    // showing the old pixels.
    const struct {
        const char* name;
        void (*change)(Bitmap&);
    } changes[] = {
        {"setPixel", [](Bitmap& b) { b.setPixel(0, 0, rgb(250, 1, 1)); }},
        {"pixels", [](Bitmap& b) { b.pixels()[25 * 600 + 25] = rgb(250, 2, 2); }},
        {"row", [](Bitmap& b) { b.row(50)[50] = rgb(250, 3, 3); }},
        {"fill", [](Bitmap& b) { b.fill(rgb(250, 4, 4)); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        c.change(src);
        dst = background;
        gfx::stretchDraw(dst, button, src);
        expectDrawn(dst, button, src, background);
        Bitmap old = background;
        gfx::stretchDraw(old, button, shared);
        expectDrawn(old, button, source(600, 500), background);
    }
}

TEST(GfxMasked, SkipsPixelsOfTheMaskColourWhateverTheirAlpha) {
    Bitmap icon(3, 1);
    icon.setPixel(0, 0, 0xFFFF00FFu);
    icon.setPixel(1, 0, 0x00FF00FFu);  // the mask colour with another alpha is still the mask
    icon.setPixel(2, 0, rgb(10, 20, 30));
    Bitmap dst(4, 2, rgb(1, 1, 1));
    gfx::drawMasked(dst, 1, 1, icon, rgb(255, 0, 255));
    EXPECT_EQ(dst.pixel(1, 1), rgb(1, 1, 1));
    EXPECT_EQ(dst.pixel(2, 1), rgb(1, 1, 1));
    EXPECT_EQ(dst.pixel(3, 1), rgb(10, 20, 30));
    EXPECT_EQ(dst.pixel(3, 0), rgb(1, 1, 1));
    gfx::drawMasked(dst, -2, 0, icon, rgb(0, 0, 0));  // clipped: only the last pixel lands
    EXPECT_EQ(dst.pixel(0, 0), rgb(10, 20, 30));
}

TEST(GfxFill, FillsTheClippedRectangleOnly) {
    Bitmap b(4, 4, rgb(0, 0, 0));
    gfx::fillRect(b, {2, -1, 5, 2}, rgb(5, 5, 5));
    int filled = 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) filled += b.pixel(x, y) == rgb(5, 5, 5) ? 1 : 0;
    EXPECT_EQ(filled, 2);
    EXPECT_EQ(b.pixel(2, 0), rgb(5, 5, 5));
    EXPECT_EQ(b.pixel(3, 0), rgb(5, 5, 5));
    gfx::fillRect(b, {0, 0, -1, 4}, rgb(6, 6, 6));
    gfx::fillRect(b, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, rgb(6, 6, 6));
    EXPECT_EQ(b.pixel(0, 3), rgb(0, 0, 0));
}

}  // namespace
