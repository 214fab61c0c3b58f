// The hot-key checks as one table: each row a combination offered on a button, what the
// system says of it, what the other buttons have stored, and the verdict with its message.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "dialog/hotkey_assignment.h"
#include "settings/keys.h"
#include "ui/headless/files_headless.h"
#include "ui/headless/keyboard_headless.h"

namespace {

// A combination is one number: the modifier bits below joined with a virtual-key code in the low
// byte. Letters and digits use their ASCII codes, so Ctrl+Alt+K is 0x4000 | 0x8000 | 0x4B =
// 0xC04B.
constexpr int kShift = 0x2000;
constexpr int kCtrl = 0x4000;
constexpr int kAlt = 0x8000;
// Function keys run on from F1 at 0x70, so F5 is 0x74 and F11 is 0x7A.
constexpr int kF5 = 0x74;
constexpr int kF11 = 0x7A;

struct Row {
    const char* name;
    int combination;
    // 0 means that the button has no key yet. A value equal to `combination` brings the own-key
    // rule into play.
    int current;                        // the button's accepted key
    int button;                         // the button the key is for
    std::map<int, std::string> stored;  // "hk" of other buttons
    std::set<int> heldElsewhere;        // combinations the system refuses now
    bool allowed;
    const char* message;  // the refusal, empty when accepted
};

// The rows fix which rule wins. The button's own key is accepted though the system refuses it, yet
// a duplicate on another button still forbids it. With duplicates on buttons 2 and 9 the message
// names 9, the later one, and the stored text matches whatever its letter case. F5 is too short
// even as the button's own key, while F11 with its three characters passes then. Clearing the key
// is accepted although the system check says no to 0.
TEST(HotKeyChecks, EachStepOverridesTheOneBefore) {
    // clang-format off
    const Row rows[] = {
        {"free combination", kCtrl | kAlt | 'K', 0, 12, {}, {}, true, ""},
        {"stored on buttons 2 and 9", kCtrl | kAlt | 'K', 0, 4, {{2, "Ctrl+Alt+K"}, {9, "ctrl+alt+k"}}, {}, false,
         "Использование комбинации «Ctrl+Alt+K» запрещено.\nОна уже используется кнопкой #9..."},
        {"the shown button's own stored key is no duplicate", kCtrl | kAlt | 'K', 0, 4, {{4, "Ctrl+Alt+K"}}, {}, true, ""},
        {"the button's own key, held by the panel", kCtrl | kAlt | 'K', kCtrl | kAlt | 'K', 12, {}, {kCtrl | kAlt | 'K'},
         true, ""},
        {"own key also stored elsewhere", kCtrl | kAlt | 'K', kCtrl | kAlt | 'K', 12, {{3, "Ctrl+Alt+K"}},
         {kCtrl | kAlt | 'K'}, false, "Использование комбинации «Ctrl+Alt+K» запрещено.\nОна уже используется кнопкой #3..."},
        {"F5 by length", kF5, 0, 1, {}, {}, false, "Использование комбинации «F5» запрещено."},
        // The own-key rule comes before the length rule, which sits at 3 characters.
        {"F5 by length even as the button's own key", kF5, kF5, 1, {}, {kF5}, false,
         "Использование комбинации «F5» запрещено."},
        {"stored on button 15", kCtrl | kAlt | 'K', 0, 4, {{15, "Ctrl+Alt+K"}}, {}, false,
         "Использование комбинации «Ctrl+Alt+K» запрещено.\nОна уже используется кнопкой #15..."},
        {"stored on button 1", kCtrl | kAlt | 'K', 0, 15, {{1, "Ctrl+Alt+K"}}, {}, false,
         "Использование комбинации «Ctrl+Alt+K» запрещено.\nОна уже используется кнопкой #1..."},
        {"stored on buttons 3 and 15, offered for 15", kCtrl | kAlt | 'K', 0, 15, {{3, "Ctrl+Alt+K"}, {15, "Ctrl+Alt+K"}},
         {}, false, "Использование комбинации «Ctrl+Alt+K» запрещено.\nОна уже используется кнопкой #3..."},
        {"F11 by the list", kF11, 0, 1, {}, {}, false, "Использование комбинации «F11» запрещено."},
        {"F11 even as the button's own key", kF11, kF11, 1, {}, {}, true, ""},
        {"plain letter", 'K', 0, 1, {}, {}, false, "Использование комбинации «K» запрещено."},
        {"Ctrl+C by the list", kCtrl | 'C', 0, 1, {}, {}, false, "Использование комбинации «Ctrl+C» запрещено."},
        {"Alt+F4 by the list", kAlt | 0x73, 0, 1, {}, {}, false, "Использование комбинации «Alt+F4» запрещено."},
        {"Shift+Ctrl+F11 is free", kShift | kCtrl | kF11, 0, 1, {}, {}, true, ""},
        {"clearing", 0, kCtrl | 'Q', 5, {{7, ""}, {8, "nonsense"}}, {}, true, ""},
        {"held by another program", kCtrl | kAlt | 'P', 0, 1, {{6, "Ctrl+Alt+Q"}}, {kCtrl | kAlt | 'P'}, false,
         "Использование комбинации «Ctrl+Alt+P» запрещено."},
    };
    // clang-format on
    ui::headless::HeadlessKeyboardLayout keyboard;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets a file system of its own; otherwise the keys stored for one row would
        // count as duplicates in the next.
        ui::MemoryFileSystem files;
        ui::Cp1251Codec codec;
        settings::SettingsFile file(files, codec, "C:\\Qim\\QimPA.QiF");
        // The keys go in as text under each button's section, the form in which the check reads
        // them back.
        for (const auto& [button, text] : row.stored) file.writeString(settings::buttonSection(button), "hk", text);
        int tested = 0;
        // Plays the system's part: it refuses 0 and the combinations listed in the row, and counts
        // how often it was asked. The count is captured by reference, so it can be read after the
        // check.
        const auto available = [&](int code) {
            ++tested;
            return row.heldElsewhere.count(code) == 0 && code != 0;
        };
        const dialog::HotKeyVerdict verdict =
            dialog::checkHotKey({row.combination, row.current, row.button}, available, file, keyboard);
        EXPECT_EQ(tested, 1);  // the system is asked every time, first
        EXPECT_EQ(verdict.allowed, row.allowed);
        // The message is compared only for a refusal; an accepted row leaves it empty and
        // unchecked.
        if (!row.allowed) {
            EXPECT_EQ(dialog::hotKeyRefusal(verdict), row.message);
        }
    }
}

