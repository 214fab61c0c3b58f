// The general settings, section "Qim:PA", as one value: read in one step with the panel's or
// the dialog's defaults, and written in one step in the order a save writes them. The panel's
// assembly, its start-up and placement, and the options page all go through these two
// functions, so each key is read by one rule and written at one place.
#pragma once

#include <string>

#include "settings/keys.h"

namespace settings {

class SettingsFile;
class SettingsEdit;

// Booleans read any non-zero value as true and are written as 0 or 1. Numbers are kept as
// read: the ranges the dialog offers bind only what the dialog writes.
struct GeneralSettings {
    bool reinit = false;
    int pause = GeneralKeys::pause.panelDefault;
    int reactShow = GeneralKeys::reactShow.panelDefault;
    int reactHide = GeneralKeys::reactHide.panelDefault;
    bool show = true;
    bool hide = true;
    bool transparent = false;
    int opacity = GeneralKeys::opacity.panelDefault;
    bool right = false;
    int offset = GeneralKeys::offset.panelDefault;
    int wait = GeneralKeys::wait.panelDefault;
    int hint = GeneralKeys::hint.panelDefault;
    int color = GeneralKeys::color.panelDefault;  // 0x00BBGGRR, or a system colour with the top bit set
    bool system = true;
    bool skinExt = false;
    std::string skinQif = GeneralKeys::skinQif.panelDefault;
};

// The window's alpha for the "opacity" setting, a percentage of transparency: (100 - opacity)
// * 255 / 100, truncated toward zero. In 64 bits, so that a hand-written extreme value cannot
// overflow; a value outside 0 to 100 gives one outside 0 to 255, of which only the low 8 bits
// reach the window.
[[nodiscard]] int opacityAlpha(int opacity);
// The alpha of a panel that is not transparent.
inline constexpr int kOpaqueAlpha = 255;

// Every general key, a missing or unreadable one taking `reader`'s default.
[[nodiscard]] GeneralSettings readGeneralSettings(const SettingsFile& file, SettingsReader reader);

// Adds the sixteen general keys to `edit` in the save's order: "reinit", "pause", "react_show",
// "react_hide", "show", "hide", "transparent", "opacity", "right", "offset", "wait", "hint",
// "color", "system", "skin_qif", "skin_ext".
void writeGeneralSettings(SettingsEdit& edit, const GeneralSettings& values);

}  // namespace settings
