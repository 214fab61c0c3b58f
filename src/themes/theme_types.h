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

// The keys of a theme file's [hide] section in their order a, b, x, y, with both readers'
// defaults: the panel reads numbers, the editor reads the texts as typed, and the two differ
// for y. The panel's defaults are also the built-in theme's hide button.
struct HideKey {
    const char* name;
    int panelDefault;
    const char* editorDefault;
};
inline constexpr std::array<HideKey, 4> kHideKeys = {{
    {"a", 10, "10"},
    {"b", 10, "10"},
    {"x", 7, "7"},
    {"y", 328, "16"},
}};

// Panel coordinates, pixels: width a, height b, left x, top y.
struct HideButtonGeometry {
    int a = kHideKeys[0].panelDefault;
    int b = kHideKeys[1].panelDefault;
    int x = kHideKeys[2].panelDefault;
    int y = kHideKeys[3].panelDefault;
};

// The same four as the editor holds them: texts, unchecked.
struct HideButtonTexts {
    std::string a = kHideKeys[0].editorDefault;
    std::string b = kHideKeys[1].editorDefault;
    std::string x = kHideKeys[2].editorDefault;
    std::string y = kHideKeys[3].editorDefault;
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

// The three groups of bitmaps; each may have a right-edge variant, asked for by its key in
// the theme file's [skin] section.
enum class SkinGroup { Face, Button, Hide };

struct SkinImageSlot {
    std::string_view baseName;  // the file name without its extension: "face", "btn_of", ...
    gfx::Bitmap SkinImages::*image;
    SkinGroup group;
};

inline constexpr std::size_t kSkinImageCount = 7;

inline constexpr std::array<SkinImageSlot, kSkinImageCount> kSkinImageSlots = {{
    {"face", &SkinImages::face, SkinGroup::Face},
    {"btn_of", &SkinImages::btn_of, SkinGroup::Button},
    {"btn_on", &SkinImages::btn_on, SkinGroup::Button},
    {"btn_dn", &SkinImages::btn_dn, SkinGroup::Button},
    {"bhd_of", &SkinImages::bhd_of, SkinGroup::Hide},
    {"bhd_on", &SkinImages::bhd_on, SkinGroup::Hide},
    {"bhd_dn", &SkinImages::bhd_dn, SkinGroup::Hide},
}};

}  // namespace themes
