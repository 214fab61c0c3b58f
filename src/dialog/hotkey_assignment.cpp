// The hot-key checks (see hotkey_assignment.h). Only stored values of the other buttons are
// seen: an edit not yet saved on the page does not count as a duplicate.
#include "dialog/hotkey_assignment.h"

#include <algorithm>

#include "base/shortcut.h"
#include "settings/button_settings.h"
#include "settings/keys.h"
#include "settings/shortcut_text.h"

namespace dialog {

namespace {
// A bare letter or digit, F1 to F9 and the Up arrow have names shorter than this.
constexpr std::size_t kShortestAllowedText = 3;

// A combination without Ctrl, Alt or the Windows key is a key that typing or moving around
// uses everywhere (a letter, a digit, Down, Space, Enter, Shift+Home...), which a global hot
// key would take from every program; only the function keys F1 to F24 are free of that.
bool typingOrNavigationKey(int combination) {
    if ((combination & (base::kShortcutCtrl | base::kShortcutAlt | base::kShortcutWin)) != 0) return false;
    const int key = combination & base::kShortcutKeyMask;
    return !(key >= 0x70 && key <= 0x87);
}
}  // namespace

bool refusedHotKeyText(const std::string& text) {
    return std::find(kRefusedHotKeys.begin(), kRefusedHotKeys.end(), text) != kRefusedHotKeys.end();
}

HotKeyVerdict checkHotKey(const HotKeyRequest& request, const std::function<bool(int)>& available,
                          const settings::SettingsFile& file, ui::KeyboardLayout& keyboard) {
    HotKeyVerdict verdict;
    const std::string text = settings::shortCutToText(request.combination, keyboard);
    verdict.text = settings::shortCutDisplayText(request.combination, keyboard);
    verdict.allowed = available(request.combination);
    if (refusedHotKeyText(text)) verdict.allowed = false;
    // The panel's own registration of the button's key makes the availability test fail.
    if (request.combination == request.current) verdict.allowed = true;
    // A key without a shortcut text has the empty text, refused here too.
    if (text.size() < kShortestAllowedText) verdict.allowed = false;
    if (typingOrNavigationKey(request.combination)) verdict.allowed = false;
    if (request.combination == 0) {
        verdict.allowed = true;  // clearing the hot key is always accepted
        return verdict;
    }
    for (int b = 1; b <= settings::kButtonCount; ++b) {
        if (b == request.button) continue;
        const std::string stored = settings::readButtonSettings(file, b, settings::SettingsReader::Dialog).hk;
        if (settings::textToShortCut(stored, keyboard) == request.combination) {
            verdict.allowed = false;
            verdict.suffix = "\nОна уже используется кнопкой #" + std::to_string(b) + "...";
        }
    }
    return verdict;
}

std::string hotKeyRefusal(const HotKeyVerdict& verdict) {
    return "Использование комбинации «" + verdict.text + "» запрещено." + verdict.suffix;
}

}  // namespace dialog
