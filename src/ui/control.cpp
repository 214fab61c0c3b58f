// The control base and the graphic controls. A change that alters what a control shows asks
// its form to repaint the control's own rectangle only, so a hover over one button of the
// panel repaints that button and nothing else.
#include "ui/control.h"

#include "ui/application.h"
#include "ui/form.h"
#include "ui/text_renderer.h"

namespace ui {

Control::Control(Form& owner, std::string name) : owner_(owner), name_(std::move(name)) {}

void Control::setBounds(const Rect& bounds) {
    if (bounds == bounds_) return;
    // The old place must be uncovered and the new one painted.
    invalidate();
    bounds_ = bounds;
    invalidate();
}

void Control::setVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    // Shown or hidden, the rectangle it covers changes.
    if (isGraphic()) owner_.invalidate(bounds_);
}

void Control::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    invalidate();
}

void Control::invalidate() const {
    if (visible_ && isGraphic()) owner_.invalidate(bounds_);
}

void Image::setPicture(const gfx::Bitmap& picture) {
    picture_ = picture;
    invalidate();
}

void Image::clearPicture() {
    if (picture_.empty()) return;
    picture_ = gfx::Bitmap();
    invalidate();
}

void Image::setStretch(bool stretch) {
    if (stretch == stretch_) return;
    stretch_ = stretch;
    invalidate();
}

void Image::paint(gfx::Bitmap& canvas) const {
    if (picture_.empty() || bounds().empty()) return;
    if (stretch_) {
        gfx::stretchDraw(canvas, bounds(), picture_);
    } else {
        // At its natural size from the top-left corner, cut at the control's edges.
        gfx::draw(canvas, left(), top(), picture_.copy({0, 0, width(), height()}));
    }
}

void Label::setCaption(std::string caption) {
    if (caption == caption_) return;
    caption_ = std::move(caption);
    invalidate();
}

void Label::setTransparent(bool transparent) {
    if (transparent == transparent_) return;
    transparent_ = transparent;
    invalidate();
}

void Label::setColor(Color color) {
    if (color == color_) return;
    color_ = color;
    invalidate();
}

void Label::setFontColor(Color color) {
    if (color == fontColor_) return;
    fontColor_ = color;
    invalidate();
}

void Label::paint(gfx::Bitmap& canvas) const {
    Backend& backend = form().platform().backend;
    if (!transparent_) gfx::fillRect(canvas, bounds(), gfx::fromColor(backend.systemColor(color_)));
    if (caption_.empty()) return;
    if (TextRenderer* text = backend.textRenderer())
        text->drawText(canvas, bounds(), caption_, backend.systemColor(fontColor_));
}

}  // namespace ui
