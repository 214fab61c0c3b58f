// The hot-key checks (see hotkey_assignment.h). Only stored values of the other buttons are
// seen: an edit not yet saved on the page does not count as a duplicate.
#include "dialog/hotkey_assignment.h"

#include <algorithm>

#include "settings/button_settings.h"
#include "settings/keys.h"
#include "settings/shortcut_text.h"

namespace dialog {

namespace {
// A bare letter or digit, F1 to F9 and the Up arrow have names shorter than this.
constexpr std::size_t kShortestAllowedText = 3;
}  // namespace

HotKeyVerdict checkHotKey(const HotKeyRequest& request, const std::function<bool(int)>& available,
                          const settings::SettingsFile& file, ui::KeyboardLayout& keyboard) {
    HotKeyVerdict verdict;
    verdict.text = settings::shortCutToText(request.combination, keyboard);
    verdict.allowed = available(request.combination);
    if (std::find(kRefusedHotKeys.begin(), kRefusedHotKeys.end(), verdict.text) != kRefusedHotKeys.end())
        verdict.allowed = false;
    // The panel's own registration of the button's key makes the availability test fail.
    if (request.combination == request.current) verdict.allowed = true;
    if (verdict.text.size() < kShortestAllowedText) verdict.allowed = false;
    if (request.combination == 0) {
        verdict.allowed = true;  // clearing the hot key is always accepted
        return verdict;
    }
    for (int b = 1; b <= settings::kButtonCount; ++b) {
        if (b == request.shownButton) continue;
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
