// A shortcut: a key with its modifiers, and its code, the one encoding every part of the
// program uses (the menus' shortcuts, a button's "hk" value, the hot keys): the virtual key in
// the low byte, 0x2000 Shift, 0x4000 Ctrl, 0x8000 Alt and, for system-wide hot keys only,
// 0x10000 the Windows key. 0 is no shortcut.
#pragma once

namespace base {

inline constexpr int kShortcutKeyMask = 0xFF;
inline constexpr int kShortcutShift = 0x2000;
inline constexpr int kShortcutCtrl = 0x4000;
inline constexpr int kShortcutAlt = 0x8000;
inline constexpr int kShortcutWin = 0x10000;

struct Shortcut {
    int key = 0;  // the virtual key, 0 for none
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool win = false;

    [[nodiscard]] static constexpr Shortcut fromCode(int code) {
        return {code & kShortcutKeyMask, (code & kShortcutShift) != 0, (code & kShortcutCtrl) != 0,
                (code & kShortcutAlt) != 0, (code & kShortcutWin) != 0};
    }
    [[nodiscard]] constexpr int code() const {
        return (key & kShortcutKeyMask) | (shift ? kShortcutShift : 0) | (ctrl ? kShortcutCtrl : 0) |
               (alt ? kShortcutAlt : 0) | (win ? kShortcutWin : 0);
    }
    friend bool operator==(const Shortcut&, const Shortcut&) = default;
};

}  // namespace base
