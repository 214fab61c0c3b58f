// The composition of a button's icon onto the idle button picture, the way the panel builds
// each of its fifteen icons: the icon goes through a 16 x 16 masked image list whose
// background colour is 0x030201, and every pixel left in that background colour then shows
// the idle button's pixel at the icon's place on the button (4, 2).
#pragma once

#include "gfx/bitmap.h"

namespace gfx {

// The image list's background colour, the settings colour 197121 (red 1, green 2, blue 3).
inline constexpr Pixel kIconListBackground = rgb(1, 2, 3);
inline constexpr int kIconSize = 16;
inline constexpr int kIconLeftOnButton = 4;
inline constexpr int kIconTopOnButton = 2;

// `icon` is the loaded icon bitmap; its pixel (0, 0) is the transparent colour and only its
// top-left 16 x 16 pixels are used (a larger bitmap gives the list more images; the panel
// draws image 0). `idleButton` is read at its own size, unscaled: a pixel off it reads as
// black. An empty `icon` gives the button picture alone.
[[nodiscard]] Bitmap composeIcon(const Bitmap& icon, const Bitmap& idleButton);

}  // namespace gfx
