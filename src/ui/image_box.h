// A picture inside a container of a dialog (a group box, a notebook page, a panel): a graphic
// control that shows while its containers show, stretched over its bounds and cut at the
// edges of every container around it, optionally with one see-through colour, so that a
// picture larger than its container (a panel texture in a small preview) shows only the part
// that lies inside. At a scale the picture's 96-DPI look is enlarged by a whole number
// (see scaled_picture.h).
#pragma once

#include <optional>

#include "gfx/bitmap.h"
#include "ui/child_control.h"

namespace ui {

class ImageBox : public ChildControl {
public:
    using ChildControl::ChildControl;
    [[nodiscard]] const gfx::Bitmap& picture() const { return picture_; }
    void setPicture(const gfx::Bitmap& picture);
    void clearPicture();
    // Pixels of this colour let what lies below show through.
    void setMaskColor(std::optional<gfx::Pixel> color);
    // The frame whose look the picture is part of (see scaled_picture.h): by default its own;
    // pictures lying on each other in one container share the container, so that at every
    // scale they keep their places on each other, enlarged by one whole number.
    void setComposedIn(const ChildControl* frame);
    void paint(gfx::Bitmap& canvas) const override;

private:
    gfx::Bitmap picture_;
    std::optional<gfx::Pixel> maskColor_;
    const ChildControl* composedIn_ = nullptr;
};

}  // namespace ui
