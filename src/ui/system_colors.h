// The values of the classic Windows scheme for the system colours (named in base/geometry.h),
// for a backend that has no system of its own to ask (the headless one) and for tests that
// check pixels painted in a system colour.
#pragma once

#include "ui/geometry.h"

namespace ui {

// The RGB value 0x00BBGGRR of `color`: a plain colour is returned as it is (its low 24 bits),
// a system colour by its index in the low byte; an unknown index gives black.
[[nodiscard]] Color classicSystemColor(Color color);

}  // namespace ui
