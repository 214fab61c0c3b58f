// The platform's two load options for the dialog's own pictures: the 3D greys become the
// system's 3D colours, so a picture drawn in the classic greys takes the look of the dialog it
// stands on, and the colour of the top-left pixel becomes the window colour. Pixels match by
// exact colour, as the platform matches the entries of a picture's colour table.
#pragma once

#include "gfx/bitmap.h"

namespace gfx {

// The greys a picture is drawn in to take the system's 3D colours.
inline constexpr Pixel kThreeDShadowGrey = rgb(128, 128, 128);
inline constexpr Pixel kThreeDFaceGrey = rgb(192, 192, 192);
inline constexpr Pixel kThreeDLightGrey = rgb(223, 223, 223);

// The system colours the greys and the top-left colour become.
struct ThreeDColours {
    Pixel shadow;
    Pixel face;
    Pixel light;
    Pixel window;
};

// Every pixel of the top-left pixel's colour becomes `window` (this wins over the greys);
// every other pixel of one of the three greys becomes its 3D colour. Size and source format
// stay.
[[nodiscard]] Bitmap mapThreeDColours(const Bitmap& picture, const ThreeDColours& colours);

}  // namespace gfx