// One combination checked for button 1 with nothing else stored; `heldElsewhere` lists what
// the system refuses.
dialog::HotKeyVerdict checkAlone(int combination, int current = 0, std::set<int> heldElsewhere = {},
                                 ui::headless::HeadlessKeyboardLayout keyboard = {}) {
    // The file system is empty, so no duplicate can be found and the verdict rests on the other
    // rules alone.
    ui::MemoryFileSystem files;
    ui::Cp1251Codec codec;
    const settings::SettingsFile file(files, codec, "C:\\Qim\\QimPA.QiF");
    // The button is fixed at 1. The system's answer follows the same rule as in the table test: 0
    // and the listed combinations are refused, the rest are free.
    return dialog::checkHotKey(
        {combination, current, 1}, [&](int code) { return code != 0 && heldElsewhere.count(code) == 0; }, file,
        keyboard);
}

TEST(HotKeyChecks, TheNineteenRefusedTextsAreRefusedExactly) {
    struct Refused {
        const char* text;
        int combination;
    };
    // clang-format off
    const Refused refused[] = {
        {"Ctrl+C", kCtrl | 'C'}, {"Ctrl+V", kCtrl | 'V'}, {"Ctrl+X", kCtrl | 'X'}, {"Ctrl+Z", kCtrl | 'Z'},
        {"Ctrl+R", kCtrl | 'R'}, {"Ctrl+S", kCtrl | 'S'}, {"Alt+F4", kAlt | 0x73}, {"F1", 0x70},
        {"F2", 0x71},            {"F3", 0x72},            {"F4", 0x73},            {"F5", 0x74},
        {"F6", 0x75},            {"F7", 0x76},            {"F8", 0x77},            {"F9", 0x78},
        {"F10", 0x79},           {"F11", kF11},           {"F12", 0x7B},
    };
    // clang-format on
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.text);
        // The list is asked directly as well as through the whole check. F1 to F9 would be refused
        // for their length anyway, so the verdict alone could not show that they are in the list.
        EXPECT_TRUE(dialog::refusedHotKeyText(r.text));
        // No current key is given, so the own-key rule cannot let the combination through, as it
        // does for F11.
        const dialog::HotKeyVerdict verdict = checkAlone(r.combination);
        EXPECT_FALSE(verdict.allowed);
        EXPECT_EQ(dialog::hotKeyRefusal(verdict), std::string("Использование комбинации «") + r.text + "» запрещено.");
    }
    // Whole texts, letter case and all: near ones pass the list (and are free here).
    for (const char* text :
         {"ctrl+c", "Ctrl+C ", "Shift+Ctrl+C", "Ctrl+Alt+C", "Alt+F5", "Ctrl+F4", "F13", "Shift+F1", ""}) {
        SCOPED_TRACE(text);
        // These differ from a listed text by letter case, a trailing space, a further modifier or
        // another key. The empty text, which a cleared key has, is not listed either.
        EXPECT_FALSE(dialog::refusedHotKeyText(text));
    }
    // The near texts that name a real key combination are repeated as codes and run through all
    // the rules: 0x7C is F13 and kShift | 0x70 is Shift+F1. Being off the list is then enough to
    // be accepted.
    for (int combination : {kShift | kCtrl | 'C', kCtrl | kAlt | 'C', kAlt | kF5, kCtrl | 0x73, 0x7C, kShift | 0x70}) {
        SCOPED_TRACE(combination);
        EXPECT_TRUE(checkAlone(combination).allowed);
    }
}

