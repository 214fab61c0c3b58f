// A picture inside a container (see image_box.h).
#include "ui/image_box.h"

#include <algorithm>

namespace ui {

namespace {

Rect intersection(const Rect& a, const Rect& b) {
    const int left = std::max(a.left, b.left);
    const int top = std::max(a.top, b.top);
    const int right = std::min(a.right(), b.right());
    const int bottom = std::min(a.bottom(), b.bottom());
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

}  // namespace

void ImageBox::setPicture(const gfx::Bitmap& picture) {
    picture_ = picture;
    invalidate();
}

void ImageBox::clearPicture() {
    if (picture_.empty()) return;
    picture_ = gfx::Bitmap();
    invalidate();
}

void ImageBox::setMaskColor(std::optional<gfx::Pixel> color) {
    maskColor_ = color;
    invalidate();
}

void ImageBox::paint(gfx::Bitmap& canvas) const {
    if (picture_.empty() || bounds().empty()) return;
    Rect clip = bounds();
    for (const ChildControl* container = parent(); container != nullptr; container = container->parent()) {
        clip = intersection(clip, container->bounds());
    }
    if (clip.empty()) return;
    // Only the part inside every container is stretched: a picture placed far larger than
    // the preview it lies in costs no more than the preview.
    gfx::Bitmap shown(clip.width, clip.height);
    gfx::stretchDraw(shown, {left() - clip.left, top() - clip.top, width(), height()}, picture_);
    if (maskColor_) {
        gfx::drawMasked(canvas, clip.left, clip.top, shown, *maskColor_);
    } else {
        gfx::draw(canvas, clip.left, clip.top, shown);
    }
}

}  // namespace ui
