// The panel menu's own commands: the settings dialog on its options or information page,
// help and the help file's download, quitting after a question, restarting, and the one
// re-initialization after an autostart. A restarted instance carries "/reboot" or
// "/reinitialize" as its first argument, which lets it past the single-instance rule while
// this one is still ending.
#include <string>

#include "links/dialog_link.h"
#include "panel/mainframe.h"
#include "settings/keys.h"
#include "settings/program_folder.h"

namespace panel {

namespace {

constexpr int kHelpContents = 9999;
constexpr const char* kQuitQuestion = "Вы уверены, что хотите выйти из программы?";

// Quoted, so that a program folder with blanks in its path still hands the new process the
// switch as its first argument.
std::string restartCommandLine(ui::Process& process, const std::string& switchText) {
    std::string commandLine = "\"";
    commandLine += process.exePath();
    commandLine += "\" ";
    commandLine += switchText;
    return commandLine;
}

}  // namespace

// Modeless: the panel goes on working while the dialog is open.
void Tqimpa::m_settingsClick() {
    if (dialogLink_ != nullptr) dialogLink_->openPage(dialog::PageOptions);
}

void Tqimpa::i_faceDblClick() { m_settingsClick(); }

void Tqimpa::m_infoClick() {
    if (dialogLink_ != nullptr) dialogLink_->openPage(dialog::PageInformation);
}

void Tqimpa::m_helpClick() {
    // The dialog reports a missing help file itself.
    if (dialogLink_ != nullptr) dialogLink_->showHelpTopic(kHelpContents);
}

void Tqimpa::m_help_getClick() { platform().shell.execute("open", settings::helpDownloadAddress(), "", ""); }

// Quick presses of a hot key queue one request each. Once the program is ending (a restart
// started, or a quit answered Yes) the requests still queued do nothing; while the question
// is open (its box runs its own message loop, which delivers the queued presses) further
// quit requests do nothing either, so the user sees one question and one new panel.
void Tqimpa::m_quitClick() {
    if (application().terminated() || quitQuestionOpen_) return;
    quitQuestionOpen_ = true;
    const ui::MessageResult answer =
        platform().messages.show(kQuitQuestion, "", ui::kMbYesNo | ui::kMbDefButton2 | ui::kMbTopmost, nullptr);
    quitQuestionOpen_ = false;
    // The forms close as the loop ends, and the hot keys are released with the panel.
    if (answer == ui::MessageResult::Yes) application().terminate(0);
}

void Tqimpa::m_rebootClick() {
    if (application().terminated()) return;
    // Not examined: a failed start leaves no instance, since this one ends regardless.
    platform().process.winExec(restartCommandLine(platform().process, "/reboot"));
    application().terminate(0);
}

void Tqimpa::t_rebootTimer() {
    // The process ends here; the timer must not ask for a second restart meanwhile.
    t_reboot.setEnabled(false);
    bringToFront();
    show();
    platform().process.winExec(restartCommandLine(platform().process, "/reinitialize"));
    application().terminate(0);
}

}  // namespace panel
