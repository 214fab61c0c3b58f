// Section names of the settings file.
#include "settings/keys.h"

namespace settings {

std::string buttonSection(int button) { return std::string(kGeneralSection) + ":" + std::to_string(button); }

}  // namespace settings
