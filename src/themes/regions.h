// The panel window's shape: the polygon its region is cut to, for the theme's shape number
// and the side of the screen it stands at. The cut or rounded corners always face the
// screen's centre, so the right edge's polygon is the left one's mirror image.
#pragma once

#include <vector>

#include "base/geometry.h"

namespace themes {

// 0: inner corners cut at 45 degrees (the built-in theme's shape); 1: the plain 24x355
// rectangle; 2: rounded inner corners. Any other number names no polygon of its own and gets
// the rectangle, so an unknown theme never leaves the panel without a window.
inline constexpr int kShapeCut = 0;
inline constexpr int kShapeRectangle = 1;
inline constexpr int kShapeRounded = 2;

// Points in the window's own coordinates in polygon order, for a WINDING fill.
[[nodiscard]] std::vector<base::Point> panelRegion(int shape, bool right);

}  // namespace themes
