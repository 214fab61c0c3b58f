// The paint box's canvas: the form's picture under the box, handed to OnPaint and put back.
#include "ui/paint_box.h"

namespace ui {

void PaintBox::paint(gfx::Bitmap& canvas) const {
    if (!onPaint || bounds().empty()) return;
    gfx::Bitmap local(width(), height());
    for (int y = 0; y < height(); ++y) {
        for (int x = 0; x < width(); ++x) local.setPixel(x, y, canvas.pixel(left() + x, top() + y));
    }
    onPaint(const_cast<PaintBox&>(*this), local);
    for (int y = 0; y < height(); ++y) {
        for (int x = 0; x < width(); ++x) canvas.setPixel(left() + x, top() + y, local.pixel(x, y));
    }
}

}  // namespace ui
