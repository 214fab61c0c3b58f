// A picture on a dialog page: a graphic control inside a group box or panel that shows a
// bitmap, stretched over its bounds or at its natural size from the top-left corner. The
// button page's converter shows its source area and its result in these, and holds its
// results in two that stay hidden.
#pragma once

#include <algorithm>

#include "gfx/bitmap.h"
#include "ui/child_control.h"
#include "ui/scaled_picture.h"

namespace dialog {

class PagePicture : public ui::ChildControl {
public:
    using ui::ChildControl::ChildControl;
    [[nodiscard]] const gfx::Bitmap& picture() const { return picture_; }
    void setPicture(const gfx::Bitmap& picture) {
        picture_ = picture;
        invalidate();
    }
    void clearPicture() { setPicture(gfx::Bitmap()); }
    [[nodiscard]] bool stretch() const { return stretch_; }
    void setStretch(bool stretch) {
        stretch_ = stretch;
        invalidate();
    }
    // At a scale, the 96-DPI look enlarged by a whole number and centred (scaled_picture.h).
    void paint(gfx::Bitmap& canvas) const override {
        if (picture_.empty() || bounds().empty()) return;
        const ui::Rect& design = localBounds();
        if (stretch_) {
            ui::paintPicture(
                canvas, bounds(), ui::pictureFrame(*this), {0, 0, design.width, design.height},
                [&](gfx::Bitmap& target, const ui::Rect& part) {
                    gfx::stretchDraw(target, {-part.left, -part.top, design.width, design.height}, picture_);
                });
        } else {
            const ui::Rect content{0, 0, std::min(picture_.width(), design.width),
                                   std::min(picture_.height(), design.height)};
            ui::paintPicture(
                canvas, bounds(), ui::pictureFrame(*this), content,
                [&](gfx::Bitmap& target, const ui::Rect& part) { gfx::draw(target, -part.left, -part.top, picture_); });
        }
    }

private:
    gfx::Bitmap picture_;
    bool stretch_ = false;
};

}  // namespace dialog
