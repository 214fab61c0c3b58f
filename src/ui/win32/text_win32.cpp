// GDI text into a form's picture (see text_win32.h).
#include "ui/win32/text_win32.h"

#include <algorithm>
#include <cstring>

#include "gfx/bitmap.h"
#include "ui/dpi.h"
#include "ui/win32/dib.h"
#include "ui/win32/text.h"

namespace ui::win32 {

namespace {

// Draws text into a portable bitmap by way of a temporary GDI surface. Both public methods only
// choose a font and DrawText flags; render then clips the area to the canvas, copies those pixels
// into a DIB section, draws over them and copies the result back. If the clipped area or the text
// is empty, or GDI can't supply the surface, the canvas stays as it was.
void render(gfx::Bitmap& canvas, const Rect& area, const std::string& text, Color color, HFONT font, UINT format) {
    const int left = std::max(0, area.left);
    const int top = std::max(0, area.top);
    const int right = std::min(canvas.width(), area.right());
    const int bottom = std::min(canvas.height(), area.bottom());
    if (right <= left || bottom <= top || text.empty()) return;
    const int width = right - left;
    const int height = bottom - top;

    BITMAPINFO info = topDownDib(width, height);
    void* bits = nullptr;
    UniqueGdi<HBITMAP> dib(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!dib || bits == nullptr) return;
    HDC dc = CreateCompatibleDC(nullptr);
    if (dc == nullptr) return;
    auto* pixels = static_cast<gfx::Pixel*>(bits);
    for (int y = 0; y < height; ++y) {
        const auto row = canvas.row(top + y);
        // Rows lie packed at width pixels each, so with a width of 60 row 2 starts at pixel 120.
        std::memcpy(pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width), row.data() + left,
                    static_cast<std::size_t>(width) * sizeof(gfx::Pixel));
    }
    HGDIOBJ oldBitmap = SelectObject(dc, dib.get());
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, static_cast<COLORREF>(color) & 0x00FFFFFFu);  // 0x00BBGGRR is a COLORREF
    // The rectangle keeps the unclipped area, so alignment doesn't shift at the canvas edge: an
    // area from x -10 to 90 still centers its text at 40.
    RECT r{area.left - left, area.top - top, area.right() - left, area.bottom() - top};
    std::wstring w = wide(text);
    DrawTextW(dc, w.c_str(), static_cast<int>(w.size()), &r, format | DT_NOPREFIX);
    // GDI may batch its drawing; without the flush the loop below could read pixels the text
    // hasn't reached yet.
    GdiFlush();
    for (int y = 0; y < height; ++y) {
        auto row = canvas.row(top + y);
        for (int x = 0; x < width; ++x) {
            // GDI text output doesn't maintain the alpha byte, so it is set again for each pixel.
            row[static_cast<std::size_t>(left + x)] = gfx::opaque(
                pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]);
        }
    }
    SelectObject(dc, oldFont);
    // The bitmap must leave the DC before dib deletes it at the end of the scope, since GDI won't
    // delete a selected bitmap.
    SelectObject(dc, oldBitmap);
    DeleteDC(dc);
}

}  // namespace

void Win32TextRenderer::drawText(gfx::Bitmap& canvas, const Rect& area, const std::string& text, Color color) {
    render(canvas, area, text, color, static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)),
           DT_LEFT | DT_TOP | DT_SINGLELINE);
}

void Win32TextRenderer::drawStyledText(gfx::Bitmap& canvas, const Rect& area, const std::string& text, Color color,
                                       const Font& font, TextAlign align, bool wordWrap) {
    UINT format = DT_TOP;
    format |= align == TextAlign::Center ? DT_CENTER : align == TextAlign::Right ? DT_RIGHT : DT_LEFT;
    format |= wordWrap ? DT_WORDBREAK : DT_SINGLELINE;
    // The label gives its font at the form's scale already.
    render(canvas, area, text, color, fonts_.get(font, kDefaultDpi), format);
}

}  // namespace ui::win32
