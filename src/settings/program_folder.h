// The program's folder, the running executable's, and the files the program keeps there: the
// settings file and the help file; and the address the help file is downloaded from.
#pragma once

#include <string>

#include "ports/ports.h"

namespace settings {

inline constexpr const char* kHelpFileName = "qimphelp.hlp";

// The folder with its trailing separator (settings::programFolder of the executable's path).
[[nodiscard]] std::string programFolderOf(ui::Process& process);
[[nodiscard]] std::string settingsPathOf(ui::Process& process);
[[nodiscard]] std::string helpPathOf(ui::Process& process);
[[nodiscard]] std::string helpDownloadAddress();

}  // namespace settings
