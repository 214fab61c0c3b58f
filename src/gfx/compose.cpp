// Icon composition. Icon pixels that happen to be exactly the list's background colour show
// the button through as well: the panel tells transparency by that colour alone.
#include "gfx/compose.h"

namespace gfx {

Bitmap composeIcon(const Bitmap& icon, const Bitmap& idleButton) {
    Bitmap scratch(kIconSize, kIconSize, kIconListBackground);
    if (!icon.empty()) {
        const Pixel mask = icon.pixel(0, 0);
        for (int y = 0; y < kIconSize && y < icon.height(); ++y)
            for (int x = 0; x < kIconSize && x < icon.width(); ++x)
                if (!sameRgb(icon.pixel(x, y), mask)) scratch.setPixel(x, y, opaque(icon.pixel(x, y)));
    }
    const Pixel background = scratch.pixel(0, 0);
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x)
            if (sameRgb(scratch.pixel(x, y), background))
                scratch.setPixel(x, y, opaque(idleButton.pixel(x + kIconLeftOnButton, y + kIconTopOnButton)));
    return scratch;
}

}  // namespace gfx
