// The six built-in macros a button can run instead of a program: open the settings, hide for
// ten seconds, hide, quit (after the same question as the menu), restart (without one), and
// copy the hint to the clipboard. Unknown numbers do nothing.
#include <string>

#include "panel/mainframe.h"
#include "settings/keys.h"

namespace panel {

void Tqimpa::runPanelMacro(int macro, const std::string& hint) {
    switch (static_cast<settings::PanelMacro>(macro)) {
    case settings::PanelMacro::OpenSettings: m_settingsClick(); break;
    case settings::PanelMacro::HideTenSeconds:
        // `t_tensec` brings the panel back; running while a first countdown runs, it keeps
        // that countdown.
        startHiding();
        t_tensec.setEnabled(true);
        break;
    case settings::PanelMacro::HidePanel: startHiding(); break;
    case settings::PanelMacro::QuitProgram: m_quitClick(); break;
    case settings::PanelMacro::RestartProgram: m_rebootClick(); break;
    case settings::PanelMacro::CopyHint:
        // The hidden edit carries the text; copying its empty selection would leave the
        // clipboard as it was, so an empty hint copies nothing.
        e_hint.setText(hint);
        if (!e_hint.text().empty()) platform().clipboard.setText(e_hint.text());
        break;
    default: break;
    }
}

}  // namespace panel
