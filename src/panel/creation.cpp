// The panel's creation handler, which sets the slide step, the hidden state and the
// re-initialization timer and makes the window ready for transparency.
#include <cstdint>
#include <exception>

#include "panel/mainframe.h"
#include "settings/general_settings.h"
#include "settings/keys.h"
#include "settings/settings_file.h"
#include "settings/switches.h"

namespace panel {

namespace {

constexpr int kVerPlatformWin32Nt = 2;

}  // namespace

int slideStepFor(const ui::OsVersion& version, const std::string& firstArgument) {
    int step = (version.platformId == kVerPlatformWin32Nt && version.major > 4) ? 1 : 4;
    if (settings::isQuickSlide(firstArgument)) step = 4;
    return step;
}

void Tqimpa::FormCreate() {
    namespace ps = settings::GeneralKeys;
    ui::Platform& p = platform();
    firstArgument_ = settings::firstArgumentOf(p.process);

    // The slide step, from the system's version and the switches.
    slideStep = slideStepFor(p.process.osVersion(), firstArgument_);
    // The client area.
    setClientSize(kPanelWidth, kPanelHeight);
    // Layered where the system offers it, and fully opaque.
    if (peer().layeredAvailable()) peer().addLayeredStyle();
    (void)setPanelOpacity(true, settings::kOpaqueAlpha);

    {
        // The settings file, for the two start-up settings below.
        const settings::SettingsFile file(p.files, p.codec, settingsPath());
        const settings::GeneralSettings general = settings::readGeneralSettings(file, settings::SettingsReader::Panel);
        // Re-initialization after an autostart; "reinit" counts only under "/auto".
        if (settings::isAutoStart(firstArgument_) && general.reinit) {
            // The delay the dialog offers for it; a value that would never fire takes the
            // default, since the restart was asked for.
            const int pause = general.pause;
            t_reboot.setInterval(static_cast<unsigned>(pause > 0 ? pause : ps::pause.panelDefault));
            t_reboot.setEnabled(true);
        }
        // A hidden start: the menu offers to show, and the sensor waits for the pointer.
        panelHidden = !general.show;
        m_hide.setVisible(!panelHidden);
        m_show.setVisible(panelHidden);
        s_feel.setVisible(panelHidden);
    }
    // The application's own window is hidden, so no taskbar button shows.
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
