// The toolkit's names for the plain geometry and colour values of the base layer, and the
// input values of mouse and key events.
#pragma once

#include "base/geometry.h"

namespace ui {

using base::Color;
using base::isSystemColor;
using base::kClBtnFace;
using base::kClBtnHighlight;
using base::kClBtnShadow;
using base::kClBtnText;
using base::kClGrayText;
using base::kClInfoBk;
using base::kClInfoText;
using base::kClWindow;
using base::kClWindowText;
using base::Point;
using base::Rect;
using base::rgbColor;

enum class MouseButton { Left, Right, Middle };

// Modifier keys held during a mouse or key event.
struct ShiftState {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

}  // namespace ui
