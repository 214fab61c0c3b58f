// The program's folder and the files in it (see program_folder.h).
#include "settings/program_folder.h"

#include "settings/keys.h"
#include "settings/settings_file.h"

namespace settings {

std::string programFolderOf(ui::Process& process) { return programFolder(process.exePath()); }

std::string settingsPathOf(ui::Process& process) { return programFolderOf(process) + kSettingsFileName; }

std::string helpPathOf(ui::Process& process) { return programFolderOf(process) + kHelpFileName; }

std::string helpDownloadAddress() { return std::string(kHomePage) + "/appz/" + kHelpFileName; }

}  // namespace settings
