// The program's command-line switches.
#include "settings/switches.h"

#include <vector>

namespace settings {

std::string firstArgumentOf(ui::Process& process) {
    const std::vector<std::string> arguments = process.arguments();
    return arguments.empty() ? std::string() : arguments.front();
}

// The whole argument must match, case included: "/auto" passes, while "/AUTO", "/auto2" and the
// empty text of a start without arguments give false.
bool isBypassSwitch(const std::string& firstArgument) {
    for (const char* s : {"/reboot", kSwitchAuto, kSwitchSafeMode, "/reinitialize"}) {
        if (firstArgument == s) return true;
    }
    return false;
}

}  // namespace settings
