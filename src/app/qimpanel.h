// The program's entry, written once for both backends: the single-instance rule, the
// command-line switches, the two forms and the message loop. Returns the exit code.
#pragma once

#include "ui/platform.h"

namespace app {

inline constexpr const char* kMutexName = "QPA_2_3_x";
inline constexpr const char* kApplicationTitle = "Qim Panel";
inline constexpr const char* kAlreadyRunningMessage = "Программа «Qim Panel» уже запущена!";

// Exit codes: a normal run, and a start refused because another instance runs.
inline constexpr int kExitNormal = 0;
inline constexpr int kExitRefused = 1;

[[nodiscard]] int runProgram(ui::Platform& platform);

}  // namespace app
