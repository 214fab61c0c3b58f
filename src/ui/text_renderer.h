// Drawing text into a form's picture. Label captions are part of the picture a form renders,
// so the backend that knows the system's fonts lends this to the portable painting code.
#pragma once

#include <string>

#include "ui/font.h"
#include "ui/geometry.h"

namespace gfx {
class Bitmap;
}

namespace ui {

class TextRenderer {
public:
    virtual ~TextRenderer() = default;
    // Draws `text` (UTF-8) left-aligned at the top of `area`, clipped to it, in the default
    // GUI font and `color` (0x00BBGGRR, already resolved), leaving the background as it is.
    virtual void drawText(gfx::Bitmap& canvas, const Rect& area, const std::string& text, Color color) = 0;
    // The same in a given font (its colour already resolved into `color`), aligned in `area`
    // and, with `wordWrap`, broken into lines at blanks and "\n". A renderer that knows only
    // its default font draws as drawText does.
    virtual void drawStyledText(gfx::Bitmap& canvas, const Rect& area, const std::string& text, Color color,
                                const Font& font, TextAlign align, bool wordWrap) {
        (void)font;
        (void)align;
        (void)wordWrap;
        drawText(canvas, area, text, color);
    }
};

}  // namespace ui
