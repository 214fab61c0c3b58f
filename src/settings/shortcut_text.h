// `ShortcutText`: the text form of a shortcut code (base/shortcut.h; Shift, Ctrl and Alt), as
// a button's "hk" value holds it: "Shift+Ctrl+Alt+F5".
// Keys outside the fixed list are named by the keyboard layout, and only when that name is a
// single character.
#pragma once

#include <string>

#include "ports/ports.h"

namespace settings {

// The key's own name without modifiers; empty when it has none.
[[nodiscard]] std::string keyNameText(int virtualKey, ui::KeyboardLayout& layout);
// Empty when the key has no name.
[[nodiscard]] std::string shortCutToText(int code, ui::KeyboardLayout& layout);
// The combination as a message names it: its shortcut text, or for a key without one the
// layout's name of any length ("Ctrl+Alt+Pause"), else the key's code ("Ctrl+0xFF"). Empty
// only for no key at all. Never stored: it need not read back.
[[nodiscard]] std::string shortCutDisplayText(int code, ui::KeyboardLayout& layout);
// 0 (no hot key) when the text names no key.
[[nodiscard]] int textToShortCut(const std::string& text, ui::KeyboardLayout& layout);

}  // namespace settings
