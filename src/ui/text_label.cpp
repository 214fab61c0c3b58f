// Painting of the dialog's labels and panels (see text_label.h).
#include "ui/text_label.h"

#include "ui/dpi.h"
#include "ui/form.h"
#include "ui/system_colors.h"
#include "ui/text_renderer.h"

namespace ui {

namespace {

// `designFont` is the control's font as given for 96 DPI; the text is drawn at the form's scale.
void drawText(const Control& control, gfx::Bitmap& canvas, const Rect& area, const std::string& text,
              const Font& designFont, TextAlign align, bool wrap) {
    if (text.empty()) return;
    // Scaled here, so callers must pass the unscaled font.
    const Font font = fontAt(designFont, control.form().dpi());
    Backend& backend = control.form().platform().backend;
    TextRenderer* renderer = backend.textRenderer();
    // Without a renderer only the text is left out; a panel's fill and bevels are already painted.
    if (renderer == nullptr) return;
    if (control.enabled()) {
        renderer->drawStyledText(canvas, area, text, backend.systemColor(font.color), font, align, wrap);
        return;
    }
    // Greyed as the platform greys a disabled label: a light copy one pixel down and right
    // under the grey text.
    const Rect shadow{area.left + 1, area.top + 1, area.width, area.height};
    // The light copy goes first, so that the grey text covers it where they overlap.
    renderer->drawStyledText(canvas, shadow, text, backend.systemColor(kClBtnHighlight), font, align, wrap);
    renderer->drawStyledText(canvas, area, text, backend.systemColor(kClGrayText), font, align, wrap);
}

void drawFrame(gfx::Bitmap& canvas, const Rect& r, gfx::Pixel topLeft, gfx::Pixel bottomRight) {
    // A small panel's rectangle can shrink to nothing or below after its outer bevel.
    if (r.width <= 0 || r.height <= 0) return;
    gfx::fillRect(canvas, {r.left, r.top, r.width, 1}, topLeft);
    gfx::fillRect(canvas, {r.left, r.top, 1, r.height}, topLeft);
    // Drawn after the top and left edges, so the bottom and right colour takes the shared corners.
    gfx::fillRect(canvas, {r.left, r.bottom() - 1, r.width, 1}, bottomRight);
    gfx::fillRect(canvas, {r.right() - 1, r.top, 1, r.height}, bottomRight);
}

}  // namespace

void TextLabel::setCaption(std::string caption) {
    if (caption == caption_) return;
    caption_ = std::move(caption);
    invalidate();
}

void TextLabel::setAlignment(TextAlign align) {
    if (align == align_) return;
    align_ = align;
    invalidate();
}

void TextLabel::setWordWrap(bool wrap) {
    if (wrap == wordWrap_) return;
    wordWrap_ = wrap;
    invalidate();
}

void TextLabel::paint(gfx::Bitmap& canvas) const {
    // No background is filled, so what is already on the canvas stays visible around the text.
    drawText(*this, canvas, bounds(), caption_, font(), align_, wordWrap_);
}

void BevelPanel::setCaption(std::string caption) {
    if (caption == caption_) return;
    caption_ = std::move(caption);
    invalidate();
}

void BevelPanel::setColor(Color color) {
    if (color == color_) return;
    color_ = color;
    invalidate();
}

void BevelPanel::setAlignment(TextAlign align) {
    if (align == align_) return;
    align_ = align;
    invalidate();
}

void BevelPanel::setBevels(Bevel outer, Bevel inner) {
    outer_ = outer;
    inner_ = inner;
    // Repaints even when both bevels are unchanged, unlike the other setters.
    invalidate();
}

void BevelPanel::paint(gfx::Bitmap& canvas) const {
    Backend& backend = form().platform().backend;
    const gfx::Pixel shadow = gfx::fromColor(backend.systemColor(kClBtnShadow));
    const gfx::Pixel light = gfx::fromColor(backend.systemColor(kClBtnHighlight));
    Rect r = bounds();
    // The fill covers the whole panel, so it has to come before the bevels and the caption.
    gfx::fillRect(canvas, r, gfx::fromColor(backend.systemColor(color_)));
    for (Bevel bevel : {outer_, inner_}) {
        if (bevel == Bevel::None) continue;
        // Dark above and light below looks sunken; the raised bevel swaps the two.
        if (bevel == Bevel::Lowered) drawFrame(canvas, r, shadow, light);
        else drawFrame(canvas, r, light, shadow);
        // Each drawn bevel takes one pixel per side. A bevel of None skips this, so an inner bevel
        // without an outer one lies on the panel's edge.
        r = {r.left + 1, r.top + 1, r.width - 2, r.height - 2};
    }
    // One line, centred: the line is about the character height and its leading high.
    const Font shown = fontAt(font(), form().dpi());
    // The font height may be negative, so its size is taken without the sign: -11 gives a line of
    // 14. In a height of 20 the caption then starts 3 pixels down.
    const int line = (shown.height < 0 ? -shown.height : shown.height) + 3;
    const int top = r.top + (r.height - line) / 2;
    // Passes the unscaled font, as drawText scales it itself; `shown` would be scaled twice. The
    // area reaches down to the inner bottom edge, so text taller than the estimated line is not
    // cut at it.
    drawText(*this, canvas, {r.left + 2, top, r.width - 4, r.bottom() - top}, caption_, font(), align_, false);
}

}  // namespace ui
