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
// read: the ranges the dialog offers bind only what the dialog writes. The defaults are the
// key table's, taken by `readGeneralSettings`; a value is filled whole by a walk of the table.
struct GeneralSettings {
    bool reinit = false;
    int pause = 0;
    int reactShow = 0;
    int reactHide = 0;
    bool show = false;
    bool hide = false;
    bool transparent = false;
    int opacity = 0;
    bool right = false;
    int offset = 0;
    int wait = 0;
    int hint = 0;
    int color = 0;  // 0x00BBGGRR, or a system colour with the top bit set
    bool system = false;
    bool skinExt = false;
    std::string skinQif;
};

// The table of the sixteen general keys, in the save's order: calls `visit(key, member)` for
// each, `member` pointing at the member of `GeneralSettings` that holds its value (a bool for
// a flag and an int for a number, both of an `IntegerKey`; a std::string for the `TextKey`).
template <typename Visit>
constexpr void forEachGeneralKey(Visit&& visit) {
    namespace K = GeneralKeys;
    visit(K::reinit, &GeneralSettings::reinit);
    visit(K::pause, &GeneralSettings::pause);
    visit(K::reactShow, &GeneralSettings::reactShow);
    visit(K::reactHide, &GeneralSettings::reactHide);
    visit(K::show, &GeneralSettings::show);
    visit(K::hide, &GeneralSettings::hide);
    visit(K::transparent, &GeneralSettings::transparent);
    visit(K::opacity, &GeneralSettings::opacity);
    visit(K::right, &GeneralSettings::right);
    visit(K::offset, &GeneralSettings::offset);
    visit(K::wait, &GeneralSettings::wait);
    visit(K::hint, &GeneralSettings::hint);
    visit(K::color, &GeneralSettings::color);
    visit(K::system, &GeneralSettings::system);
    visit(K::skinQif, &GeneralSettings::skinQif);
    visit(K::skinExt, &GeneralSettings::skinExt);
}

// The window's alpha for the "opacity" setting, a percentage of transparency: (100 - opacity)
// * 255 / 100, truncated toward zero. In 64 bits, so that a hand-written extreme value cannot
// overflow; a value outside 0 to 100 gives one outside 0 to 255, of which only the low 8 bits
// reach the window.
[[nodiscard]] int opacityAlpha(int opacity);
// The alpha of a panel that is not transparent.
inline constexpr int kOpaqueAlpha = 255;

// Every general key, a missing or unreadable one taking `reader`'s default.
[[nodiscard]] GeneralSettings readGeneralSettings(const SettingsFile& file, SettingsReader reader);

// Adds the sixteen general keys to `edit` in the save's order (`forEachGeneralKey`).
void writeGeneralSettings(SettingsEdit& edit, const GeneralSettings& values);

}  // namespace settings
