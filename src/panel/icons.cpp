// Icon composition, as the image list does it: masked by the icon's own first pixel, drawn
// over the list's background colour, then every pixel of that colour replaced by the idle
// button's pixel. An icon pixel that happens to have the background colour shows the button
// too.
#include "panel/icons.h"

#include "panel/mainframe.h"

namespace panel {

gfx::Bitmap composeIcon(const gfx::Bitmap& loaded, const gfx::Bitmap& idleButton) {
    gfx::Bitmap icon(kIconSize, kIconSize, kIconListBackground);
    if (!loaded.empty()) {
        const gfx::Pixel mask = loaded.pixel(0, 0);
        const int w = loaded.width() < kIconSize ? loaded.width() : kIconSize;
        const int h = loaded.height() < kIconSize ? loaded.height() : kIconSize;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const gfx::Pixel p = loaded.pixel(x, y);
                if (!gfx::sameRgb(p, mask)) icon.setPixel(x, y, gfx::opaque(p));
            }
        }
    }
    const gfx::Pixel bg = icon.pixel(0, 0);
    for (int y = 0; y < kIconSize; ++y) {
        for (int x = 0; x < kIconSize; ++x) {
            if (icon.pixel(x, y) != bg) continue;
            const int bx = x + kIconLeft;
            const int by = y + kIconTopOnButton;
            icon.setPixel(x, y, idleButton.contains(bx, by) ? gfx::opaque(idleButton.pixel(bx, by)) : gfx::rgb(0, 0, 0));
        }
    }
    return icon;
}

}  // namespace panel
