// Label text drawn with GDI into a form's picture: the part of the picture under the text is
// copied into a DIB section, the text is drawn there in the control's font, and the pixels go
// back. The picture stays the portable gfx::Bitmap the form renders.
#pragma once

#include "ui/text_renderer.h"
#include "ui/win32/widgets_win32.h"

namespace ui::win32 {

class Win32TextRenderer final : public TextRenderer {
public:
    explicit Win32TextRenderer(FontCache& fonts) : fonts_(fonts) {}
    void drawText(gfx::Bitmap& canvas, const Rect& area, const std::string& text, Color color) override;
    void drawStyledText(gfx::Bitmap& canvas, const Rect& area, const std::string& text, Color color, const Font& font,
                        TextAlign align, bool wordWrap) override;

private:
    FontCache& fonts_;
};

}  // namespace ui::win32
