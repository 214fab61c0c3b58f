// The program's command-line switches: only the first argument counts, compared byte for
// byte. "/reboot", "/auto", "/safemode" and "/reinitialize" let a second instance start;
// "/auto" (an autostart) allows the re-initialization timer; "/safemode" keeps the external
// theme off; "/quick" and "/fast" make the slides move four pixels a tick.
#pragma once

#include <string>

#include "ports/ports.h"

namespace settings {

inline constexpr const char* kSwitchAuto = "/auto";
inline constexpr const char* kSwitchSafeMode = "/safemode";

// The first argument of the process, empty when it has none.
[[nodiscard]] std::string firstArgumentOf(ui::Process& process);

[[nodiscard]] bool isBypassSwitch(const std::string& firstArgument);
[[nodiscard]] inline bool isAutoStart(const std::string& firstArgument) { return firstArgument == kSwitchAuto; }
[[nodiscard]] inline bool isSafeMode(const std::string& firstArgument) { return firstArgument == kSwitchSafeMode; }
[[nodiscard]] inline bool isQuickSlide(const std::string& firstArgument) {
    return firstArgument == "/quick" || firstArgument == "/fast";
}

}  // namespace settings
