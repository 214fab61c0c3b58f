// The checks a button's hot key passes before the button page accepts it, in their fixed
// order, each later step overriding an earlier verdict: the system's availability test, the
// refused texts, the button's own current key, the length rule, the rule against bare typing
// and navigation keys (a key without Ctrl, Alt or the Windows key passes only as one of F1 to
// F24), clearing, and the search of the other buttons' stored keys, which names the highest
// button holding the combination.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "ports/ports.h"
#include "settings/settings_file.h"

namespace dialog {

// Combinations the dialog never hands out, compared with the shortcut text exactly.
inline constexpr std::array<const char*, 19> kRefusedHotKeys = {
    "Ctrl+C", "Ctrl+V", "Ctrl+X", "Ctrl+Z", "Ctrl+R", "Ctrl+S", "Alt+F4", "F1",  "F2",  "F3",
    "F4",     "F5",     "F6",     "F7",     "F8",     "F9",     "F10",    "F11", "F12",
};

// Whether the shortcut text is one of those, compared exactly.
[[nodiscard]] bool refusedHotKeyText(const std::string& text);

struct HotKeyVerdict {
    bool allowed = false;
    std::string text;    // the combination as the message names it (settings::shortCutDisplayText)
    std::string suffix;  // names the other button holding it, when one does
};

struct HotKeyRequest {
    int combination = 0;  // the code in the hot-key field
    int current = 0;      // the button's accepted hot key
    int button = 1;       // the button (1 to 15) the key is for: its own stored key is no duplicate
};

// `available` is the system's test for a combination that could be registered now.
[[nodiscard]] HotKeyVerdict checkHotKey(const HotKeyRequest& request, const std::function<bool(int)>& available,
                                        const settings::SettingsFile& file, ui::KeyboardLayout& keyboard);

// "Использование комбинации «<text>» запрещено." and the suffix.
[[nodiscard]] std::string hotKeyRefusal(const HotKeyVerdict& verdict);

}  // namespace dialog