// Without Ctrl or Alt a combination passes only as a function key: the typing and navigation
// keys stay with the other programs, also when the button holds one already.
TEST(HotKeyChecks, ABareTypingOrNavigationKeyIsRefused) {
    // The table pairs keys with and without Ctrl or Alt: Down and Shift+Down are refused, Alt+Down
    // and Ctrl+Down are accepted. Shift alone helps only a function key, so Shift+F5 passes where
    // Shift+K does not.
    struct Case {
        int combination;
        int current;
        bool allowed;
        const char* text;
    };
    // clang-format off
    const Case cases[] = {
        {0x26, 0, false, "Up"},        {0x28, 0, false, "Down"},         {0x25, 0, false, "Left"},
        {0x27, 0, false, "Right"},     {0x24, 0, false, "Home"},         {0x23, 0, false, "End"},
        {0x21, 0, false, "PgUp"},      {0x22, 0, false, "PgDn"},         {0x2D, 0, false, "Ins"},
        {0x2E, 0, false, "Del"},       {0x09, 0, false, "Tab"},          {0x20, 0, false, "Space"},
        {0x0D, 0, false, "Enter"},     {0x08, 0, false, "BkSp"},         {0x1B, 0, false, "Esc"},
        {0x65, 0, false, "Num 5"},     {0x6A, 0, false, "Num *"},        {'K', 0, false, "K"},
        {0xBA, 0, false, ";"},         {kShift | 0x28, 0, false, "Shift+Down"},
        {kShift | 'K', 0, false, "Shift+K"},     {kShift | 0x2D, 0, false, "Shift+Ins"},
        {kShift | 0x65, 0, false, "Shift+Num 5"}, {kShift | 0xBA, 0, false, "Shift+;"},
        {0x28, 0x28, false, "Down"},   // stored by hand: not accepted again
        {kShift | 0x24, kShift | 0x24, false, "Shift+Home"},
        {0x7C, 0, true, "F13"},        {0x87, 0, true, "F24"},           {kShift | 0x7C, 0, true, "Shift+F13"},
        {kShift | kF5, 0, true, "Shift+F5"}, {kShift | kF11, 0, true, "Shift+F11"},
        {kAlt | 0x28, 0, true, "Alt+Down"},  {kCtrl | 0x28, 0, true, "Ctrl+Down"},
        {kShift | kCtrl | 0x20, 0, true, "Shift+Ctrl+Space"}, {kCtrl | kAlt | 0x65, 0, true, "Ctrl+Alt+Num 5"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Nothing is held elsewhere, so a refusal here comes from the kind of key and not from the
        // system.
        const dialog::HotKeyVerdict verdict = checkAlone(c.combination, c.current);
        EXPECT_EQ(verdict.allowed, c.allowed);
        // The text is filled in for accepted combinations too, so it is compared in both cases.
        EXPECT_EQ(verdict.text, c.text);
        if (!c.allowed) {
            EXPECT_EQ(dialog::hotKeyRefusal(verdict),
                      std::string("Использование комбинации «") + c.text + "» запрещено.");
        }
    }
}

// A key without a shortcut text is refused, and the message names it as the system does.
TEST(HotKeyChecks, AKeyWithoutAShortcutTextIsRefusedByItsName) {
    // Only two keys are given names. The others in the table have neither a shortcut text nor a
    // name, which forces the last way of naming them.
    ui::headless::HeadlessKeyboardLayout named;
    named.setName(0x13, "Pause");
    named.setName(0x91, "Scroll Lock");
    struct Case {
        int combination;
        const char* message;
    };
    // The modifiers are spelled out before the key's name in the order Shift, Ctrl, Alt. A key
    // without a name appears as its code in two upper-case hex digits, so 0x0C keeps its leading
    // zero.
    const Case cases[] = {
        {kCtrl | kAlt | 0x13, "Использование комбинации «Ctrl+Alt+Pause» запрещено."},
        {kShift | kCtrl | 0x91, "Использование комбинации «Shift+Ctrl+Scroll Lock» запрещено."},
        {kCtrl | kAlt | 0xE9, "Использование комбинации «Ctrl+Alt+0xE9» запрещено."},  // no name at all
        {0x0C, "Использование комбинации «0x0C» запрещено."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The layout is passed on by value, so the check works on a copy and `named` serves the
        // following cases unchanged.
        const dialog::HotKeyVerdict verdict = checkAlone(c.combination, 0, {}, named);
        EXPECT_FALSE(verdict.allowed);
        EXPECT_EQ(dialog::hotKeyRefusal(verdict), c.message);
    }
    // Even as the button's own key.
    EXPECT_FALSE(checkAlone(kCtrl | kAlt | 0x13, kCtrl | kAlt | 0x13, {}, named).allowed);
}

// The numeric pad's digits are keys of their own: neither is a duplicate of the other.
TEST(HotKeyChecks, KeypadAndMainRowDigitsAreNoDuplicatesOfEachOther) {
    // clang-format off
    const Row rows[] = {
        {"keypad 5 beside the main-row 5", kCtrl | kAlt | 0x65, 0, 4, {{2, "Ctrl+Alt+5"}}, {}, true, ""},
        {"main-row 5 beside keypad 5", kCtrl | kAlt | '5', 0, 4, {{2, "Ctrl+Alt+Num 5"}}, {}, true, ""},
        {"keypad 5 twice", kCtrl | kAlt | 0x65, 0, 4, {{2, "Ctrl+Alt+Num 5"}}, {}, false,
         "Использование комбинации «Ctrl+Alt+Num 5» запрещено.\nОна уже используется кнопкой #2..."},
    };
    // clang-format on
    ui::headless::HeadlessKeyboardLayout keyboard;
    // The two keys differ in code, 0x65 against 0x35, and in text, "Num 5" against "5". The last
    // row shows that the keypad key is still caught as a duplicate of itself.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ui::MemoryFileSystem files;
        ui::Cp1251Codec codec;
        settings::SettingsFile file(files, codec, "C:\\Qim\\QimPA.QiF");
        for (const auto& [button, text] : row.stored) file.writeString(settings::buttonSection(button), "hk", text);
        // The system accepts whatever it is asked about, so only the stored keys can cause a
        // refusal.
        const dialog::HotKeyVerdict verdict = dialog::checkHotKey(
            {row.combination, row.current, row.button}, [](int) { return true; }, file, keyboard);
        EXPECT_EQ(verdict.allowed, row.allowed);
        if (!row.allowed) {
            EXPECT_EQ(dialog::hotKeyRefusal(verdict), row.message);
        }
    }
}

}  // namespace
