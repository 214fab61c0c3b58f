// A button's icon composed onto the idle button picture. The icon file's pixel (0, 0) is its
// transparent colour; every transparent pixel of the 16x16 icon shows the idle button's pixel
// at the icon's place on the button, (x + 4, y + 2), taken from the button bitmap at its own
// size, unscaled, whatever size the theme's bitmap has.
#pragma once

#include "gfx/bitmap.h"

namespace panel {

// The background colour of the icon list, 0x030201 as the settings store colours (red 1,
// green 2, blue 3): transparent icon pixels take it before the button shows through.
inline constexpr gfx::Pixel kIconListBackground = gfx::rgb(1, 2, 3);

// The 16x16 picture of a button's icon. `loaded` is the icon file's bitmap, or the blank
// resource; only its top-left 16x16 pixels count, and where it is smaller the icon is
// transparent. Button pixels outside `idleButton` read as black.
[[nodiscard]] gfx::Bitmap composeIcon(const gfx::Bitmap& loaded, const gfx::Bitmap& idleButton);

}  // namespace panel
