// Icon composition onto the idle button: the mask colour from the icon's first pixel, the
// button read unscaled at (x + 4, y + 2), and the pitfalls of the list background colour.
#include <gtest/gtest.h>

#include "gfx/compose.h"

namespace {

using gfx::Bitmap;
using gfx::rgb;

// A button picture whose pixels tell their place: red = x, green = y.
Bitmap button(int w, int h) {
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.setPixel(x, y, rgb(x, y, 200));
    return b;
}

TEST(GfxCompose, MaskColourShowsTheButtonAtTheIconsPlace) {
    Bitmap icon(16, 16, rgb(255, 0, 0));  // red at (0, 0): every red pixel is transparent
    icon.setPixel(5, 6, rgb(0, 0, 255));
    const Bitmap out = gfx::composeIcon(icon, button(24, 20));
    ASSERT_EQ(out.width(), 16);
    ASSERT_EQ(out.height(), 16);
    EXPECT_EQ(out.pixel(5, 6), rgb(0, 0, 255));
    EXPECT_EQ(out.pixel(0, 0), rgb(4, 2, 200));
    EXPECT_EQ(out.pixel(15, 15), rgb(19, 17, 200));
}

TEST(GfxCompose, BlankIconGivesTheButtonAloneWhateverItsSize) {
    const Bitmap expected = button(24, 20).copy({4, 2, 16, 16});
    for (const Bitmap& icon : {Bitmap(32, 32, rgb(255, 0, 255)), Bitmap(), Bitmap(3, 3, rgb(7, 7, 7))}) {
        SCOPED_TRACE(icon.width());
        EXPECT_TRUE(gfx::composeIcon(icon, button(24, 20)).samePixels(expected));
    }
}

TEST(GfxCompose, OnlyTheTopLeftSixteenOfALargerIconCount) {
    Bitmap icon(32, 32, rgb(0, 0, 0));
    icon.setPixel(15, 15, rgb(9, 9, 9));
    icon.setPixel(16, 0, rgb(9, 9, 9));
    icon.setPixel(0, 16, rgb(9, 9, 9));
    const Bitmap out = gfx::composeIcon(icon, button(24, 20));
    EXPECT_EQ(out.pixel(15, 15), rgb(9, 9, 9));
    int nine = 0;
    for (auto p : out.pixels()) nine += p == rgb(9, 9, 9) ? 1 : 0;
    EXPECT_EQ(nine, 1);
}

TEST(GfxCompose, SmallButtonIsReadUnscaledAndBlackBeyondIt) {
    const Bitmap out = gfx::composeIcon(Bitmap(16, 16, rgb(1, 1, 1)), button(10, 5));
    EXPECT_EQ(out.pixel(5, 2), rgb(9, 4, 200));
    EXPECT_EQ(out.pixel(6, 2), rgb(0, 0, 0));
    EXPECT_EQ(out.pixel(0, 3), rgb(0, 0, 0));
}

TEST(GfxCompose, IconPixelsOfTheListBackgroundColourShowTheButtonToo) {
    Bitmap icon(16, 16, rgb(255, 255, 255));
    icon.setPixel(3, 3, gfx::kIconListBackground);
    icon.setPixel(4, 3, rgb(1, 2, 4));
    const Bitmap out = gfx::composeIcon(icon, button(24, 20));
    EXPECT_EQ(out.pixel(3, 3), rgb(7, 5, 200));
    EXPECT_EQ(out.pixel(4, 3), rgb(1, 2, 4));
}

}  // namespace
