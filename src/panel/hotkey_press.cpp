// A global hot key pressed: the button is found through the hot keys stored in the settings
// file at that moment, all fifteen read every time, the highest number winning when several
// carry the same combination (only the first of them could register it). Its action then
// runs as a click would, but with the hint stored for the button, so `CopyHint` copies it
// even when the icon was never pointed at.
#include <cstdint>
#include <string>

#include "panel/mainframe.h"
#include "settings/button_settings.h"
#include "settings/settings_file.h"
#include "settings/shortcut_text.h"

namespace panel {

void Tqimpa::hkmngHotKeyPressed(std::uint32_t HotKey, std::uint16_t Index) {
    (void)Index;
    ui::Platform& p = platform();
    const settings::SettingsFile file(p.files, p.codec, settingsPath());

    int owner = 0;
    for (int n = 1; n <= settings::kButtonCount; ++n) {
        const std::string text = settings::readButtonSettings(file, n, settings::SettingsReader::Panel).hk;
        const auto code = static_cast<std::uint32_t>(settings::textToShortCut(text, p.keyboard)) & 0xFFFFu;
        // A button without a hot key (code 0) is never the owner.
        if (code != 0 && code == HotKey) owner = n;
    }
    // The file no longer names the pressed combination (edited since the last assembly): no
    // button owns the press, and nothing runs.
    if (owner == 0) return;

    resetHighlight(kAllItems);
    t_out.setEnabled(false);
    const settings::ButtonSettings button = settings::readButtonSettings(file, owner, settings::SettingsReader::Panel);
    runButtonAction(button.action, button.macro, button.hint, button.workdir, button.shell);
}

}  // namespace panel
