// The classic Windows colour scheme (Windows 2000 "Windows Standard"), by COLOR_* index.
#include "ui/system_colors.h"

#include <array>
#include <cstdint>

namespace ui {

Color classicSystemColor(Color color) {
    const auto value = static_cast<std::uint32_t>(color);
    if (!isSystemColor(color)) return static_cast<Color>(value & 0x00FFFFFFu);
    static constexpr std::array<Color, 31> kScheme = {
        rgbColor(212, 208, 200),  // 0 scroll bar
        rgbColor(58, 110, 165),   // 1 background (desktop)
        rgbColor(10, 36, 106),    // 2 active caption
        rgbColor(128, 128, 128),  // 3 inactive caption
        rgbColor(212, 208, 200),  // 4 menu
        rgbColor(255, 255, 255),  // 5 window
        rgbColor(0, 0, 0),        // 6 window frame
        rgbColor(0, 0, 0),        // 7 menu text
        rgbColor(0, 0, 0),        // 8 window text
        rgbColor(255, 255, 255),  // 9 caption text
        rgbColor(212, 208, 200),  // 10 active border
        rgbColor(212, 208, 200),  // 11 inactive border
        rgbColor(128, 128, 128),  // 12 app workspace
        rgbColor(10, 36, 106),    // 13 highlight
        rgbColor(255, 255, 255),  // 14 highlight text
        rgbColor(212, 208, 200),  // 15 button face
        rgbColor(128, 128, 128),  // 16 button shadow
        rgbColor(128, 128, 128),  // 17 grey text
        rgbColor(0, 0, 0),        // 18 button text
        rgbColor(212, 208, 200),  // 19 inactive caption text
        rgbColor(255, 255, 255),  // 20 button highlight
        rgbColor(64, 64, 64),     // 21 3D dark shadow
        rgbColor(212, 208, 200),  // 22 3D light
        rgbColor(0, 0, 0),        // 23 info text
        rgbColor(255, 255, 225),  // 24 info background
        rgbColor(181, 181, 181),  // 25 (unused)
        rgbColor(0, 0, 128),      // 26 hot light
        rgbColor(166, 202, 240),  // 27 gradient active caption
        rgbColor(192, 192, 192),  // 28 gradient inactive caption
        rgbColor(49, 106, 197),   // 29 menu highlight
        rgbColor(236, 233, 216),  // 30 menu bar
    };
    const auto index = value & 0xFFu;
    return index < kScheme.size() ? kScheme[index] : rgbColor(0, 0, 0);
}

}  // namespace ui
