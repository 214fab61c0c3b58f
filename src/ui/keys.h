// The virtual-key codes the toolkit itself acts on, with the platform's values, so that the
// portable key route (focus moves, a drop-down list's arrows, the hot-key field's rules) reads
// the same codes a Win32 key message carries.
#pragma once

namespace ui {

enum : int {
    kVkBack = 0x08,
    kVkTab = 0x09,
    kVkReturn = 0x0D,
    kVkShift = 0x10,
    kVkControl = 0x11,
    kVkMenu = 0x12,  // Alt
    kVkEscape = 0x1B,
    kVkSpace = 0x20,
    kVkPrior = 0x21,  // Page Up
    kVkNext = 0x22,   // Page Down
    kVkEnd = 0x23,
    kVkHome = 0x24,
    kVkLeft = 0x25,
    kVkUp = 0x26,
    kVkRight = 0x27,
    kVkDown = 0x28,
    kVkDelete = 0x2E,
    kVkF1 = 0x70,
    kVkLShift = 0xA0,
    kVkRMenu = 0xA5,
};

[[nodiscard]] constexpr bool isArrowKey(int key) { return key >= kVkLeft && key <= kVkDown; }
// Shift, Ctrl and Alt, either side.
[[nodiscard]] constexpr bool isModifierKey(int key) {
    return (key >= kVkShift && key <= kVkMenu) || (key >= kVkLShift && key <= kVkRMenu);
}

}  // namespace ui
