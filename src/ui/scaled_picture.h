// Pictures of the dialog at the display's scale. A picture's frame is placed at the true
// scale (dpi / 96) like every control, but its pixels are enlarged by a whole number only,
// each source pixel a square block, never smoothed: the 96-DPI look of the frame, enlarged
// by the largest whole number that the frame at its scale still holds (ui::wholeScaleWithin),
// and centred in the frame. Pictures that make one look together (the theme editor's
// preview: a texture, a button, an icon lying on each other) share one frame, so that they
// keep their places on each other at every scale.
#pragma once

#include <functional>
#include <optional>

#include "gfx/bitmap.h"
#include "ui/child_control.h"

namespace ui {

// Where the 96-DPI look of a frame lands on the form: the whole number each of its pixels
// becomes, and the place of its top-left pixel.
struct PictureFrame {
    int scale = 1;
    Point origin;
};

// `frame`'s 96-DPI size enlarged by the largest whole number up to the display's
// (ui::wholeScale) that its bounds at the form's scale hold, centred in those bounds.
[[nodiscard]] PictureFrame pictureFrame(const ChildControl& frame);

// Paints a picture at the frame's scale. `content` is the picture's 96-DPI rectangle in the
// frame's own 96-DPI coordinates; `render` draws the part `part` of it (in the content's own
// coordinates) into a bitmap of that part's size, as it looks at 96 DPI. Only what lies inside
// `clip` (form pixels) is drawn, and only that part is rendered; with `mask`, pixels of that
// colour let what lies below show through.
void paintPicture(gfx::Bitmap& canvas, const Rect& clip, const PictureFrame& frame, const Rect& content,
                  const std::function<void(gfx::Bitmap& target, const Rect& part)>& render,
                  std::optional<gfx::Pixel> mask = std::nullopt);

}  // namespace ui
