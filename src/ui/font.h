// The font a dialog control or label is drawn with, as the form library describes one: a
// face, a height in the platform's logical units (negative: the character height in pixels),
// a character set, a weight, an underline and a colour. The settings dialog uses one small raster face for
// everything; a backend that lacks the face substitutes one that exists and renders Cyrillic.
#pragma once

#include <string>

#include "ui/geometry.h"

namespace ui {

inline constexpr int kRussianCharset = 204;  // RUSSIAN_CHARSET

struct Font {
    std::string face = "Small Fonts";
    int height = -9;
    int charset = kRussianCharset;
    bool bold = false;
    bool underline = false;
    Color color = kClWindowText;
    friend bool operator==(const Font&, const Font&) = default;
};

enum class TextAlign { Left, Center, Right };

}  // namespace ui
