// The dialog pictures' load options (see bmp_map3d.h).
#include "gfx/bmp_map3d.h"

namespace gfx {

Bitmap mapThreeDColours(const Bitmap& picture, const ThreeDColours& colours) {
    if (picture.empty()) return picture;
    // Shares its pixels with `picture` until the writable pixels() below detaches it, so the
    // caller's picture stays unchanged.
    Bitmap mapped = picture;
    const Pixel topLeft = picture.pixel(0, 0);
    for (Pixel& p : mapped.pixels()) {
        // One chain per pixel, so a new colour that equals another grey is not mapped again.
        if (sameRgb(p, topLeft)) {
            p = opaque(colours.window);
        } else if (sameRgb(p, kThreeDShadowGrey)) {
            p = opaque(colours.shadow);
        } else if (sameRgb(p, kThreeDFaceGrey)) {
            p = opaque(colours.face);
        } else if (sameRgb(p, kThreeDLightGrey)) {
            p = opaque(colours.light);
        }
    }
    return mapped;
}

}  // namespace gfx
