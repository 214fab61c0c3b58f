// The in-memory shape of a theme, shared by the panel that applies it and by the theme file's
// reader and writer: its identification, the hide button's place and size, and its seven
// bitmaps. The seven bitmaps always travel in one fixed order (texture, button idle, hover,
// pressed, hide button idle, hover, pressed): it is the order they are loaded and saved in,
// and their base names on disk are fixed, so the order table below also names the files.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "gfx/bitmap.h"

namespace themes {

struct ThemeInfo {
    std::string name;
    std::string version;
    std::string author;
    std::string mail;
    std::string web;
    std::string note;
};

// Panel coordinates, pixels: width a, height b, left x, top y. The defaults are the
// built-in theme's.
struct HideButtonGeometry {
    int a = 10;
    int b = 10;
    int x = 7;
    int y = 328;
};

struct SkinImages {
    gfx::Bitmap face;
    gfx::Bitmap btn_of;
    gfx::Bitmap btn_on;
    gfx::Bitmap btn_dn;
    gfx::Bitmap bhd_of;
    gfx::Bitmap bhd_on;
    gfx::Bitmap bhd_dn;
};

struct SkinImageSlot {
    std::string_view baseName;  // the file name without its extension: "face", "btn_of", ...
    gfx::Bitmap SkinImages::*image;
};

inline constexpr std::size_t kSkinImageCount = 7;

inline constexpr std::array<SkinImageSlot, kSkinImageCount> kSkinImageSlots = {{
    {"face", &SkinImages::face},
    {"btn_of", &SkinImages::btn_of},
    {"btn_on", &SkinImages::btn_on},
    {"btn_dn", &SkinImages::btn_dn},
    {"bhd_of", &SkinImages::bhd_of},
    {"bhd_on", &SkinImages::bhd_on},
    {"bhd_dn", &SkinImages::bhd_dn},
}};

}  // namespace themes
