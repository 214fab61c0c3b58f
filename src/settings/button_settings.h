// One button's settings, section "Qim:PA:N", as one value: read in one step with the panel's
// or the dialog's defaults, and written in one step in the order the button page saves them.
// The panel's click and hot-key paths, its assembly (hints and hot keys) and the button page
// all go through these two functions.
#pragma once

#include <string>

#include "settings/keys.h"

namespace settings {

class SettingsFile;
class SettingsEdit;

struct ButtonSettings {
    // A `ButtonAction` value as read; anything else does nothing when run. Written only when it
    // is one of the three actions (the page's checked choice), so a value outside them leaves
    // the stored key as it is.
    int action = ButtonKeys::action.panelDefault;
    // A `PanelMacro` value as read; the page writes -1 when no macro is selected.
    int macro = ButtonKeys::macros.panelDefault;
    std::string shell = ButtonKeys::shell.panelDefault;
    std::string workdir = ButtonKeys::workdir.panelDefault;
    std::string hint;
    std::string hk;  // `ShortcutText`; "" is no hot key
};

// Button `button`'s section (1 to 15), a missing or unreadable key taking `reader`'s default.
[[nodiscard]] ButtonSettings readButtonSettings(const SettingsFile& file, int button, SettingsReader reader);

// Adds the button's keys to `edit` in the save's order: "action" (see above), "macros",
// "shell", "workdir", "hint", "hk". The page writes the button's two bitmaps after "hint" and
// before "hk"; it does so before committing the edit, so that a failed bitmap leaves the
// section untouched.
void writeButtonSettings(SettingsEdit& edit, int button, const ButtonSettings& values);

}  // namespace settings
