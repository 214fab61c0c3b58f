// The paint box: a graphic control that draws nothing itself and raises OnPaint each time its
// form paints it. The handler draws on a canvas of the box's own size, in the box's own
// coordinates, that starts as what lies under the box (so what the handler leaves untouched
// shows through); the result goes into the form's picture, cut at the box's edges.
#pragma once

#include <functional>

#include "ui/child_control.h"

namespace ui {

class PaintBox : public ChildControl {
public:
    using ChildControl::ChildControl;
    std::function<void(PaintBox& sender, gfx::Bitmap& canvas)> onPaint;
    // Asks the form to paint the box again (and so to raise OnPaint).
    void repaint() const { invalidate(); }
    void paint(gfx::Bitmap& canvas) const override;
};

}  // namespace ui
