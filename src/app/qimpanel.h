// The program's entry, written once for both backends: the single-instance rule, the
// command-line switches, the two forms and the message loop. Returns the exit code.
#pragma once

#include <string>

#include "ui/platform.h"

namespace app {

inline constexpr const char* kMutexName = "QPA_2_3_x";
inline constexpr const char* kApplicationTitle = "Qim Panel";
inline constexpr const char* kAlreadyRunningMessage = "Программа «Qim Panel» уже запущена!";

// Exit codes: a normal run, and a start refused because another instance runs.
inline constexpr int kExitNormal = 0;
inline constexpr int kExitRefused = 1;

[[nodiscard]] int runProgram(ui::Platform& platform);

// The first argument lets a second instance start: "/reboot", "/auto", "/safemode" or
// "/reinitialize", compared byte for byte.
[[nodiscard]] bool isBypassSwitch(const std::string& firstArgument);

// Pixels a slide moves per tick: 1 on the NT family from version 5 on, else 4, and 4 under
// "/quick" or "/fast" whatever the system.
[[nodiscard]] int slideStepFor(const ui::OsVersion& version, const std::string& firstArgument);

}  // namespace app
