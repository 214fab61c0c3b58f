// ShortcutText both ways: the fixed key names (the numeric pad's among them), the modifier
// order, the layout's one-character names, the readings that mean "no hot key", and the
// display text that names a key without a shortcut text.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "settings/shortcut_text.h"

namespace {

using settings::shortCutToText;
using settings::textToShortCut;

constexpr int kShift = 0x2000, kCtrl = 0x4000, kAlt = 0x8000;

// A keyboard layout with a few names of each kind: one character (ASCII and Cyrillic),
// longer names, and none.
class FakeLayout : public ui::KeyboardLayout {
public:
    std::string keyName(int virtualKey) override {
        ++calls;
        auto it = names.find(virtualKey);
        return it == names.end() ? std::string() : it->second;
    }
    std::map<int, std::string> names = {
        {0xBA, "Ж"},     {0xBC, ","},     {0xBD, "-"},     {0xBB, "="},     {0xC0, "Ё"},
        {0x0C, "Num 5"}, {0x65, "Num 5"}, {0x6A, "Num *"}, {0x10, "Shift"}, {0x14, "Caps Lock"},
    };
    int calls = 0;
};

TEST(ShortcutText, EveryNamedKeyBothWays) {
    FakeLayout layout;
    std::map<int, std::string> named = {
        {0x08, "BkSp"}, {0x09, "Tab"},   {0x0D, "Enter"}, {0x1B, "Esc"},  {0x20, "Space"},
        {0x21, "PgUp"}, {0x22, "PgDn"},  {0x23, "End"},   {0x24, "Home"}, {0x25, "Left"},
        {0x26, "Up"},   {0x27, "Right"}, {0x28, "Down"},  {0x2D, "Ins"},  {0x2E, "Del"},
    };
    for (int d = 0; d <= 9; ++d) named[0x30 + d] = std::to_string(d);
    for (int c = 'A'; c <= 'Z'; ++c) named[c] = std::string(1, static_cast<char>(c));
    for (int f = 1; f <= 24; ++f) named[0x6F + f] = "F" + std::to_string(f);
    for (const auto& [key, name] : named) {
        SCOPED_TRACE(name);
        EXPECT_EQ(shortCutToText(key, layout), name);
        EXPECT_EQ(textToShortCut(name, layout), key);
        EXPECT_EQ(shortCutToText(key | kCtrl | kAlt, layout), "Ctrl+Alt+" + name);
        EXPECT_EQ(textToShortCut("Ctrl+Alt+" + name, layout), key | kCtrl | kAlt);
    }
}

// The numeric pad's keys carry the system's names, so each reads back as itself and never as
// the main-row key; the layout is not asked for them.
TEST(ShortcutText, KeypadKeysKeepTheirOwnNamesBothWays) {
    FakeLayout layout;
    std::map<int, std::string> keypad = {
        {0x6A, "Num *"}, {0x6B, "Num +"}, {0x6D, "Num -"}, {0x6E, "Num Del"}, {0x6F, "Num /"},
    };
    for (int d = 0; d <= 9; ++d) keypad[0x60 + d] = "Num " + std::to_string(d);
    layout.names.clear();
    for (const auto& [key, name] : keypad) {
        SCOPED_TRACE(name);
        const int calls = layout.calls;
        EXPECT_EQ(shortCutToText(key | kCtrl | kAlt, layout), "Ctrl+Alt+" + name);
        EXPECT_EQ(layout.calls, calls);
        EXPECT_EQ(textToShortCut("Ctrl+Alt+" + name, layout), key | kCtrl | kAlt);
        EXPECT_EQ(textToShortCut("ctrl+alt+" + name, layout), key | kCtrl | kAlt);
    }
    // The main row keeps its digits, and old "Ctrl+Alt+5" values still read as the main row.
    EXPECT_EQ(textToShortCut("Ctrl+Alt+5", layout), '5' | kCtrl | kAlt);
    EXPECT_NE(shortCutToText(0x65 | kCtrl | kAlt, layout), shortCutToText('5' | kCtrl | kAlt, layout));
    // The separator key has no name of its own.
    EXPECT_EQ(shortCutToText(0x6C | kCtrl, layout), "");
}

TEST(ShortcutText, ModifiersAlwaysShiftCtrlAlt) {
    FakeLayout layout;
    const std::pair<int, const char*> cases[] = {
        {0x41 | kShift, "Shift+A"},           {0x41 | kAlt | kShift, "Shift+Alt+A"},
        {0x74 | kAlt | kCtrl, "Ctrl+Alt+F5"}, {0x74 | kAlt | kCtrl | kShift, "Shift+Ctrl+Alt+F5"},
        {0x51 | kCtrl | 0x1000, "Ctrl+Q"},  // bits other than the three modifiers are not named
    };
    for (auto [code, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(shortCutToText(code, layout), text);
    }
}

TEST(ShortcutText, Readings) {
    FakeLayout layout;
    const std::pair<const char*, int> cases[] = {
        {"ctrl+alt+a", 0x41 | kCtrl | kAlt},
        {"CTRL+ALT+A", 0x41 | kCtrl | kAlt},
        {"^Q", 0x51 | kCtrl},
        {"^q", 0x51 | kCtrl},
        {"Alt+Shift+Ctrl+F12", 0x7B | kShift | kCtrl | kAlt},
        {"alt+ctrl+del", 0x2E | kCtrl | kAlt},
        {"Ctrl+Ctrl+A", 0x41 | kCtrl},
        {"shift+space", 0x20 | kShift},
        {"f24", 0x87},
        {"Ctrl+", 0},
        {"Shift+Alt+", 0},
        {"^", 0},
        {"", 0},
        {"Ctrl+Num 5", 0x65 | kCtrl},
        {"Ctrl+Num *", 0x6A | kCtrl},
        {"Num5", 0},
        {"Ctrl+Num  5", 0},
        {"Caps Lock", 0},
        {"Shift", 0},
        {"Ctrl", 0},
        {"Ctrl+ A", 0},
        {"Ctrl+AB", 0},
        {"F25", 0},
        {"Ctrl+Alt+Ж", 0xBA | kCtrl | kAlt},
        {"Ctrl+ж", 0xBA | kCtrl},
        {"Alt+ё", 0xC0 | kAlt},
        {"Ctrl+,", 0xBC | kCtrl},
        {"Ctrl+-", 0xBD | kCtrl},
        {"Ctrl+=", 0xBB | kCtrl},
    };
    for (auto [text, code] : cases) {
        SCOPED_TRACE(std::string("\"") + text + "\"");
        EXPECT_EQ(textToShortCut(text, layout), code);
    }
}

TEST(ShortcutText, CaseBlindReadingWritesBackCanonically) {
    FakeLayout layout;
    EXPECT_EQ(shortCutToText(textToShortCut("ctrl+alt+a", layout), layout), "Ctrl+Alt+A");
    EXPECT_EQ(shortCutToText(textToShortCut("^Q", layout), layout), "Ctrl+Q");
    EXPECT_EQ(shortCutToText(textToShortCut("ALT+SHIFT+pgdn", layout), layout), "Shift+Alt+PgDn");
}

TEST(ShortcutText, OtherKeysNamedByTheLayoutWhenOneCharacter) {
    FakeLayout layout;
    EXPECT_EQ(shortCutToText(0xBA | kCtrl, layout), "Ctrl+Ж");
    EXPECT_EQ(shortCutToText(0xC0 | kShift, layout), "Shift+Ё");
    EXPECT_EQ(shortCutToText(0xBC, layout), ",");
    EXPECT_EQ(shortCutToText(0x0C | kCtrl, layout), "");  // "Num 5": longer than one character
    EXPECT_EQ(shortCutToText(0x14 | kAlt, layout), "");   // "Caps Lock"
    EXPECT_EQ(shortCutToText(0xFF | kCtrl, layout), "");  // no name at all
    EXPECT_EQ(shortCutToText(0, layout), "");
}

TEST(ShortcutText, TheDisplayTextNamesEveryKey) {
    FakeLayout layout;
    const std::pair<int, const char*> cases[] = {
        {0x41 | kCtrl | kAlt, "Ctrl+Alt+A"},  // the shortcut text where there is one
        {0x65 | kCtrl, "Ctrl+Num 5"},
        {0x14 | kShift | kAlt, "Shift+Alt+Caps Lock"},  // else the layout's name, of any length
        {0x0C, "Num 5"},
        {0xFF | kCtrl, "Ctrl+0xFF"},  // else the code
        {0x07 | kAlt, "Alt+0x07"},
        {0, ""},
        {kCtrl | kAlt, ""},
    };
    for (auto [code, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(settings::shortCutDisplayText(code, layout), text);
    }
}

// The first code whose name matches wins, so a layout name that repeats a fixed one reads
// as the lower code.
TEST(ShortcutText, LowestMatchingCodeWins) {
    FakeLayout layout;
    layout.names[0x13] = "Q";
    layout.names[0xE2] = "\\";
    layout.names[0xDC] = "\\";
    EXPECT_EQ(textToShortCut("Ctrl+Q", layout), 0x13 | kCtrl);
    EXPECT_EQ(textToShortCut("\\", layout), 0xDC);
}

}  // namespace
