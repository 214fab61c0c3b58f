// Shortcut codes to text and back. Reading tries the key codes from 0x08 upwards and takes the
// first whose name matches. The numeric pad's keys carry the system's own names ("Num 5",
// "Num *", "Num Del"), so Ctrl+Alt+Num 5 is stored, read and registered apart from the
// main-row Ctrl+Alt+5.
#include "settings/shortcut_text.h"

#include <array>
#include <optional>
#include <string_view>

#include "base/shortcut.h"
#include "base/utf8.h"

namespace settings {
namespace {

constexpr std::array<const char*, 9> kNavigation = {"Space", "PgUp", "PgDn",  "End", "Home",
                                                    "Left",  "Up",   "Right", "Down"};
// 0x6A to 0x6F; 0x6C, the separator, is on no common keyboard and has no name.
constexpr std::array<const char*, 6> kNumericPad = {"Num *", "Num +", "", "Num -", "Num Del", "Num /"};

// The key's name from the fixed list; nothing when the layout names it.
std::optional<std::string> fixedName(int key) {
    switch (key) {
    case 0x08: return "BkSp";
    case 0x09: return "Tab";
    case 0x0D: return "Enter";
    case 0x1B: return "Esc";
    case 0x2D: return "Ins";
    case 0x2E: return "Del";
    default: break;
    }
    if (key >= 0x20 && key <= 0x28) return kNavigation[static_cast<std::size_t>(key - 0x20)];
    if (key >= 0x30 && key <= 0x39) return std::string(1, static_cast<char>('0' + key - 0x30));
    if (key >= 0x60 && key <= 0x69) return "Num " + std::string(1, static_cast<char>('0' + key - 0x60));
    if (key >= 0x6A && key <= 0x6F && key != 0x6C) return kNumericPad[static_cast<std::size_t>(key - 0x6A)];
    if (key >= 0x41 && key <= 0x5A) return std::string(1, static_cast<char>(key));
    if (key >= 0x70 && key <= 0x87) {
        std::string name = "F";
        name += std::to_string(key - 0x70 + 1);
        return name;
    }
    return std::nullopt;
}

// Case folding of the letters a key name can hold: ASCII, Latin-1 and Cyrillic.
char32_t foldCase(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c >= 0x0410 && c <= 0x042F) return c + 32;
    if (c >= 0x0400 && c <= 0x040F) return c + 80;
    if (c == 0x0490) return 0x0491;
    return c;
}

bool sameText(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (foldCase(base::decodeUtf8(a, i)) != foldCase(base::decodeUtf8(b, j))) return false;
    }
    return i == a.size() && j == b.size();
}

bool startsWithText(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && sameText(text.substr(0, prefix.size()), prefix);
}

bool isOneCharacter(std::string_view text) {
    if (text.empty()) return false;
    std::size_t position = 0;
    (void)base::decodeUtf8(text, position);
    return position == text.size();
}

}  // namespace

std::string keyNameText(int virtualKey, ui::KeyboardLayout& layout) {
    if (auto name = fixedName(virtualKey)) return *name;
    std::string name = layout.keyName(virtualKey);
    return isOneCharacter(name) ? name : std::string();
}

std::string shortCutDisplayText(int code, ui::KeyboardLayout& layout) {
    const int key = code & base::kShortcutKeyMask;
    if (key == 0) return {};
    std::string name = keyNameText(key, layout);
    if (name.empty()) name = layout.keyName(key);
    if (name.empty()) {
        static constexpr char kDigits[] = "0123456789ABCDEF";
        name = "0x";
        name += kDigits[key >> 4];
        name += kDigits[key & 0xF];
    }
    std::string text;
    if (code & base::kShortcutShift) text += "Shift+";
    if (code & base::kShortcutCtrl) text += "Ctrl+";
    if (code & base::kShortcutAlt) text += "Alt+";
    return text + name;
}

std::string shortCutToText(int code, ui::KeyboardLayout& layout) {
    std::string name = keyNameText(code & base::kShortcutKeyMask, layout);
    if (name.empty()) return {};
    std::string text;
    if (code & base::kShortcutShift) text += "Shift+";
    if (code & base::kShortcutCtrl) text += "Ctrl+";
    if (code & base::kShortcutAlt) text += "Alt+";
    return text + name;
}

int textToShortCut(const std::string& text, ui::KeyboardLayout& layout) {
    std::string_view rest(text);
    int modifiers = 0;
    for (;;) {
        if (startsWithText(rest, "Shift+")) {
            modifiers |= base::kShortcutShift;
            rest.remove_prefix(6);
        } else if (startsWithText(rest, "Ctrl+")) {
            modifiers |= base::kShortcutCtrl;
            rest.remove_prefix(5);
        } else if (startsWithText(rest, "^")) {
            modifiers |= base::kShortcutCtrl;
            rest.remove_prefix(1);
        } else if (startsWithText(rest, "Alt+")) {
            modifiers |= base::kShortcutAlt;
            rest.remove_prefix(4);
        } else {
            break;
        }
    }
    if (rest.empty()) return 0;
    for (int key = 0x08; key <= 0xFF; ++key) {
        std::string name = keyNameText(key, layout);
        if (!name.empty() && sameText(name, rest)) return key | modifiers;
    }
    return 0;
}

}  // namespace settings
