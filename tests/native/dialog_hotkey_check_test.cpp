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

constexpr int kShift = 0x2000;
constexpr int kCtrl = 0x4000;
constexpr int kAlt = 0x8000;
constexpr int kF5 = 0x74;
constexpr int kF11 = 0x7A;

struct Row {
    const char* name;
    int combination;
    int current;                   // the button's accepted key
    int shownButton;
    std::map<int, std::string> stored;  // "hk" of other buttons
    std::set<int> heldElsewhere;   // combinations the system refuses now
    bool allowed;
    const char* message;           // the refusal, empty when accepted
};

TEST(HotKeyChecks, EachStepOverridesTheOneBefore) {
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
    ui::headless::HeadlessKeyboardLayout keyboard;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ui::MemoryFileSystem files;
        ui::Cp1251Codec codec;
        settings::SettingsFile file(files, codec, "C:\\Qim\\QimPA.QiF");
        for (const auto& [button, text] : row.stored) file.writeString(settings::buttonSection(button), "hk", text);
        int tested = 0;
        const auto available = [&](int code) {
            ++tested;
            return row.heldElsewhere.count(code) == 0 && code != 0;
        };
        const dialog::HotKeyVerdict verdict =
            dialog::checkHotKey({row.combination, row.current, row.shownButton}, available, file, keyboard);
        EXPECT_EQ(tested, 1);  // the system is asked every time, first
        EXPECT_EQ(verdict.allowed, row.allowed);
        if (!row.allowed) {
            EXPECT_EQ(dialog::hotKeyRefusal(verdict), row.message);
        }
    }
}

}  // namespace
