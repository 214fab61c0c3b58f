// The display's scale as the program uses it: the system's dots per inch, and the whole number
// of screen pixels that each of the panel's own pixels becomes. Pictures are enlarged by whole
// numbers only, each source pixel a square block, so nothing is ever smoothed.
#pragma once

#include <algorithm>

namespace ui {

inline constexpr int kDefaultDpi = 96;

// The nearest whole number to dpi / 96, a half rounded up, and never below 1: 1 up to 143 DPI
// (100 % and 125 %), 2 from 144 to 239 (150 % to 225 %), 3 from 240. At 150 % the two
// neighbours are equally far from the true size, and the larger one is taken: the panel's
// sixteen-pixel icons are hard to hit at their 96-DPI size on such a screen.
[[nodiscard]] constexpr int wholeScale(int dpi) { return std::max(1, (dpi + kDefaultDpi / 2) / kDefaultDpi); }

}  // namespace ui
