// The shift state of the keyboard and mouse as the system reports it for the message being
// handled: of a key message from the key states, of a mouse message from its wParam (Alt,
// which the mouse messages do not carry, from the key states).
#pragma once

#include <windows.h>

#include "ui/geometry.h"

namespace ui::win32 {

[[nodiscard]] inline ShiftState keyShift() {
    ShiftState s;
    s.shift = GetKeyState(VK_SHIFT) < 0;
    s.ctrl = GetKeyState(VK_CONTROL) < 0;
    s.alt = GetKeyState(VK_MENU) < 0;
    return s;
}

[[nodiscard]] inline ShiftState mouseShift(WPARAM wParam) {
    ShiftState s;
    s.shift = (wParam & MK_SHIFT) != 0;
    s.ctrl = (wParam & MK_CONTROL) != 0;
    s.alt = GetKeyState(VK_MENU) < 0;
    return s;
}

}  // namespace ui::win32
