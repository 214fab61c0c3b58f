// A picture on a dialog page: a graphic control inside a group box or panel that shows a
// bitmap, stretched over its bounds or at its natural size from the top-left corner. The
// button page's converter shows its source area and its result in these, and holds its
// results in two that stay hidden.
#pragma once

#include "gfx/bitmap.h"
#include "ui/child_control.h"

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
    void paint(gfx::Bitmap& canvas) const override {
        if (picture_.empty() || bounds().empty()) return;
        if (stretch_) gfx::stretchDraw(canvas, bounds(), picture_);
        else gfx::draw(canvas, left(), top(), picture_.copy({0, 0, width(), height()}));
    }

private:
    gfx::Bitmap picture_;
    bool stretch_ = false;
};

}  // namespace dialog
