// What a button does: `buttonClick` reads the clicked button's section of the settings file
// at the moment of the click (nothing is cached, so a change saved by the dialog applies to
// the next click), and `runButtonAction` carries the action out: a file through the shell, a
// command line started in the button's folder, or a built-in macro. The same routine serves
// the hot keys and the dialog's test button. Texts go out as they are: nothing is expanded,
// quoted or trimmed, and launch results are not examined.
#include <string>

#include "panel/mainframe.h"
#include "settings/button_settings.h"
#include "settings/settings_file.h"

namespace panel {

void Tqimpa::buttonClick(ui::Control& sender) {
    const int n = sender.tag();
    if (n < 1 || n > settings::kButtonCount) return;
    resetHighlight(kAllItems);
    t_out.setEnabled(false);

    ui::Platform& p = platform();
    const settings::SettingsFile file(p.files, p.codec, settingsPath());
    const settings::ButtonSettings button = settings::readButtonSettings(file, n, settings::SettingsReader::Panel);
    // The clicked image's own hint: the icon carries the button's, the rim around it none.
    runButtonAction(button.action, button.macro, sender.hint(), button.workdir, button.shell);
}

void Tqimpa::runButtonAction(int action, int macro, const std::string& hint, const std::string& workdir,
                             const std::string& shell) {
    ui::Platform& p = platform();
    switch (static_cast<settings::ButtonAction>(action)) {
    case settings::ButtonAction::RunFile:
        // The whole text is the file; its default verb opens it. Our own folder stays.
        p.shell.open(shell, "", workdir);
        break;
    case settings::ButtonAction::RunCommandLine: {
        // The started program inherits the current folder, so it is the button's folder for
        // the moment of the start; a folder that cannot be entered leaves the current one.
        const std::string own = p.files.currentDirectory();
        (void)p.files.setCurrentDirectory(workdir);
        p.process.winExec(shell);
        (void)p.files.setCurrentDirectory(own);
        break;
    }
    case settings::ButtonAction::RunMacro: runPanelMacro(macro, hint); break;
    default: break;
    }
}

}  // namespace panel
