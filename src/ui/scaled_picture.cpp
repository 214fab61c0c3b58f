// Pictures at the display's scale (see scaled_picture.h).
#include "ui/scaled_picture.h"

#include <algorithm>

#include "ui/dpi.h"
#include "ui/form.h"

namespace ui {

namespace {

// Rounds towards minus infinity, where plain division truncates towards zero: -3 / 2 gives q = -1
// with a remainder, so the result is -2. The divisor must be positive.
int floorDiv(int value, int divisor) {
    const int q = value / divisor;
    return (value % divisor != 0 && value < 0) ? q - 1 : q;
}

// Rounds up by flooring the negated value: for 5 and 2, floorDiv(-5, 2) is -3, so the result is 3.
int ceilDiv(int value, int divisor) { return -floorDiv(-value, divisor); }

}  // namespace

PictureFrame pictureFrame(const ChildControl& frame) {
    const int dpi = frame.form().dpi();
    const Rect& design = frame.localBounds();
    const Rect& placed = frame.bounds();
    // The smaller of the two scales, so that the enlarged picture fits both the width and the
    // height.
    const int scale = std::min(wholeScaleWithin(dpi, design.width, placed.width),
                               wholeScaleWithin(dpi, design.height, placed.height));
    return {scale,
            {placed.left + (placed.width - scale * design.width) / 2,
             placed.top + (placed.height - scale * design.height) / 2}};
}

void paintPicture(gfx::Bitmap& canvas, const Rect& clip, const PictureFrame& frame, const Rect& content,
                  const std::function<void(gfx::Bitmap& target, const Rect& part)>& render,
                  std::optional<gfx::Pixel> mask) {
    const int k = frame.scale;
    const Rect at{frame.origin.x + k * content.left, frame.origin.y + k * content.top, k * content.width,
                  k * content.height};
    const Rect shown = intersection(intersection(at, clip), {0, 0, canvas.width(), canvas.height()});
    if (shown.empty()) return;
    // The 96-DPI pixels under what shows, whole blocks of them.
    const int left = floorDiv(shown.left - at.left, k);
    const int top = floorDiv(shown.top - at.top, k);
    // Rounded outwards, so a block that shows only in part is still rendered. With k = 2 and
    // pixels 3 up to 8 of the picture showing, the part starts at 1 and is 3 wide.
    const Rect part{left, top, ceilDiv(shown.right() - at.left, k) - left, ceilDiv(shown.bottom() - at.top, k) - top};
    gfx::Bitmap own(part.width, part.height);
    render(own, part);
    gfx::Bitmap blocks;
    if (k == 1) {
        blocks = own;
    } else {
        gfx::Bitmap enlarged(k * part.width, k * part.height);
        gfx::enlargeInto(own, k, enlarged);
        // Cuts off the extra pixels of partly shown blocks; in that example the copy starts at 1
        // in a 6-pixel row and takes 5.
        blocks = enlarged.copy(
            {shown.left - (at.left + k * part.left), shown.top - (at.top + k * part.top), shown.width, shown.height});
    }
    if (mask) {
        gfx::drawMasked(canvas, shown.left, shown.top, blocks, *mask);
    } else {
        gfx::draw(canvas, shown.left, shown.top, blocks);
    }
}

}  // namespace ui
