// The system colours the program uses, with the values of the classic Windows scheme, for a
// backend that has no system of its own to ask (the headless one) and for tests that check
// pixels painted in a system colour.
#pragma once

#include "ui/geometry.h"

namespace ui {

inline constexpr Color kClInfoText = static_cast<Color>(0x80000017u);
inline constexpr Color kClBtnText = static_cast<Color>(0x80000012u);

// The RGB value 0x00BBGGRR of `color`: a plain colour is returned as it is (its low 24 bits),
// a system colour by its index in the low byte; an unknown index gives black.
[[nodiscard]] Color classicSystemColor(Color color);

}  // namespace ui
