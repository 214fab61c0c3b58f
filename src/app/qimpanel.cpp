// Start-up: the single-instance mutex and the switches that pass it, the application's title
// and hidden window, the two forms (the panel first, then the settings dialog) and the
// message loop; and the panel's creation handler, which sets the slide step, the hidden state
// and the re-initialization timer and makes the window ready for transparency.
#include "app/qimpanel.h"

#include <exception>
#include <memory>

#include "dialog/settingz.h"
#include "panel/mainframe.h"
#include "settings/general_settings.h"
#include "settings/keys.h"
#include "settings/settings_file.h"
#include "ui/application.h"

namespace app {

namespace {

constexpr const char* kBypassSwitches[] = {"/reboot", "/auto", "/safemode", "/reinitialize"};
constexpr int kVerPlatformWin32Nt = 2;

std::string firstArgumentOf(ui::Process& process) {
    const std::vector<std::string> arguments = process.arguments();
    return arguments.empty() ? std::string() : arguments.front();
}

}  // namespace

bool isBypassSwitch(const std::string& firstArgument) {
    for (const char* s : kBypassSwitches) {
        if (firstArgument == s) return true;
    }
    return false;
}

int slideStepFor(const ui::OsVersion& version, const std::string& firstArgument) {
    int step = (version.platformId == kVerPlatformWin32Nt && version.major > 4) ? 1 : 4;
    if (firstArgument == "/quick" || firstArgument == "/fast") step = 4;
    return step;
}

int runProgram(ui::Platform& platform) {
    // Created before anything else and never released: it lives as long as the process.
    const bool anotherRuns = platform.mutex.createOwned(kMutexName) != 0;
    const std::string first = firstArgumentOf(platform.process);

    ui::Application app(platform);
    if (anotherRuns && !isBypassSwitch(first)) {
        // The running instance is not told of the attempt.
        app.setTitle("");
        platform.messages.show(kAlreadyRunningMessage, "", ui::kMbTopmost);
        return kExitRefused;
    }

    app.setTitle(kApplicationTitle);
    app.hideWindow();
    try {
        panel::Tqimpa qimpa(app);
        app.setMainForm(&qimpa);
        dialog::Tsettings settingsDialog(app, qimpa);
        qimpa.setSettingsDialog(&settingsDialog);
        // The main form shows when the loop starts; its show handler places and builds it.
        qimpa.show();
        (void)app.run();
        qimpa.setSettingsDialog(nullptr);
    } catch (const std::exception& e) {
        // A failure while the forms are made, outside the loop's own handling.
        app.showException(e);
    }
    return kExitNormal;
}

}  // namespace app

namespace panel {

void Tqimpa::FormCreate() {
    namespace ps = settings::GeneralKeys;
    ui::Platform& p = platform();
    firstArgument_ = app::firstArgumentOf(p.process);

    // 1, 2. Slide step from the system's version and the switches.
    slideStep = app::slideStepFor(p.process.osVersion(), firstArgument_);
    // 3. Client area.
    setClientSize(kPanelWidth, kPanelHeight);
    // 4, 5. Layered where the system offers it, and fully opaque.
    if (peer().layeredAvailable()) peer().addLayeredStyle();
    (void)setPanelOpacity(true, 255);

    {
        // 6. The settings file.
        const settings::SettingsFile file(p.files, p.codec, settingsPath());
        const settings::GeneralSettings general = settings::readGeneralSettings(file, settings::SettingsReader::Panel);
        // 7. Re-initialization after an autostart; "reinit" counts only under "/auto".
        if (firstArgument_ == "/auto" && general.reinit) {
            // The delay the dialog offers for it; a value that would never fire takes the
            // default, since the restart was asked for.
            const int pause = general.pause;
            t_reboot.setInterval(static_cast<unsigned>(pause > 0 ? pause : ps::pause.panelDefault));
            t_reboot.setEnabled(true);
        }
        // 8. Hidden start.
        panelHidden = !general.show;
        m_hide.setVisible(!panelHidden);
        m_show.setVisible(panelHidden);
        s_feel.setVisible(panelHidden);
    }
    // 9.
    application().hideWindow();
}

bool Tqimpa::setPanelOpacity(bool enable, int alpha) {
    if (!enable) return true;
    try {
        // Looked up anew each time, as the function may be missing from the system.
        if (peer().layeredAvailable()) peer().setAlpha(static_cast<std::uint8_t>(alpha & 0xFF));
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

}  // namespace panel
