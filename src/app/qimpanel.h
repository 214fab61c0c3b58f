// The program's entry, written once for both backends: the single-instance rule, the
// command-line switches, the two forms and the message loop. Returns the exit code.
#pragma once

#include "ui/platform.h"

namespace app {

[[nodiscard]] int runProgram(ui::Platform& platform);

}  // namespace app
