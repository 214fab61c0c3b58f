// The display's scale as the program uses it: the system's dots per inch, the whole number of
// screen pixels that each pixel of a picture becomes, and the placing of layouts given in
// 96-DPI pixels. Pictures are enlarged by whole numbers only, each source pixel a square
// block, so nothing is ever smoothed; layouts follow the true scale, dpi / 96.
#pragma once

#include <algorithm>

#include "ui/font.h"
#include "ui/geometry.h"

namespace ui {

inline constexpr int kDefaultDpi = 96;

// The nearest whole number to dpi / 96, a half rounded up, and never below 1: 1 up to 143 DPI
// (100 % and 125 %), 2 from 144 to 239 (150 % to 225 %), 3 from 240. At 150 % the two
// neighbours are equally far from the true size, and the larger one is taken: the panel's
// sixteen-pixel icons are hard to hit at their 96-DPI size on such a screen.
[[nodiscard]] constexpr int wholeScale(int dpi) { return std::max(1, (dpi + kDefaultDpi / 2) / kDefaultDpi); }

// wholeScale(dpi), made smaller (down to 1) while something `size` pixels long would not fit
// into `room` pixels at that scale.
[[nodiscard]] constexpr int wholeScaleWithin(int dpi, int size, int room) {
    int scale = wholeScale(dpi);
    while (scale > 1 && size * scale > room) --scale;
    return scale;
}

// A coordinate of a 96-DPI layout at `dpi`: the nearest pixel, a half rounded up (toward
// plus infinity, for coordinates left of or above their container too).
[[nodiscard]] constexpr int scaleEdge(int value, int dpi) {
    const long long scaled = static_cast<long long>(value) * dpi + kDefaultDpi / 2;
    const long long q = scaled / kDefaultDpi;
    return static_cast<int>(scaled % kDefaultDpi != 0 && scaled < 0 ? q - 1 : q);
}

// A 96-DPI rectangle at `dpi`: each of its four edges scaled on its own and the size taken as
// the difference, so that rectangles that touch or share an edge at 96 DPI still do, and a
// control's right edge lands where its neighbour's left edge lands.
[[nodiscard]] constexpr Rect scaleRect(const Rect& r, int dpi) {
    const int left = scaleEdge(r.left, dpi);
    const int top = scaleEdge(r.top, dpi);
    return {left, top, scaleEdge(r.left + r.width, dpi) - left, scaleEdge(r.top + r.height, dpi) - top};
}

// A font given for 96 DPI at `dpi`: its height (a character height when negative, a cell
// height when positive) scaled as a length from 0 by the same rule.
[[nodiscard]] inline Font fontAt(Font font, int dpi) {
    font.height = font.height < 0 ? -scaleEdge(-font.height, dpi) : scaleEdge(font.height, dpi);
    return font;
}

}  // namespace ui
