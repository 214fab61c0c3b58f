// A picture inside a container (see image_box.h).
#include "ui/image_box.h"

#include "ui/scaled_picture.h"

namespace ui {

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

void ImageBox::setComposedIn(const ChildControl* frame) {
    composedIn_ = frame;
    invalidate();
}

void ImageBox::paint(gfx::Bitmap& canvas) const {
    if (picture_.empty() || bounds().empty()) return;
    const ChildControl& frame = composedIn_ != nullptr ? *composedIn_ : *this;
    Rect clip = frame.bounds();
    for (const ChildControl* container = parent(); container != nullptr; container = container->parent()) {
        clip = intersection(clip, container->bounds());
    }
    if (clip.empty()) return;
    const Rect design = designBounds();
    const Rect frameDesign = frame.designBounds();
    const Rect content{design.left - frameDesign.left, design.top - frameDesign.top, design.width, design.height};
    // Only the part inside every container is stretched: a picture placed far larger than
    // the preview it lies in costs no more than the preview.
    paintPicture(
        canvas, clip, pictureFrame(frame), content,
        [&](gfx::Bitmap& target, const Rect& part) {
            gfx::stretchDraw(target, {-part.left, -part.top, content.width, content.height}, picture_);
        },
        maskColor_);
}

}  // namespace ui
