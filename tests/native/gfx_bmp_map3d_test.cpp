// The dialog pictures' load options: the 3D greys become the system's 3D colours and the
// top-left pixel's colour the window colour, which wins where the top-left pixel is a grey.
#include <gtest/gtest.h>

#include "gfx/bmp_map3d.h"

namespace {

using gfx::Pixel;
using gfx::rgb;

// The four colours differ from one another and from the filler rgb(1, 2, 3), so a wrong mapping
// cannot pass by chance.
constexpr gfx::ThreeDColours kColours{rgb(10, 20, 30), rgb(40, 50, 60), rgb(70, 80, 90), rgb(250, 240, 230)};

TEST(ThreeDColours, GreysAndTheTopLeftColourTakeTheSystemColours) {
    // Pure green is no grey, so in the rows using it the window rule and the grey rules never
    // compete for a pixel.
    const Pixel key = rgb(0, 255, 0);
    const struct {
        const char* name;
        Pixel topLeft;
        Pixel pixel;
        Pixel shown;
    } rows[] = {
        {"top-left colour elsewhere", key, key, kColours.window},
        {"dark grey", key, gfx::kThreeDShadowGrey, kColours.shadow},
        {"grey", key, gfx::kThreeDFaceGrey, kColours.face},
        {"light grey", key, gfx::kThreeDLightGrey, kColours.light},
        {"a grey one step off", key, rgb(192, 192, 193), rgb(192, 192, 193)},
        {"white", key, rgb(255, 255, 255), rgb(255, 255, 255)},
        {"black", key, rgb(0, 0, 0), rgb(0, 0, 0)},
        {"top-left grey: the window colour wins", gfx::kThreeDFaceGrey, gfx::kThreeDFaceGrey, kColours.window},
        {"top-left grey: the other greys still map", gfx::kThreeDFaceGrey, gfx::kThreeDLightGrey, kColours.light},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The corners (0, 0) and (2, 1) hold the colours under test; the other four pixels keep a
        // filler that no rule may touch.
        gfx::Bitmap picture(3, 2, rgb(1, 2, 3));
        picture.setPixel(0, 0, row.topLeft);
        picture.setPixel(2, 1, row.pixel);
        picture.setSourceFormat(8, {row.topLeft, row.pixel, rgb(1, 2, 3)});
        const gfx::Bitmap shown = gfx::mapThreeDColours(picture, kColours);
        // Holds in every row, also where the top-left pixel is itself a grey.
        EXPECT_EQ(shown.pixel(0, 0), kColours.window);
        EXPECT_EQ(shown.pixel(2, 1), row.shown);
        EXPECT_EQ(shown.pixel(1, 0), rgb(1, 2, 3));
        EXPECT_EQ(shown.bitsPerPixel(), 8);
        EXPECT_EQ(picture.pixel(0, 0), row.topLeft) << "the loaded picture itself is not changed";
    }
    // An empty picture has no top-left pixel to take the key colour from, and must come back
    // empty.
    EXPECT_TRUE(gfx::mapThreeDColours(gfx::Bitmap(), kColours).empty());
}

}  // namespace
